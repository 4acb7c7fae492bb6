"""Enemies fixed to one spot or one line: the vine crawler (Beeder), the pop-up weed (Weedler), the
niche turret (Niche), and the face-column turret (its stone block, its face and the tube shot).

Run: python3 tools/art/turrets.py  (redraws their sheets in assets/sprites/enemies/)

Actors face right; the game mirrors them. Bodies keep one middle tone with a dark shade and light
highlights from the upper left; what hurts (stings, teeth, shots) is warm and sharp. The column's
blocks are stone like the terrain but outlined, so they read as things that can be hit.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, Sheet, shade, sprites_dir  # noqa: E402


def out(name):
    return os.path.join(sprites_dir(), "enemies", name)



def fallen(img):
    """A dead body: upside down."""
    return img.flip_v()


# ---------------------------------------------------------------- vine crawler

def beeder(step=0):
    """A striped beetle gripping the vine on its left, head up, sting down."""
    i = Img(16, 16)
    i.ellipse(9, 8, 4, 6, "o")
    shade(i, 9, 8, 4, 6, "o", "9", "y")
    for y in (6, 9, 12):
        i.line(6, y, 12, y, "4")
    # Wings, pale and folded on its back.
    i.ellipse(12, 6, 2, 3, "C")
    i.set(12, 4, "w")
    # Head and eye, at the top.
    i.disc(9, 2, 2, "4")
    i.set(10, 1, "y")
    # Legs reaching left to the vine, alternating with the step.
    for n, y in enumerate((5, 8, 11)):
        dy = (1 if (n + step) % 2 else -1)
        i.line(5, y, 3, y + dy, "4")
    # The sting.
    i.set(9, 14, "r")
    i.set(9, 15, "8")
    return i.outline("k")


# ---------------------------------------------------------------- pop-up weed

def weedler(mouth=0, peek=False):
    """A bulb with a toothed mouth on a leafy stalk; hiding, only its leaf tips show."""
    i = Img(16, 16)
    if peek:
        i.line(4, 2, 6, 0, "L")
        i.line(11, 2, 9, 0, "L")
        i.set(6, 0, "T")
        i.set(9, 0, "T")
        i.line(5, 3, 10, 3, "g")
        return i.outline("k")
    # Stalk and leaves.
    i.rect(7, 10, 2, 6, "g")
    i.ellipse(4, 12, 3, 1, "L")
    i.ellipse(11, 13, 3, 1, "L")
    i.set(2, 11, "T")
    i.set(13, 12, "T")
    # The bulb.
    i.ellipse(8, 6, 5, 5, "r")
    shade(i, 8, 6, 5, 5, "r", "8", "p")
    # Mouth on the right, opening to shoot.
    h = 1 + mouth
    i.rect(10, 6 - h // 2, 4, h, "2")
    for x in (10, 12):
        i.set(x, 6 - h // 2, "w")
    # Eye.
    i.set(7, 3, "w")
    i.set(8, 3, "k")
    return i.outline("k")


# ---------------------------------------------------------------- niche turret

def niche(recoil=0, blink=False, jiggle=0):
    """A squat stone turret with a barrel pointing right and one watchful eye."""
    i = Img(18, 18)
    ox = -recoil + jiggle
    i.ellipse(8 + ox, 10, 6, 6, "b")
    shade(i, 8 + ox, 10, 6, 6, "b", "4", "o")
    i.rect(2 + ox, 14, 12, 3, "4")
    # Barrel, warm at the muzzle.
    i.rect(12 + ox, 8, 5 - max(0, recoil), 4, "d")
    i.rect(16 + ox - max(0, recoil), 8, 1, 4, "9")
    # Eye.
    if blink:
        i.line(6 + ox, 7, 9 + ox, 7, "k")
    else:
        i.rect(6 + ox, 6, 3, 3, "y")
        i.set(8 + ox, 7, "k")
    return i.outline("k")


# ---------------------------------------------------------------- face column

def block():
    i = Img(16, 16)
    i.rect(0, 0, 16, 16, "6")
    i.rect(1, 1, 14, 1, "f")
    i.rect(1, 1, 1, 14, "f")
    i.rect(1, 14, 14, 1, "b")
    i.rect(14, 1, 1, 14, "b")
    for x, y in ((4, 4), (11, 4), (4, 11), (11, 11)):
        i.set(x, y, "4")
    return i.outline("4")


def face(open_=0, eye=True):
    """A tube-mouthed mask on the block's left side; the eye is a glass bulb."""
    i = Img(12, 16)
    i.rect(3, 1, 9, 14, "B")
    shade(i, 7, 8, 5, 7, "B", "D", "C")
    # Tube mouth, pointing left, flaring as it fires.
    i.rect(0, 8 - open_, 4, 3 + 2 * open_, "d")
    i.rect(0, 9 - open_, 1, 1 + 2 * open_, "2")
    if eye:
        i.rect(5, 3, 4, 3, "w")
        i.rect(6, 2, 2, 5, "w")
        i.rect(5, 4, 2, 2, "r")
        i.set(7, 3, "C")
    else:
        i.rect(5, 3, 4, 3, "1")
        i.rect(6, 2, 2, 5, "1")
    return i.outline("k")


