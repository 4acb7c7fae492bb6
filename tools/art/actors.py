"""Title and map actors: the running knight, the witch of the title chase with her puff, and the
odds and ends the knight drops on the map.

Run to redraw assets/sprites/Actors/. Light from the upper left, a dark outline on every body;
the knight is steel with a red plume, the witch purple with a pointed hat and a pale face.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, Sheet, sprites_dir, write_png  # noqa: E402

OUT = os.path.join(sprites_dir(), "Actors")

# ---------------------------------------------------------------- the knight (24x32, faces right)


def knight(phase):
    """phase 0..3 of the run: legs and arms swing, the body bobs one pixel on the passing steps."""
    im = Img(24, 32)
    bob = 1 if phase in (1, 3) else 0
    # Legs: two steel columns that swing about the hip.
    swing = [4, 1, -4, -1][phase]
    hip_y = 22 - bob
    for side, s in ((0, swing), (1, -swing)):
        c = "S" if side == 0 else "d"
        im.line(11, hip_y, 11 + s, 29, c)
        im.line(12, hip_y, 12 + s, 29, c)
        im.rect(10 + s, 29, 4, 2, "5")  # boot
    # Body: a steel breastplate with a lit upper-left.
    im.ellipse(12, 16 - bob, 6, 7, "S")
    im.ellipse(10, 14 - bob, 3, 3, "l")
    im.rect(7, 20 - bob, 10, 2, "4")  # belt
    # Arm with a sword held back as he runs.
    arm = [-3, 0, 3, 0][phase]
    im.line(12, 15 - bob, 7 - arm, 19 - bob, "d")
    im.line(7 - arm, 19 - bob, 2 - arm, 12 - bob, "l")
    # Helmet, visor slit, plume.
    im.disc(13, 7 - bob, 5, "S")
    im.disc(11, 5 - bob, 2, "l")
    im.rect(14, 6 - bob, 5, 1, "1")
    plume = [0, 1, 0, -1][phase]
    im.line(10, 2 - bob, 5, 1 - bob + plume, "r")
    im.line(10, 3 - bob, 4, 3 - bob + plume, "8")
    im.outline("k")
    return im


# ---------------------------------------------------------------- the witch (24x32, faces right)


def witch(pose, phase=0):
    im = Img(24, 32)
    if pose == "duck":
        top = 10
    elif pose == "jump":
        top = 2
    else:
        top = 4 + (1 if phase in (1, 3) else 0)
    quiver = (phase % 2) if pose == "quiver" else 0
    if pose == "quiver":
        top = 10
    ox = quiver
    # Robe: a purple bell, darker at the back.
    robe_top = top + 10
    im.poly([(7 + ox, 30), (17 + ox, 30), (14 + ox, robe_top), (10 + ox, robe_top)], "V")
    im.poly([(12 + ox, 30), (17 + ox, 30), (14 + ox, robe_top)], "m")
    if pose == "run":
        swing = [3, 0, -3, 0][phase]
        im.rect(9 + swing, 30, 3, 2, "5")
        im.rect(13 - swing, 30, 3, 2, "5")
    elif pose == "jump":
        im.rect(8, 29, 3, 2, "5")
        im.rect(14, 27, 3, 2, "5")
    else:
        im.rect(8 + ox, 30, 9, 2, "5")
    # Face and the eye she will become.
    im.disc(13 + ox, top + 7, 3, "f")
    im.set(14 + ox, top + 7, "1")
    # Pointed hat with a brim, tip blown back.
    im.rect(8 + ox, top + 4, 11, 1, "V")
    im.poly([(10 + ox, top + 4), (16 + ox, top + 4), (9 + ox, top - 2)], "V")
    im.line(10 + ox, top + 3, 9 + ox, top - 1, "v")
    # Hair down her back.
    im.line(10 + ox, top + 6, 8 + ox, top + 11, "o")
    if pose == "jump":
        im.line(15, top + 12, 20, top + 8, "f")  # arm flung forward
    im.outline("k")
    return im


def eye(phase):
    """The floating eye she turns into, with her hat still on: 16x16."""
    im = Img(16, 16)
    im.disc(8, 9, 5, "w")
    im.disc(6, 7, 1, "l")
    px = [1, 0, -1, 0][phase]
    im.disc(9 + px, 9, 2, "B")
    im.set(9 + px, 9, "1")
    im.poly([(4, 4), (12, 4), (6, 0)], "V")
    im.rect(3, 4, 10, 1, "m")
    im.outline("k")
    return im


def puff(frame):
    im = Img(32, 32)
    r = [5, 9, 12, 13][frame]
    for a in range(0, 360, 60):
        ang = math.radians(a + frame * 15)
        cx, cy = 16 + math.cos(ang) * r * 0.6, 16 + math.sin(ang) * r * 0.6
        im.disc(round(cx), round(cy), max(2, r // 2 - frame), "l" if frame < 3 else "S")
    if frame < 2:
        im.disc(16, 16, r // 2, "w")
    im.disc(13, 13, 1, "w")
    im.outline("d")
    return im


# ---------------------------------------------------------------- dropped odds and ends (12x12)


def drop(which):
    im = Img(12, 12)
    if which == 0:  # a horseshoe
        im.disc(6, 6, 4, "S")
        im.disc(6, 7, 2, ".")
        im.rect(4, 8, 4, 4, ".")
        im.set(4, 4, "l")
    elif which == 1:  # a bone
        im.line(3, 8, 8, 3, "w")
        for x, y in ((2, 8), (3, 9), (8, 2), (9, 3)):
            im.disc(x, y, 1, "l")
    elif which == 2:  # a coin
        im.disc(6, 6, 4, "o")
        im.disc(5, 5, 1, "7")
        im.line(6, 4, 6, 8, "9")
    else:  # a feather of his plume
        im.line(2, 10, 9, 2, "r")
        im.line(3, 10, 10, 3, "8")
        im.set(8, 2, "p")
    im.outline("k")
    return im


def main():
    os.makedirs(OUT, exist_ok=True)
    s = Sheet(24, 32, columns=8, pivot=(0.5, 0.0))
    for i in range(4):
        s.add(f"Knight_RunOut_{i}", knight(i))
    for i in range(4):
        s.add(f"Vuvez_Run_{i}", witch("run", i))
    s.add("Vuvez_Duck_0", witch("duck"))
    for i in range(2):
        s.add(f"Vuvez_Quiver_{i}", witch("quiver", i))
    s.add("Vuvez_Jump_0", witch("jump"))
    s.write(os.path.join(OUT, "TitleActors"))

    e = Sheet(16, 16, columns=4)
    for i in range(4):
        e.add(f"Vuvez_EyeChase_{i}", eye(i))
    for i in range(4):
        e.add(f"KnightDrop_{i}", pad(drop(i), 16, 16))
    e.write(os.path.join(OUT, "TitleSmall"))

    p = Sheet(32, 32, columns=5)
    for i in range(4):
        p.add(f"VuvezPuff_{i}", puff(i))
    # The last wisps: the burst ends on these rather than holding a full cloud.
    wisps = Img(32, 32)
    for x, y in ((6, 10), (25, 8), (9, 25), (24, 23)):
        wisps.set(x, y, "l")
    p.add("VuvezPuff_4", wisps)
    p.write(os.path.join(OUT, "VuvezPuff"))


def pad(img, w, h):
    out = Img(w, h)
    out.blit(img, (w - img.w) // 2, (h - img.h) // 2)
    return out


if __name__ == "__main__":
    main()
