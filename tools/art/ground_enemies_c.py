"""Ground enemies: Underwaddler, Whelk, and the fisherman with his pole, line, hook and old boot.

Run: python3 tools/art/ground_enemies_c.py  (redraws their sheets in assets/sprites/enemies/)

Actors face right; the game mirrors them. The Underwaddler and the fisherman are Waddlers (drawn
with the Waddler's body from enemies.py, recoloured), cell 20x20 around the 16x16 collider; the
Whelk's cell is 24x20 around its 18x18 collider, the shell at the back and the head coming out in
front. Light from the upper left.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, Sheet, sprites_dir  # noqa: E402
from enemies import waddler_body  # noqa: E402

OUT = os.path.join(sprites_dir(), "enemies")


def write_sheet(name, frames, w, h, pivot=(0.5, 0.5)):
    s = Sheet(w, h, columns=6, pivot=pivot)
    for n, img in frames.items():
        s.add(n, img)
    s.write(os.path.join(OUT, name))


def fin(img):
    return img.outline("k")


# ---------------------------------------------------------------- Underwaddler
# The Waddler's cousin of the deep: a sea-green body, a fin along its back instead of the tuft,
# and broad orange flippers that paddle when it swims. The beak keeps its warm, shot-spitting look.

UW = 20
SEA = {"V": "L", "v": "T", "2": "3", "6": "C"}


def sea_body(**kw):
    img = waddler_body(**kw).recolour(SEA)
    cx = 9 + kw.get("lean", 0)
    top = 4 + kw.get("bob", 0)
    # A dorsal fin in place of the head tuft.
    for i, h in enumerate((1, 2, 3, 2)):
        for j in range(h):
            img.set(int(cx - 4 + i), int(top - j + 1), "L" if j < h - 1 else "g")
    return img


def flippers(img, spread=0, lift=0):
    """Two webbed flippers under the body; spread opens them for a stroke."""
    for side in (-1, 1):
        x0 = 9 + side * (2 + spread) - (3 if side < 0 else 0)
        y = 17 - lift
        img.rect(x0, y, 4, 1, "o")
        img.set(x0 + (0 if side < 0 else 3), y - 1, "9")
    return img


def underwaddler_frames():
    f = {}
    f["Underwaddler_Wait_0"] = fin(flippers(sea_body()))
    f["Underwaddler_Wait_1"] = fin(flippers(sea_body(bob=1, squash=1), spread=1))
    # Swim: the flippers kick down and close as the body rises.
    f["Underwaddler_Swim_0"] = fin(flippers(sea_body(bob=-1), spread=2, lift=0))
    f["Underwaddler_Swim_1"] = fin(flippers(sea_body(bob=-1, beak="half"), spread=1, lift=1))
    f["Underwaddler_Swim_2"] = fin(flippers(sea_body(), spread=0, lift=2))
    # Sink: flippers up, beak open from the shot.
    f["Underwaddler_Sink_0"] = fin(flippers(sea_body(beak="half", bob=-1), spread=2, lift=2))
    t = sea_body(lean=-1.0).flip_h().shifted(1, 0)
    f["Underwaddler_Turn_0"] = fin(flippers(t, spread=1))
    d = sea_body(eye="x", beak="half").flip_v().shifted(0, 2)
    d.rect(5, 2, 4, 1, "o")
    d.rect(11, 2, 4, 1, "o")
    f["Underwaddler_Die_0"] = fin(d)
    return f


# ---------------------------------------------------------------- Whelk
# A squat spiral shell in brown and tan walked on a grey foot; out of the shell comes a soft grey
# head on the front with two eye stalks and a hot red mouth: the part that fires and the part that
# can be hurt. Cell 24x20, the shell's centre at x 10, its bottom on row 18.

WW, WH = 24, 20


def shell(img, cx=10.0, cy=11.0, squash=0):
    rx, ry = 8.0, 7.0 - squash
    img.ellipse(cx, cy, rx, ry, "b")
    for y in range(img.h):
        for x in range(img.w):
            if img.get(x, y) != "b":
                continue
            u, v = (x - cx) / rx, (y - cy) / ry
            if u * 0.45 + v * 0.9 > 0.55:
                img.set(x, y, "4")
            elif u * -0.6 + v * -0.8 > 0.5:
                img.set(x, y, "6")
    # The spiral: a dark groove winding out from the centre, a pale ridge beside it.
    for i in range(0, 260):
        t = i * 0.04
        r = 0.85 * t
        x, y = cx + 0.5 + r * math.cos(t), cy - 0.5 + 0.85 * r * math.sin(t)
        if (x - cx) ** 2 / (rx - 1.2) ** 2 + (y - cy) ** 2 / (ry - 1.2) ** 2 > 1:
            break
        img.set(round(x), round(y), "4")
    # A pointed apex at the upper back and a glint on the first whorl.
    img.poly([(cx - 6, cy - 3), (cx - 10, cy - 7), (cx - 3, cy - 6)], "b")
    img.set(cx - 8, cy - 6, "6")
    img.set(cx - 3, cy - 4, "f")
    img.set(cx - 4, cy - 4, "f")
    return img


def foot(img, step=0, reach=0):
    """The grey foot the shell rides on; reach stretches it out in front."""
    y = 17
    img.rect(3 + step, y, 15 + reach, 2, "S")
    img.rect(3 + step, y + 1, 15 + reach, 1, "d")
    return img


def head(img, out, mouth="shut", look=0):
    """The head out of the shell's mouth; out 0..4 is how far it has come."""
    if out <= 0:
        return img
    hx = 16 + out
    hy = 13
    img.ellipse(hx, hy, 2.5 + out * 0.3, 2.6, "S")
    img.rect(16, hy - 1, hx - 16, 4, "S")
    # Eye stalks, tipped with dark eyes once fully out.
    if out >= 2:
        for i, dx in enumerate((0, 2)):
            x = hx + dx + look
            h = min(out, 4)
            for j in range(1, h):
                img.set(x, hy - 2 - j, "S")
            img.set(x, hy - 2 - h, "k" if out >= 3 else "S")
    # The mouth: red and hot when open.
    mx = hx + 2
    if mouth == "open":
        img.rect(mx, hy, 2, 2, "r")
        img.set(mx + 1, hy, "o")
    elif out >= 3:
        img.set(mx, hy + 1, "8")
    return img