def glass(n):
    i = Img(4, 4)
    if n == 0:
        i.poly([(0, 0), (3, 1), (1, 3)], "C")
    else:
        i.poly([(1, 0), (3, 3), (0, 2)], "w")
    return i


def tube_shot(n=0, burn=-1):
    i = Img(8, 8)
    if burn < 0:
        i.ellipse(4, 4, 3, 2, "9")
        i.ellipse(3 + n, 4, 1, 1, "y")
        return i.outline("8")
    r = 1 + burn
    for x, y in ((4 - r, 4), (4 + r, 4), (4, 4 - r), (4, 4 + r)):
        i.set(x, y, "o" if burn < 2 else "9")
    return i


def main():
    s = Sheet(16, 16, columns=4)
    s.add("Beeder_Walk_0", beeder(0))
    s.add("Beeder_Walk_1", beeder(1))
    s.add("Beeder_Die_0", fallen(beeder(0)))
    s.write(out("Beeder"))

    s = Sheet(16, 16, columns=4)
    s.add("Weedler_Hide_0", weedler(peek=True))
    s.add("Weedler_Look_0", weedler(0))
    s.add("Weedler_Look_1", weedler(1))
    s.add("Weedler_Shoot_0", weedler(2))
    s.add("Weedler_Shoot_1", weedler(3))
    s.add("Weedler_Die_0", fallen(weedler(3)))
    s.write(out("Weedler"))

    s = Sheet(18, 18, columns=4)
    s.add("Niche_Wait_0", niche())
    s.add("Niche_Wait_1", niche(blink=True))
    s.add("Niche_Recoil_0", niche(recoil=2))
    s.add("Niche_Recoil_1", niche(recoil=1, blink=True))
    s.add("Niche_Jiggle_0", niche(jiggle=1))
    s.add("Niche_Jiggle_1", niche(jiggle=-1))
    s.add("Niche_Die_0", fallen(niche(blink=True)))
    s.write(out("Niche"))

    s = Sheet(16, 16, columns=1)
    s.add("TubulonBlock_0", block())
    s.write(out("TubulonBlock"))

    s = Sheet(12, 16, columns=4)
    s.add("Tubulon_Wait_0", face())
    for n in range(3):
        s.add("Tubulon_Fire_%d" % n, face(open_=n))
    s.add("Tubulon_WaitNoEye_0", face(eye=False))
    for n in range(3):
        s.add("Tubulon_FireNoEye_%d" % n, face(open_=n, eye=False))
    s.add("Tubulon_Die_0", fallen(face(eye=False)))
    s.write(out("Tubulon"))

    s = Sheet(4, 4, columns=2)
    s.add("TubulonGlass_0", glass(0))
    s.add("TubulonGlass_1", glass(1))
    s.write(out("TubulonGlass"))

    s = Sheet(8, 8, columns=5)
    s.add("ProjectileTubulon_Fly_0", tube_shot(0))
    s.add("ProjectileTubulon_Fly_1", tube_shot(1))
    for n in range(3):
        s.add("ProjectileTubulon_Burnout_%d" % n, tube_shot(burn=n))
    s.write(out("ProjectileTubulon"))


if __name__ == "__main__":
    main()
