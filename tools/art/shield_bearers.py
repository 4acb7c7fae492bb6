"""The shield bearers: the walking Shielder and its Blue, Green and Red cousins, the shield
thrower ShielderOrange with the nine pictures of its held shield, and the thrown shield's spin.

Run: python3 tools/art/shield_bearers.py  (redraws their sheets in assets/sprites/enemies/)

One family look with the fossil bearer of the first boss: a small helmeted soldier, facing right
(the game mirrors it), behind a tall oval shield whose hot orange rim is the side that hurts, with
a brown face and a yellow boss. The shield is always the same oval: edge-on it is a tall ellipse,
from above a flat one, so it reads as a shield from every side. The body keeps one middle tone
(its damage flash stays even); the colour of the tunic names the variant.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, Sheet, sprites_dir  # noqa: E402

OUT = os.path.join(sprites_dir(), "enemies")
W = 24  # cell around the 16x20 collider (x 4..19, y 2..21; feet on row 21)

# tunic, its shade, helmet, helmet shade, for each variant
VARIANTS = {
    "Shielder": ("v", "V", "l", "S"),
    "ShielderBlue": ("B", "D", "l", "S"),
    "ShielderGreen": ("L", "g", "l", "S"),
    "ShielderRed": ("r", "8", "l", "S"),
    "ShielderOrange": ("o", "9", "l", "S"),
}


def shield(img, cx, cy, deg, long_r=5.6, short_r=2.4, boss=True):
    """The family's shield as an oval facing the angle deg (clockwise from up) around (cx, cy):
    its rim hot orange, its face brown with a dark band, a yellow boss toward the outside."""
    a = math.radians(deg)
    dx, dy = math.sin(a), -math.cos(a)  # image y points down
    px, py = -dy, dx
    for y in range(img.h):
        for x in range(img.w):
            rx, ry = x + 0.5 - cx, y + 0.5 - cy
            u, v = rx * dx + ry * dy, rx * px + ry * py
            q = (u / short_r) ** 2 + (v / long_r) ** 2
            if q > 1:
                continue
            if q > 0.5:
                img.set(x, y, "9")
            elif abs(v) < 0.8:
                img.set(x, y, "4")
            else:
                img.set(x, y, "b")
    if boss:
        img.set(int(cx + dx * 0.9), int(cy + dy * 0.9), "y")


def body(variant, step=0, bob=0, arm=None, crouch=0):
    """A bearer facing right; bob lifts the whole body, step moves the feet."""
    tunic, tshade, helm, hshade = VARIANTS[variant]
    img = Img(W, W)
    top = 6 - bob + crouch
    # legs
    for i, lx in enumerate((8, 12)):
        lift = 1 if step >= 0 and (step % 2) == i and step != 2 else 0
        if step == 2:
            lift = 1 if i == 1 else 0
        img.rect(lx, 17, 3, 5 - lift, "4")
        img.set(lx + 2, 21 - lift, "5")
    # tunic
    img.ellipse(11, top + 8, 5, 5.5 - crouch * 0.5, tunic)
    for y in range(img.h):
        for x in range(img.w):
            if img.get(x, y) == tunic and (x - 11) * 0.5 + (y - top - 8) * 0.9 > 3:
                img.set(x, y, tshade)
    img.line(7, top + 10, 15, top + 10, "4")  # the belt
    # helmet and face
    img.ellipse(11, top + 1, 4.5, 4, helm)
    for y in range(img.h):
        for x in range(img.w):
            if img.get(x, y) == helm and (x - 11) * 0.5 + (y - top - 1) * 0.9 > 1.8:
                img.set(x, y, hshade)
    img.rect(11, top + 1, 4, 2, "k")  # the visor slit
    img.set(13, top + 1, "r")  # the eye
    img.set(9, top - 1, "w")  # glint on the helmet
    if arm is not None:
        ax, ay = arm
        img.line(9, top + 6, ax, ay, tunic)
        img.rect(ax - 1, ay - 1, 2, 2, "f")
    return img


def walker(variant, step=0, turn=0, shield_out=True):
    img = body(variant, step=step)
    if shield_out:
        if turn == 0:
            shield(img, 18.5, 13, 90)
        elif turn == 1:
            shield(img, 14.5, 13, 90, long_r=6, short_r=4)
        else:
            shield(img, 10.5, 13, 90, long_r=6, short_r=5)
    img.outline("k")
    return img


def tumble(variant, k):
    """Losing its footing: the bearer tips back, the shield up."""
    img = walker(variant, step=-1)
    out = Img(W, W)
    for y in range(W):
        for x in range(W):
            c = img.get(x, y)
            if c == ".":
                continue
            # a shear that tips the top backward
            sx = x - int((21 - y) * 0.25 * k)
            out.set(sx, y + k, c)
    return out


def crumble(variant, k):
    img = walker(variant, step=-1)
    for y in range(W):
        for x in range(W):
            if img.get(x, y) != "." and (x * 7 + y * 13 + k * 5) % (6 - k) == 0:
                img.set(x, y, ".")
    return img.shifted(0, k)


def draw_walker(variant, turns=True):
    s = Sheet(W, W, columns=8)
    for i in range(3):
        s.add("%s_Walk_%d" % (variant, i), walker(variant, step=i))
    if turns:
        s.add("%s_Turn_0" % variant, walker(variant, step=-1, turn=1))
        s.add("%s_Turn_1" % variant, walker(variant, step=-1, turn=2))
        for k in range(2):
            s.add("%s_LoseFooting_%d" % (variant, k), tumble(variant, k + 1))
    for k in range(3):
        s.add("%s_Die_%d" % (variant, k), crumble(variant, k + 1))
    s.write(os.path.join(OUT, variant))


# ---------------------------------------------------------------- the shield thrower
def thrower(bob=0, arm=None, crouch=0):
    img = body("ShielderOrange", step=-1, bob=bob, arm=arm, crouch=crouch)
    img.outline("k")
    return img


def held_shield(i):
    """Picture i of nine: the shield pointing i x 22.5 degrees clockwise from up (0 up, 4 right,
    8 down), in a 12x12 cell centred on the point it is held at."""
    img = Img(12, 12)
    shield(img, 6, 6, i * 22.5)
    img.outline("k")
    return img


def draw_thrower():
    s = Sheet(W, W, columns=8)
    # the frame digit is the shield's bob: 0 low, 1 and 3 middle, 2 high
    for i, bob in enumerate((-1, 0, 1, 0)):
        s.add("ShielderOrange_Wait_%d" % i, thrower(bob=bob))
    s.add("ShielderOrange_Turn_0", thrower(bob=-1, crouch=1))
    s.add("ShielderOrange_Throw_0", thrower(arm=(17, 8)))
    s.add("ShielderOrange_Throw_1", thrower(arm=(19, 12)))
    s.add("ShielderOrange_Catch_0", thrower(arm=(18, 10), crouch=1))
    s.add("ShielderOrange_Catch_1", thrower(crouch=1))
    for k in range(3):
        img = thrower(crouch=1)
        for y in range(W):
            for x in range(W):
                if img.get(x, y) != "." and (x * 7 + y * 13 + k * 5) % (6 - k - 1) == 0:
                    img.set(x, y, ".")
        s.add("ShielderOrange_Die_%d" % k, img.shifted(0, k + 1))
    s.write(os.path.join(OUT, "ShielderOrange"))

    p = Sheet(12, 12, columns=9)
    for i in range(9):
        p.add("ShielderOrange_Shield_%d" % i, held_shield(i))
    p.write(os.path.join(OUT, "ShielderOrangeShield"))

    spin = Sheet(12, 12, columns=8)
    for k in range(8):
        spin.add("ProjectileShield_Spin_%d" % k, spun(k))
    spin.write(os.path.join(OUT, "ProjectileShield"))


def spun(k):
    """The thrown shield turning edge over face: eight steps of 45 degrees, a blur of rim."""
    img = Img(12, 12)
    shield(img, 6, 6, k * 45, long_r=5.6, short_r=2.4 + 1.2 * abs(math.sin(k * math.pi / 4)))
    img.outline("k")
    return img


def main():
    draw_walker("Shielder")
    draw_walker("ShielderBlue")
    draw_walker("ShielderGreen")
    draw_walker("ShielderRed", turns=False)
    draw_thrower()


if __name__ == "__main__":
    main()
