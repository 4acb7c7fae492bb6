"""Ground enemies of the forest, the sea and the lava worlds: the Mulchy, the Doubloon and its two
halves, the green and blue Draggorns and their fire shot, the Leaf Meelones, the Shlug, the three
hammer lizards and their hammer.

Run: python3 tools/art/ground_enemies_d.py  (redraws their sheets in assets/sprites/enemies/ and
assets/sprites/projectiles/)

Actors face right; the game mirrors them. Each cell holds the collider centred (the pivot is the
cell's centre) with room for limbs, leaves and weapons. Bodies keep one middle tone with a dark
shade and light highlights from the upper left; what hurts (claws, fire, hammers, a flying Shlug)
is warm and sharp.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, Sheet, shade, sprites_dir  # noqa: E402


def out(group, name):
    return os.path.join(sprites_dir(), group, name)



def blob(img, cx, cy, rx, ry, body, dark, light, **kw):
    img.ellipse(cx, cy, rx, ry, body)
    return shade(img, cx, cy, rx, ry, body, dark, light, **kw)


def eye(img, x, y, look=1, c="y"):
    """A small glinting eye: dark with a warm pupil dot on the side it looks to."""
    img.rect(x, y, 2, 2, "k")
    img.set(x + (1 if look > 0 else 0), y, c)


def claw(img, x, y, dx, dy, n=2, c="o"):
    for i in range(n):
        img.set(x + dx * i, y + dy * i, c)


def done(img):
    return img.outline("k")


def rotated(img, deg):
    """Nearest-neighbour rotation about the cell's centre (clockwise on screen)."""
    out_img = Img(img.w, img.h)
    cx, cy = (img.w - 1) / 2, (img.h - 1) / 2
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    for y in range(img.h):
        for x in range(img.w):
            sx = ca * (x - cx) + sa * (y - cy) + cx
            sy = -sa * (x - cx) + ca * (y - cy) + cy
            ix, iy = int(round(sx)), int(round(sy))
            if 0 <= ix < img.w and 0 <= iy < img.h and img.opaque(ix, iy):
                out_img.set(x, y, img.get(ix, iy))
    return out_img


def fallen(img):
    """A death frame: the body upside down, eyes shut."""
    return img.flip_v()


# ---------------------------------------------------------------- Mulchy
# A mound of wet leaf litter with two hot orange eyes, 24x32 collider in a 32x34 cell: rows 1..33,
# feet on row 33. Leaves stick out of its back; its mouth opens downward where the shot leaves.

MW, MH = 32, 34


def mulchy(step=0, mouth=0, squash=0, turn=False):
    img = Img(MW, MH)
    cx, cy = 15.5, 21.0 + squash * 0.5
    rx, ry = 11.5 + squash * 0.5, 11.5 - squash * 0.5
    # Leaves fanning out of its back.
    for i, ang in enumerate((-150, -120, -95, -70, -45)):
        a = math.radians(ang)
        tipx, tipy = cx + math.cos(a) * (ry + 2) * 1.05, cy + math.sin(a) * (ry + 4) + (1 if (i + step) % 2 else 0)
        img.poly([(cx + math.cos(a - 0.3) * 10, cy + math.sin(a - 0.3) * 11), (tipx, tipy),
                  (cx + math.cos(a + 0.3) * 10, cy + math.sin(a + 0.3) * 11)], "T" if i % 2 else "g")
    blob(img, cx, cy, rx, ry, "L", "3", "T")
    # Leaf veins on its body.
    for k in range(3):
        img.line(cx - 7 + k * 5, cy - 6 + (k % 2), cx - 4 + k * 5, cy + 4, "g")
    # Stubby feet.
    for fx in (cx - 6 + step, cx + 4 - step):
        img.rect(int(fx), MH - 3, 4, 2, "4")
    ex = int(cx + (1 if not turn else -3))
    eye(img, ex + 2, int(cy - 5), 1 if not turn else -1, "o")
    eye(img, ex + 6, int(cy - 5), 1 if not turn else -1, "o")
    if mouth:
        img.ellipse(cx + 5, cy + 4, 3, 1 + mouth, "2")
        img.set(int(cx + 5), int(cy + 5 + mouth), "r")
    return done(img)