def whelk(step=0, out=0, mouth="shut", look=0, squash=0, reach=0):
    img = Img(WW, WH)
    foot(img, step, reach)
    shell(img, squash=squash)
    head(img, out, mouth, look)
    return fin(img)


def whelk_frames():
    f = {}
    for i, st in enumerate((0, 1, 0, -1)):
        f["Whelk_Walk_%d" % i] = whelk(step=st, reach=abs(st))
    # Turn: the shell tips as it swings round; then seen from the back before the flip.
    f["Whelk_Turn_0"] = whelk(squash=1)
    f["Whelk_Turn_1"] = whelk(squash=1).flip_h().shifted(-3, 0)
    for i in range(4):
        f["Whelk_Emerge_%d" % i] = whelk(out=i + 1)
    f["Whelk_Out_0"] = whelk(out=4, mouth="open")
    f["Whelk_Out_1"] = whelk(out=4, look=-1)
    for i in range(3):
        f["Whelk_Hide_%d" % i] = whelk(out=3 - i)
    d = Img(WW, WH)
    shell(d)
    d = d.flip_v().shifted(0, 1)
    d.rect(15, 14, 3, 1, "S")
    f["Whelk_Die_0"] = fin(d)
    return f


# ---------------------------------------------------------------- the fisherman
# A contented Waddler in a straw hat, sitting on his ledge with his rod held out in front; in pale
# blue with a peach belly, nothing warm or sharp about him. The pole is its own sprite (the rod
# from his hands to its tip 14 units in front of and 10 above his centre), the line a one-unit
# grey stroke the game stretches, the hook a small grey barb, the boot a battered brown boot.

FISHER = {"V": "B", "v": "C", "2": "D", "6": "f", "o": "6", "9": "b", "r": "b", "8": "4", "y": "6"}


def straw_hat(img, cx, top):
    img.rect(int(cx - 5), top + 1, 11, 1, "o")
    img.rect(int(cx - 3), top - 1, 7, 2, "7")
    img.set(int(cx - 3), top, "o")
    img.rect(int(cx - 3), top + 1, 7, 1, "9")


def fisher(bob=0, eye="open"):
    img = waddler_body(bob=bob, eye=eye).recolour(FISHER)
    # Sitting: short legs tucked in front.
    img.rect(9, 17, 4, 1, "6")
    straw_hat(img, 8.5, 3 + bob)
    # Hands forward, holding the rod's butt.
    img.rect(13, 11 + bob, 2, 2, "C")
    return fin(img)


def fisher_frames():
    f = {}
    f["FishinWaddler_Fish_0"] = fisher()
    f["FishinWaddler_Fish_1"] = fisher(bob=1, eye="narrow")
    f["FishinWaddler_Die_0"] = fin(waddler_body(eye="x").recolour(FISHER).flip_v().shifted(0, 2))
    return f


def pole(bend=0):
    img = Img(12, 12)
    img.line(0, 11, 11 - bend, bend, "b")
    img.line(1, 11, 11 - bend, bend + 1, "4")
    img.set(11 - bend, bend, "6")
    img.set(0, 11, "4")
    return img


def hook():
    return Img.parse([
        ".S.",
        ".S.",
        "SSk",
        "Sk.",
        ".kS",
    ])


def boot():
    img = Img.parse([
        "............",
        "...kkkkk....",
        "...k6b6k....",
        "...kb6bk....",
        "...k6b6k....",
        "...kbbbk....",
        "..kbbbbbkk..",
        "..kbbbbbbbk.",
        ".kb4bbbbbbbk",
        ".k44b4bbb4bk",
        ".k5555555555",
        "..kkkkkkkkkk",
    ])
    return img


def fishin_sheets():
    write_sheet("FishinWaddler", fisher_frames(), UW, UW)
    s = Sheet(12, 12, columns=4)
    s.add("FishinPole_0", pole(0))
    s.add("FishinPole_1", pole(1))
    s.add("FishinOldBoot_0", boot())
    s.write(os.path.join(OUT, "FishinGear"))
    line = Sheet(1, 1)
    line.add("FishinLine_0", Img.parse(["l"]))
    line.write(os.path.join(OUT, "FishinLine"))
    h = Sheet(3, 5)
    h.add("FishinHook_0", hook())
    h.write(os.path.join(OUT, "FishinHook"))


if __name__ == "__main__":
    write_sheet("Underwaddler", underwaddler_frames(), UW, UW)
    write_sheet("Whelk", whelk_frames(), WW, WH)
    fishin_sheets()
