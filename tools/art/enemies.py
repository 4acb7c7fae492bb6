"""Enemies, their shots and the developer test props.

Run: python3 tools/art/enemies.py  (redraws assets/sprites/enemies/ and assets/sprites/projectiles/)

Actors face right; the game mirrors them (Enemy sets the x scale to the facing).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, Sheet, sprites_dir  # noqa: E402

OUT = sprites_dir()


def out(group, name):
    return os.path.join(OUT, group, name)


# ---------------------------------------------------------------- Waddler
# A round cave bird that waddles its floor and spits embers from a glowing beak. The beak is the
# warm, dangerous-looking front; the body is a plain mauve you can bounce off. Cell 20x20 with
# the 16x16 collider in its middle (rows 2..17), feet on row 17.

W = 20


def waddler_body(lean=0, bob=0, squash=0, beak="shut", eye="open", glow=0):
    img = Img(W, W)
    cx, cy = 9.0 + lean, 10.5 + bob + squash * 0.5
    rx, ry = 6.6 + squash * 0.6, 6.0 - squash * 0.5
    img.ellipse(cx, cy, rx, ry, "V")
    # Shadow on the lower right, light from the upper left.
    for y in range(W):
        for x in range(W):
            if img.get(x, y) != "V":
                continue
            u, v = (x - cx) / rx, (y - cy) / ry
            if u * 0.45 + v * 0.9 > 0.62:
                img.set(x, y, "2")
            elif u * -0.6 + v * -0.8 > 0.55:
                img.set(x, y, "v")
    # Pale belly towards the front.
    img.ellipse(cx + 2.2, cy + 2.2, 3.0, 2.6 - squash * 0.3, "6")
    # A tuft of head feathers.
    tx, ty = int(round(cx - 1)), int(round(cy - ry))
    img.set(tx, ty - 1, "V")
    img.set(tx - 1, ty - 2, "V")
    img.set(tx + 1, ty - 1, "V")
    # Eye: small, white with a dark pupil looking ahead.
    ex, ey = int(round(cx + 2)), int(round(cy - 2.5))
    if eye == "open":
        img.rect(ex, ey, 2, 2, "w")
        img.set(ex + 1, ey, "k")
        img.set(ex + 1, ey + 1, "k")
    elif eye == "narrow":
        img.rect(ex, ey + 1, 2, 1, "k")
        img.set(ex - 1, ey, "k")
    elif eye == "x":
        img.set(ex, ey, "k")
        img.set(ex + 1, ey + 1, "k")
        img.set(ex + 1, ey, "k")
        img.set(ex, ey + 1, "k")
    # Beak: the warm front, level with where the shots leave.
    bx, by = int(round(cx + rx - 1.5)), int(round(cy + 1))
    if beak == "shut":
        img.poly([(bx, by - 1.5), (bx + 4.5, by + 0.5), (bx, by + 2.0)], "o")
        img.set(bx, by + 1, "9")
        img.set(bx + 1, by + 1, "9")
        img.set(bx + 2, by + 1, "9")
    else:  # open: the beak parts on a hot mouth
        gap = 2 if beak == "open" else 1
        img.poly([(bx, by - 2.0), (bx + 4.5, by - 2.2), (bx, by + 0.2)], "o")
        img.poly([(bx, by + gap - 0.2), (bx + 4.0, by + gap + 1.6), (bx, by + gap + 2.0)], "9")
        for g in range(gap):
            img.set(bx, by + g, "8")
            img.set(bx + 1, by + g, "y" if glow else "r")
            img.set(bx + 2, by + g, "r")
    if glow:
        # Embers gathering at the beak's tip.
        gx, gy = bx + 5, by + (1 if beak == "open" else 0)
        img.set(gx, gy, "y")
        if glow > 1:
            img.set(gx + 1, gy, "o")
            img.set(gx, gy - 1, "o")
            img.set(gx, gy + 1, "o")
    return img


def feet(img, left, right, lift_l=0, lift_r=0, cx=9):
    """Two orange webbed feet; left/right are x offsets from the body centre."""
    for off, lift in ((left, lift_l), (right, lift_r)):
        x = cx + off
        y = 17 - lift
        img.rect(x, y, 3, 1, "o")
        img.set(x + 1, y - 1, "9")
    return img


def finish(img):
    return img.outline("k")


def waddler_frames():
    frames = {}
    # Walk: the body rocks from foot to foot with a bob on the passing frames.
    frames["Waddler_Walk_0"] = finish(feet(waddler_body(lean=-0.4), -4, 1, 0, 1))
    frames["Waddler_Walk_1"] = finish(feet(waddler_body(bob=-1), -3, 0))
    frames["Waddler_Walk_2"] = finish(feet(waddler_body(lean=0.4), -3, 2, 1, 0))
    frames["Waddler_Walk_3"] = finish(feet(waddler_body(bob=-1), -2, -1))
    # Charge: crouched, eye narrowed, embers gathering at the beak.
    frames["Waddler_Charge_0"] = finish(feet(waddler_body(squash=1, eye="narrow", glow=1), -4, 1))
    frames["Waddler_Charge_1"] = finish(feet(waddler_body(squash=1, eye="narrow", glow=2, lean=-0.5), -4, 1))
    # Shoot: beak flung open, recoil back, then settling.
    s0 = waddler_body(bob=-1, beak="open", glow=2)
    frames["Waddler_Shoot_0"] = finish(feet(s0, -3, 1))
    frames["Waddler_Shoot_1"] = finish(feet(waddler_body(lean=-1, beak="open"), -4, 0))
    frames["Waddler_Shoot_2"] = finish(feet(waddler_body(lean=-0.5, beak="half"), -4, 1))
    # Turn: facing the viewer, then three-quarters.
    frames["Waddler_Turn_0"] = finish(feet(front_view(), -4, 1))
    frames["Waddler_Turn_1"] = finish(feet(waddler_body(lean=-1.0), -3, 0))
    # Die: knocked on its back, eyes crossed out.
    d = waddler_body(eye="x", beak="half").flip_v().shifted(0, 2)
    d.rect(6, 3, 3, 1, "o")
    d.rect(11, 2, 3, 1, "o")
    frames["Waddler_Die_0"] = finish(d)
    return frames


def front_view():
    img = Img(W, W)
    cx, cy, rx, ry = 9.0, 10.5, 6.4, 6.0
    img.ellipse(cx, cy, rx, ry, "V")
    for y in range(W):
        for x in range(W):
            if img.get(x, y) == "V":
                u, v = (x - cx) / rx, (y - cy) / ry
                if u * 0.45 + v * 0.9 > 0.62:
                    img.set(x, y, "2")
                elif u * -0.6 + v * -0.8 > 0.55:
                    img.set(x, y, "v")
    img.ellipse(cx, cy + 2.5, 3.2, 2.6, "6")
    img.set(8, 4, "V")
    img.set(7, 3, "V")
    for ex in (6, 11):
        img.rect(ex, 7, 2, 2, "w")
        img.set(ex + (1 if ex < 9 else 0), 8, "k")
    # Beak seen head-on: a short orange diamond.
    img.poly([(7.5, 10.5), (9.5, 9.5), (11.5, 10.5), (9.5, 12.5)], "o")
    img.set(9, 11, "9")
    return img


def draw_waddler():
    sheet = Sheet(W, W, columns=6)
    for name, img in waddler_frames().items():
        sheet.add(name, img)
    sheet.write(out("enemies", "Waddler"))


# ---------------------------------------------------------------- developer props

FONT = {  # 3x5 capitals for the test labels
    "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "E": ["###", "#..", "##.", "#..", "###"],
    "S": [".##", "#..", ".#.", "..#", "##."],
}


def text(img, s, x, y, c, scale=1):
    for ch in s:
        for j, row in enumerate(FONT[ch]):
            for i, p in enumerate(row):
                if p == "#":
                    img.rect(x + i * scale, y + j * scale, scale, scale, c)
        x += 4 * scale


def test_dummy():
    """EnemyTemplate: a burlap training dummy with a target on its chest (16x16)."""
    img = Img(16, 16)
    img.rect(7, 12, 2, 3, "4")  # post
    img.rect(5, 15, 6, 1, "4")
    img.ellipse(7.5, 7.5, 5.2, 5.2, "b")
    for y in range(16):
        for x in range(16):
            if img.get(x, y) == "b" and (x - 7.5) + (y - 7.5) > 4.5:
                img.set(x, y, "4")
    img.disc(7.5, 8.5, 3, "w")
    img.disc(7.5, 8.5, 2, "r")
    img.disc(7.5, 8.5, 1, "w")
    img.rect(7, 8, 2, 2, "r")
    # Stitched eyes.
    for ex in (5, 9):
        img.set(ex, 4, "k")
        img.set(ex + 1, 5, "k")
        img.set(ex + 1, 4, "k")
        img.set(ex, 5, "k")
    img.set(4, 3, "6")
    img.set(3, 5, "6")
    return img.outline("k")


def test_wall():
    """TestWall: a grey block column with hazard stripes at both ends (16x64)."""
    img = Img(16, 64)
    img.rect(0, 0, 16, 64, "S")
    for y in range(8, 56):
        row = (y - 8) // 6
        if (y - 8) % 6 == 5:
            img.rect(1, y, 14, 1, "d")
        elif (y - 8) % 6 == 0:
            img.rect(1, y, 14, 1, "l")
        mid = 8 if row % 2 == 0 else 4
        img.set(mid, y, "d")
        if row % 2:
            img.set(12, y, "d")
    for y0 in (0, 56):
        for y in range(y0, y0 + 8):
            for x in range(16):
                img.set(x, y, "y" if ((x + y) // 3) % 2 == 0 else "k")
    text(img, "T", 6, 30, "k")
    for y in range(64):
        img.set(0, y, "k")
        img.set(15, y, "k")
    img.rect(0, 0, 16, 1, "k")
    img.rect(0, 63, 16, 1, "k")
    return img


def big_test_square():
    """BigTestSquare: a 64x64 test card, checkered border and TEST across it."""
    img = Img(64, 64)
    img.rect(0, 0, 64, 64, "S")
    for y in range(64):
        for x in range(64):
            if x < 6 or y < 6 or x > 57 or y > 57:
                img.set(x, y, "p" if ((x // 3) + (y // 3)) % 2 == 0 else "m")
    img.rect(6, 6, 52, 1, "l")
    img.rect(6, 6, 1, 52, "l")
    img.rect(6, 57, 52, 1, "d")
    img.rect(57, 6, 1, 52, "d")
    img.line(8, 8, 55, 55, "d")
    img.line(55, 8, 8, 55, "d")
    img.rect(12, 24, 40, 16, "k")
    text(img, "TEST", 14, 27, "y", scale=2)
    img.rect(0, 0, 64, 1, "k")
    img.rect(0, 63, 64, 1, "k")
    img.rect(0, 0, 1, 64, "k")
    img.rect(63, 0, 1, 64, "k")
    return img


def test_mine():
    """ProjectileTest: a still red spiked mine, harmful to touch (14x14, radius 6)."""
    img = Img(14, 14)
    c = 6.5
    for a in range(8):
        t = a * math.pi / 4
        img.line(c + math.cos(t) * 3, c + math.sin(t) * 3, c + math.cos(t) * 5.4, c + math.sin(t) * 5.4, "8")
    img.disc(c, c, 4, "r")
    img.disc(c - 1.3, c - 1.3, 1.5, "p")
    img.set(5, 4, "w")
    img.rect(6, 7, 3, 1, "k")
    return img.outline("k")


def draw_props():
    for name, img in (
        ("EnemyTemplate", test_dummy()),
        ("TestWall", test_wall()),
        ("BigTestSquare", big_test_square()),
        ("ProjectileTest", test_mine()),
    ):
        s = Sheet(img.w, img.h)
        s.add(name + "_0", img)
        s.write(out("enemies", name))


# ---------------------------------------------------------------- shots

def ember(size, r, phase, core="7", mid="y", rim="o", edge="9"):
    """A round energy ball; phase turns its sparks."""
    img = Img(size, size)
    c = (size - 1) / 2.0
    img.disc(c, c, r, edge)
    img.disc(c, c, r - 1, rim)
    img.disc(c - 0.4, c - 0.4, max(r - 2, 0.8), mid)
    img.disc(c - 0.8, c - 0.8, max(r - 3.2, 0.5), core)
    for k in range(4):
        t = phase + k * math.pi / 2
        img.set(c + math.cos(t) * (r + 0.6), c + math.sin(t) * (r + 0.6), rim)
    return img


def burst(size, r, n, c1, c2, dot=1):
    """A ring of sparks flying out, radius r."""
    img = Img(size, size)
    c = (size - 1) / 2.0
    for k in range(n):
        t = k * 2 * math.pi / n + 0.3
        x, y = c + math.cos(t) * r, c + math.sin(t) * r
        img.rect(int(round(x)), int(round(y)), dot, dot, c1)
        img.set(round(c + math.cos(t) * (r - 1.5)), round(c + math.sin(t) * (r - 1.5)), c2)
    return img


def draw_simple():
    s = Sheet(10, 10)
    s.add("ProjectileSimple_0", ember(10, 3.5, 0.0).outline("8"))
    s.add("ProjectileSimple_1", ember(10, 3.0, math.pi / 4, mid="o").outline("8"))
    h0 = Img(10, 10)
    h0.disc(4.5, 4.5, 3, "y")
    h0.disc(4.5, 4.5, 1.5, "7")
    s.add("ProjectileSimple_Hit_0", h0.outline("9"))
    s.add("ProjectileSimple_Hit_1", burst(10, 3.8, 6, "o", "9"))
    s.write(out("projectiles", "ProjectileSimple"))


def draw_big():
    s = Sheet(18, 18)
    for i in range(2):
        b = ember(18, 6.5, i * math.pi / 4, core="7", mid="y", rim="o", edge="9")
        # A darker swirl so it reads as a heavier, hotter shot than the small one.
        c = 8.5
        for k in range(3):
            t = i * 0.5 + k * 2 * math.pi / 3
            for d in (3.5, 4.5):
                b.set(round(c + math.cos(t + d * 0.35) * d), round(c + math.sin(t + d * 0.35) * d), "r")
        s.add("ProjectileBig_%d" % i, b.outline("8"))
    h0 = Img(18, 18)
    h0.disc(8.5, 8.5, 6, "o")
    h0.disc(8.5, 8.5, 4, "y")
    h0.disc(8.5, 8.5, 2, "7")
    s.add("ProjectileBig_Hit_0", h0.outline("9"))
    h1 = burst(18, 6.5, 8, "y", "o", dot=2)
    h1.disc(8.5, 8.5, 2, "o")
    s.add("ProjectileBig_Hit_1", h1)
    s.add("ProjectileBig_Hit_2", burst(18, 8, 8, "9", "8"))
    s.write(out("projectiles", "ProjectileBig"))
    t = Img(6, 6)
    t.disc(2.5, 2.5, 2, "9")
    t.disc(2.0, 2.0, 1, "o")
    ts = Sheet(6, 6)
    ts.add("ProjectileBig_Trail", t)
    ts.write(out("projectiles", "ProjectileBigTrail"))


def bolt(phase):
    """ProjectileHoriz: a flat hot bolt flying right with a flickering tail (14x8; collider 8x6)."""
    img = Img(14, 8)
    img.ellipse(8.5, 3.5, 4.2, 2.6, "9")
    img.ellipse(9.0, 3.5, 3.2, 1.7, "o")
    img.ellipse(9.6, 3.2, 1.8, 0.9, "y")
    img.set(10, 3, "w")
    tail = [(3, 3), (2, 4), (1, 3)] if phase == 0 else [(3, 4), (2, 3), (0, 3)]
    for x, y in tail:
        img.set(x, y, "9")
    img.set(4, 2 + phase, "o")
    return img.outline("8")


def draw_horiz():
    s = Sheet(14, 8)
    s.add("ProjectileHoriz_0", bolt(0))
    s.add("ProjectileHoriz_1", bolt(1))
    h0 = Img(14, 8)
    h0.ellipse(7.5, 3.5, 3.5, 3.0, "y")
    h0.ellipse(7.5, 3.5, 1.6, 1.4, "7")
    s.add("ProjectileHoriz_Hit_0", h0.outline("9"))
    h1 = Img(14, 8)
    for x, y in ((4, 1), (10, 1), (3, 5), (11, 5), (7, 0), (7, 7)):
        h1.set(x, y, "y")
    h1.rect(6, 3, 3, 2, "o")
    s.add("ProjectileHoriz_Hit_1", h1)
    h2 = Img(14, 8)
    for x, y in ((2, 0), (12, 0), (1, 6), (12, 6), (7, 3)):
        h2.set(x, y, "9")
    s.add("ProjectileHoriz_Hit_2", h2)
    s.write(out("projectiles", "ProjectileHoriz"))


def rock(variant):
    """A falling cave stone, a little warmer and lighter than the walls so it reads as a threat."""
    img = Img(16, 16)
    shapes = [
        [(3, 5), (7, 2), (12, 3), (14, 8), (11, 13), (5, 13), (2, 10)],
        [(2, 6), (5, 2), (11, 2), (14, 6), (13, 12), (7, 14), (3, 12)],
        [(3, 4), (9, 2), (14, 5), (13, 11), (9, 14), (4, 13), (2, 9)],
    ][variant]
    img.poly(shapes, "d")
    for y in range(16):
        for x in range(16):
            if img.get(x, y) == "d":
                if (x - 8) + (y - 8) > 4:
                    img.set(x, y, "5")
                elif (x - 8) + (y - 8) < -4:
                    img.set(x, y, "6")
    # Cracks and a glint.
    cracks = [[(6, 7), (8, 8), (9, 10)], [(7, 5), (8, 7), (7, 9)], [(10, 6), (8, 8), (6, 9)]][variant]
    for (ax, ay), (bx, by) in zip(cracks, cracks[1:]):
        img.line(ax, ay, bx, by, "5")
    img.set(shapes[0][0] + 2, shapes[0][1] + 1, "l")
    return img.outline("k")


def draw_rock():
    s = Sheet(16, 16)
    for v in range(3):
        s.add("ProjectileFallingRock_%d" % v, rock(v))
    h0 = Img(16, 16)
    for (x, y, w, h) in ((2, 9, 4, 3), (10, 8, 4, 4), (6, 11, 4, 3)):
        h0.rect(x, y, w, h, "d")
        h0.set(x, y, "6")
    h0.rect(3, 14, 10, 1, "S")
    s.add("ProjectileFallingRock_Hit_0", h0.outline("k"))
    h1 = Img(16, 16)
    for (x, y) in ((1, 11), (13, 10), (5, 13), (9, 12), (7, 9)):
        h1.rect(x, y, 2, 2, "d")
    for (x, y) in ((3, 8), (11, 7), (8, 14), (14, 13)):
        h1.set(x, y, "S")
    s.add("ProjectileFallingRock_Hit_1", h1.outline("k"))
    s.write(out("projectiles", "ProjectileFallingRock"))
    d = Img(6, 6)
    d.poly([(1, 2), (3, 1), (5, 3), (3, 5), (1, 4)], "d")
    d.set(2, 2, "6")
    d.outline("k")
    ds = Sheet(6, 6)
    ds.add("ProjectileFallingRock_Debris", d)
    ds.write(out("projectiles", "ProjectileFallingRockDebris"))


if __name__ == "__main__":
    draw_waddler()
    draw_props()
    draw_simple()
    draw_big()
    draw_horiz()
    draw_rock()