def mulchy_sheet():
    s = Sheet(MW, MH, columns=4)
    for i in range(4):
        s.add("Mulchy_Walk_%d" % i, mulchy(step=i % 2, squash=(1 if i in (1, 3) else 0)))
    s.add("Mulchy_Shoot_0", mulchy(mouth=1, squash=1))
    s.add("Mulchy_Shoot_1", mulchy(mouth=2))
    s.add("Mulchy_Turn_0", mulchy(turn=True))
    s.add("Mulchy_Die_0", fallen(mulchy(squash=1)))
    s.write(out("enemies", "Mulchy"))


# ---------------------------------------------------------------- Doubloon
# A walking gold coin split along its middle: the top half wears a face, the bottom half the legs.
# Whole: 16x32 collider in a 24x34 cell. Each half: 16x16 collider in a 20x20 cell.

DW, DH = 24, 34
HW = 20


def coin_half(img, cx, cy, r, top, face=True, look=1):
    """Half a coin, the flat cut on its lower (top half) or upper (bottom half) edge."""
    for y in range(img.h):
        for x in range(img.w):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            if dx * dx / (r * 0.8) ** 2 + dy * dy / r ** 2 <= 1 and ((dy < 0) if top else (dy >= 0)):
                img.set(x, y, "9")
    shade(img, cx, cy, r * 0.8, r, "9", "4", "o", cut=0.7, glint=0.45)
    # The rim and the stamped star.
    img.line(cx - r * 0.55, cy - (r * 0.55 if top else -r * 0.55), cx + r * 0.55, cy - (r * 0.55 if top else -r * 0.55), "o")
    if top and face:
        eye(img, int(cx + look * 1), int(cy - r * 0.6), look, "y")
        eye(img, int(cx + look * 4) - 1, int(cy - r * 0.6), look, "y")
        img.rect(int(cx - 1), int(cy - 3), 4, 1, "4")
    return img


def doubloon_whole(step=0):
    img = Img(DW, DH)
    cx, cy = 11.5, 14.5
    coin_half(img, cx, cy, 13, True)
    coin_half(img, cx, cy, 13, False)
    img.line(cx - 9, cy, cx + 9, cy, "4")  # the seam the split opens
    legs(img, cx, DH - 3, step)
    return done(img)


def legs(img, cx, foot_y, step):
    for lx, off in ((cx - 4, step), (cx + 3, -step)):
        img.line(lx, foot_y - 4, lx + off, foot_y, "4")
        img.rect(int(lx + off) - 1, foot_y, 3, 1, "4")


def doubloon_top(squash=0, look=1):
    img = Img(HW, HW)
    cx, cy = 9.5, 16.0 - squash
    coin_half(img, cx, cy, 11 - squash * 0.5, True, look=look)
    return done(img)


def doubloon_bottom(step=0):
    img = Img(HW, HW)
    cx, cy = 9.5, 3.0
    coin_half(img, cx, cy, 11, False)
    # A cross-section of gold on its cut face, and running legs.
    img.line(cx - 6, cy, cx + 6, cy, "o")
    legs(img, cx, HW - 3, step)
    return done(img)


def doubloon_sheets():
    s = Sheet(DW, DH, columns=3)
    for i in range(2):
        s.add("Doubloon_Walk_%d" % i, doubloon_whole(step=1 if i else -1))
    s.add("Doubloon_Die_0", doubloon_whole(step=0))
    s.write(out("enemies", "Doubloon"))
    t = Sheet(HW, HW, columns=4)
    t.add("DoubloonTop_Idle_0", doubloon_top())
    t.add("DoubloonTop_Bounce_0", doubloon_top(squash=2))
    t.add("DoubloonTop_Bounce_1", doubloon_top())
    t.add("DoubloonTop_Die_0", fallen(doubloon_top()))
    t.write(out("enemies", "DoubloonTop"))
    b = Sheet(HW, HW, columns=3)
    for i in range(2):
        b.add("DoubloonBottom_Run_%d" % i, doubloon_bottom(step=2 if i else -2))
    b.add("DoubloonBottom_Die_0", fallen(doubloon_bottom()))
    b.write(out("enemies", "DoubloonBottom"))


# ---------------------------------------------------------------- Draggorn
# A little dragon on two legs with a snout that glows when it breathes: 20x22 collider in a
# 28x26 cell, feet on row 24. Green or blue by palette.

GW, GH = 28, 26
DRAGON = {"green": ("L", "3", "T"), "blue": ("B", "D", "C")}


def draggorn(colour, step=0, mouth=0, rear=0, up=False, hurt=False, crouch=0):
    body, dark, light = DRAGON[colour]
    img = Img(GW, GH)
    cx, cy = 12.5 - rear, 14.0 + crouch
    # Tail, wing stub, body, head.
    img.poly([(cx - 6, cy + 3), (cx - 12, cy + 7), (cx - 5, cy + 6)], body)
    img.poly([(cx - 2, cy - 3), (cx - 6, cy - 9), (cx + 1, cy - 5)], dark)
    blob(img, cx, cy + 1, 7, 7.5, body, dark, light)
    img.ellipse(cx + 1.5, cy + 3, 3.5, 4, "f")  # pale belly
    hx, hy = (cx + 5, cy - 8) if up else (cx + 6, cy - 5)
    blob(img, hx, hy, 5, 4, body, dark, light)
    # Horns: sharp and warm.
    img.poly([(hx - 3, hy - 3), (hx - 5, hy - 7), (hx - 1, hy - 4)], "o")
    # Snout, open to breathe.
    sx = hx + 4
    img.rect(int(sx), int(hy - 1), 4, 3, body)
    if mouth:
        img.rect(int(sx) + 1, int(hy) + 1, 3, mouth, "2")
        img.set(int(sx) + 3, int(hy) + 1, "y" if mouth > 1 else "o")
    eye(img, int(hx + 1), int(hy - 2), 1, "r" if hurt else "y")
    # Legs with claws.
    for lx, off in ((cx - 3, step), (cx + 3, -step)):
        img.rect(int(lx + off), GH - 4 - crouch // 2, 3, 3 + crouch // 2, dark)
        claw(img, int(lx + off) + 2, GH - 2, 1, 0, 2, "o")
    return done(img)


def draggorn_sheet(colour, name):
    s = Sheet(GW, GH, columns=5)
    for i in range(4):
        s.add("%s_Walk_%d" % (name, i), draggorn(colour, step=(0, 1, 0, -1)[i]))
    s.add("%s_PreAttack_0" % name, draggorn(colour, rear=1, crouch=1))
    s.add("%s_PreAttack_1" % name, draggorn(colour, rear=2, crouch=2, mouth=1))
    s.add("%s_Attack_0" % name, draggorn(colour, mouth=2))
    s.add("%s_Attack_1" % name, draggorn(colour, mouth=3, rear=-1))
    s.add("%s_AttackTurn_0" % name, draggorn(colour, mouth=2, up=True))
    s.add("%s_AttackTurn_1" % name, draggorn(colour, mouth=3, up=True))
    s.add("%s_PostAttack_0" % name, draggorn(colour, mouth=1, crouch=1))
    s.add("%s_Turn_0" % name, draggorn(colour).flip_h())
    s.add("%s_Trapped_0" % name, draggorn(colour, crouch=2))
    s.add("%s_Die_0" % name, draggorn(colour, hurt=True, mouth=1))
    s.write(out("enemies", name))


def draggorn_shot_sheet():
    s = Sheet(10, 10, columns=5)
    for i in range(2):
        img = Img(10, 10)
        img.disc(4.5, 4.5, 3.6 - i * 0.4, "9")
        img.disc(4.0, 4.0, 2.2, "o")
        img.disc(3.5, 3.5, 1.0, "y")
        img.set(8 - i, 1 + i, "o")
        s.add("DraggornShot_Fly_%d" % i, img.outline("8"))
    for i in range(3):
        img = Img(10, 10)
        for k in range(6):
            a = math.radians(k * 60 + i * 20)
            r = 1.5 + i * 1.3
            img.set(int(round(4.5 + math.cos(a) * r)), int(round(4.5 + math.sin(a) * r)), "oy9"[i])
        s.add("DraggornShot_Hit_%d" % i, img)
    s.write(out("projectiles", "DraggornShot"))


# ---------------------------------------------------------------- Leaf Meelones
# A round green melon with a leaf sprouting on top and striped rind: 16x16 collider in a 20x20
# cell, feet on row 17. The sneaky one peeks out of a dark bush.

LW = 20


def meelone(step=0, squint=False, look=1, lift=0):
    img = Img(LW, LW)
    cx, cy = 9.5, 10.5 - lift
    img.poly([(cx, cy - 6), (cx + 4 + step, cy - 10), (cx + 1, cy - 6)], "T")  # the leaf
    img.line(cx, cy - 6, cx, cy - 8, "g")
    blob(img, cx, cy, 7, 6.5, "L", "3", "T")
    for k in (-3, 0, 3):
        img.line(cx + k, cy - 5, cx + k + (1 if k > 0 else 0), cy + 5, "g")
    if squint:
        img.rect(int(cx + 1), int(cy - 1), 2, 1, "k")
        img.rect(int(cx + 4), int(cy - 1), 2, 1, "k")
    else:
        eye(img, int(cx + (1 if look > 0 else -3)), int(cy - 2), look, "y")
        eye(img, int(cx + (4 if look > 0 else 0)), int(cy - 2), look, "y")
    if lift == 0:
        for fx in (cx - 4 + step, cx + 2 - step):
            img.rect(int(fx), LW - 3, 2, 1, "4")
    return done(img)


def bush(img):
    """Foliage the sneaky one hides in: dark, muted, in front of it."""
    for bx, by, r in ((4, 15, 4.5), (10, 13.5, 5.5), (15.5, 15, 4.5)):
        img.disc(bx, by, r, "3")
    for bx, by in ((3, 13), (9, 10), (15, 13)):
        img.set(bx, by, "g")
        img.set(bx + 1, by, "g")


def sneaky(rise):
    img = Img(LW, LW)
    if rise > 0:
        body = meelone(lift=0)
        body = body.shifted(0, 8 - rise * 2)
        img.blit(body, 0, 0)
    bush(img)
    return done(img)


def meelone_sheets():
    s = Sheet(LW, LW, columns=4)
    for i in range(4):
        s.add("LeafMeelone_Walk_%d" % i, meelone(step=(0, 1, 0, -1)[i]))
    s.add("LeafMeelone_Turn_0", meelone(look=-1))
    s.add("LeafMeelone_Die_0", fallen(meelone(squint=True)))
    s.write(out("enemies", "LeafMeelone"))
    k = Sheet(LW, LW, columns=5)
    for i in range(5):
        k.add("LeafMeeloneSneaky_Appear_%d" % i, sneaky(i))
    for i in range(5):
        k.add("LeafMeeloneSneaky_Disappear_%d" % i, sneaky(4 - i))
    body = Img(LW, LW)
    body.blit(fallen(meelone(squint=True)), 0, -2)
    bush(body)
    k.add("LeafMeeloneSneaky_Die_0", done(body))
    k.write(out("enemies", "LeafMeeloneSneaky"))


# ---------------------------------------------------------------- Shlug
# A lavender slug with a brown spiral shell: box 24x22 walking, a ball of radius 10 curled.
# 30x26 cell, centre (15, 13), foot on row 24. Flying it trails hot streaks.

SW, SH = 30, 26


def shlug(stretch=0, look=1):
    img = Img(SW, SH)
    # Foot and head.
    img.ellipse(15 + stretch * 0.5, 21, 12 + stretch, 3.5, "v")
    img.ellipse(24 + stretch, 16, 4, 6, "v")
    shade(img, 15, 18, 13, 7, "v", "2", "p")
    # Eye stalks.
    for k, ex in enumerate((23 + stretch, 27 + stretch)):
        img.line(ex, 11, ex + look, 6 - k, "v")
        img.rect(ex + look - 1 + (1 if k else 0), 4 - k, 2, 2, "k")
        img.set(ex + look + (1 if k else 0) - (0 if look > 0 else 1), 4 - k, "y")
    shell(img, 12, 13, 8.5)
    return done(img)


def shell(img, cx, cy, r, turn=0):
    blob(img, cx, cy, r, r, "b", "4", "6")
    for t in range(0, 300, 12):
        a = math.radians(t * 2.2 + turn)
        rr = r * (1 - t / 340)
        img.set(int(round(cx + math.cos(a) * rr * 0.8)), int(round(cy + math.sin(a) * rr * 0.8)), "4")


def shlug_ball(turn=0, streak=False):
    img = Img(SW, SH)
    if streak:
        for k in range(3):
            img.line(2, 8 + k * 5, 7, 8 + k * 5, "o")
            img.set(1, 8 + k * 5, "9")
    shell(img, 15, 13, 9.5, turn)
    if streak:
        # Spikes of its flight: it hurts now.
        for a in range(0, 360, 60):
            r = math.radians(a + turn)
            img.set(int(round(15 + math.cos(r) * 10.5)), int(round(13 + math.sin(r) * 10.5)), "r")
    return done(img)


def shlug_sheet():
    s = Sheet(SW, SH, columns=5)
    for i in range(3):
        s.add("Shlug_Walk_%d" % i, shlug(stretch=(0, 1, 0)[i] - (1 if i == 2 else 0)))
    s.add("Shlug_Turn_0", shlug(look=-1))
    for i in range(2):
        s.add("Shlug_Roll_%d" % i, shlug_ball(turn=i * 45))
    for i in range(4):
        s.add("Shlug_Fly_%d" % i, shlug_ball(turn=i * 90, streak=True))
    s.add("Shlug_Unroll_0", shlug(stretch=-1))
    s.add("Shlug_Die_0", fallen(shlug()))
    s.write(out("enemies", "Shlug"))


# ---------------------------------------------------------------- Hammer lizards
# An upright lizard holding a hammer over its shoulder: 16x22 collider in a 24x26 cell, feet on
# row 24. Plain blue, yellow and green by palette.

ZW, ZH = 24, 26
LIZARD = {"HammerLizard": ("B", "D", "C"), "HammerLizardYellow": ("9", "4", "y"), "HammerLizardGreen": ("L", "3", "T")}


def hammer_head(img, hx, hy, angle, length=7, head="S", glint="l"):
    """A hammer held at angle (degrees, 0 = up), its head at the handle's far end."""
    a = math.radians(angle)
    ex, ey = hx + math.sin(a) * length, hy - math.cos(a) * length
    img.line(hx, hy, ex, ey, "b")
    px, py = math.cos(a), math.sin(a)
    img.poly([(ex - px * 3 - math.sin(a), ey - py * 3 + math.cos(a)), (ex + px * 3 - math.sin(a), ey + py * 3 + math.cos(a)),
              (ex + px * 3 + math.sin(a) * 2, ey + py * 3 - math.cos(a) * 2),
              (ex - px * 3 + math.sin(a) * 2, ey - py * 3 - math.cos(a) * 2)], head)
    img.set(int(round(ex - px * 2)), int(round(ey - py * 2 - 1)), glint)


def lizard(kind, step=0, arm=-20, turn=False, holding=True):
    body, dark, light = LIZARD[kind]
    img = Img(ZW, ZH)
    cx, cy = 11.5, 14.0
    img.poly([(cx - 3, cy + 5), (cx - 10, cy + 10), (cx - 3, cy + 9)], body)  # tail
    blob(img, cx, cy + 2, 5, 7, body, dark, light)
    img.ellipse(cx + 1.5, cy + 4, 2.5, 4, "f")
    blob(img, cx + 2, cy - 6, 4.5, 3.8, body, dark, light)
    img.rect(int(cx + 4), int(cy - 6), 3, 2, body)  # snout
    eye(img, int(cx + (3 if not turn else -1)), int(cy - 8), -1 if turn else 1, "o")
    for lx, off in ((cx - 3, step), (cx + 2, -step)):
        img.rect(int(lx + off), ZH - 4, 2, 3, dark)
        claw(img, int(lx + off) + 1, ZH - 2, 1, 0, 2, "o")
    if holding:
        hammer_head(img, cx + 2, cy + 1, arm, length=10)
    img.rect(int(cx), int(cy), 2, 2, dark)  # the fist on the handle
    return done(img)


def lizard_sheet(kind):
    s = Sheet(ZW, ZH, columns=4)
    frames = {"Walk": [lizard(kind, step=k) for k in (0, 1, 0, -1)]}
    if kind == "HammerLizardGreen":
        frames = {"Idle": [lizard(kind), lizard(kind, arm=-28)]}
    frames["Throw"] = [lizard(kind, arm=-80), lizard(kind, arm=-100), lizard(kind, arm=30), lizard(kind, arm=60, holding=False)]
    frames["Turn"] = [lizard(kind, turn=True)]
    frames["Die"] = [fallen(lizard(kind, holding=False))]
    for name, imgs in frames.items():
        for i, img in enumerate(imgs):
            s.add("%s_%s_%d" % (kind, name, i), img)
    s.write(out("enemies", kind))


def hammer_sheet():
    # Drawn facing left (its head leads to the left); the game mirrors one thrown to the right.
    # Thrown, its head glows hot orange: in flight it is what hurts.
    s = Sheet(14, 14, columns=4)
    base = Img(14, 14)
    hammer_head(base, 6.5, 11, 0, head="9", glint="y")
    base = base.outline("k")
    for i in range(4):
        s.add("ProjectileHammer_Travel_%d" % i, rotated(base, -90 * i))
    s.write(out("projectiles", "ProjectileHammer"))


if __name__ == "__main__":
    mulchy_sheet()
    doubloon_sheets()
    draggorn_sheet("green", "Draggorn")
    draggorn_sheet("blue", "DraggornBlue")
    draggorn_shot_sheet()
    meelone_sheets()
    shlug_sheet()
    for k in LIZARD:
        lizard_sheet(k)
    hammer_sheet()
