"""King Shielder XVII, its wall, shot and rocks, the fossil shield bearers of its level, and the
boss life bar.

Run: python3 tools/art/bosses.py  (redraws assets/sprites/Bosses/ with scene 61's cave, the ShielderFossil sheet in
assets/sprites/enemies/ and the BossLifeMeter sheet in assets/sprites/HUD/)

Actors face right; the game mirrors them by their facing. The king is stone grey (one middle tone,
so its hit flash is even), its shield and crown are the warm, hurting front and top, and its back
is plain rock: the side to strike.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, Sheet, sprites_dir  # noqa: E402
from pixel import shade as light_from_upper_left  # noqa: E402

OUT = sprites_dir()
RNG = random.Random(17)


def out(group, name):
    return os.path.join(OUT, group, name)


def shade(img, cx, cy, rx, ry, body, dark, light, cut=0.55, glint=0.5):
    return light_from_upper_left(img, cx, cy, rx, ry, body, dark, light, cut, glint)


# ---------------------------------------------------------------- King Shielder XVII
# Cell 88x72; the 72x62 collider fills x 8..79, y 5..66; feet rest on row 66. The head-body is a
# great rounded boulder; the eyes (their own object) sit at (54, 24) and the crown's gem at
# (40, 6), so every body frame keeps the head still and moves only legs, jaw, shield and spikes.
KW, KH = 88, 72
GROUND = 66


def ks17_legs(img, phase, tuck=0, spread=0, stride=0):
    """Two stumpy legs. On a walk (stride > 0) each swings forward while lifted and pushes back
    along the ground, the two half a step apart, so the feet visibly take turns."""
    for i, base in enumerate((26, 46)):
        lift = 0
        swing = 0
        if phase is not None:
            a = phase + i * math.pi
            lift = max(0, round((4 if stride else 3) * math.sin(a)))
            swing = -round(stride * math.cos(a)) if stride else 0
        x = base + (i * 2 - 1) * spread + swing
        top = 52 + tuck
        bottom = GROUND - lift - tuck
        img.rect(x, top, 10, bottom - top + 1, "5")
        img.rect(x + 1, top, 7, bottom - top - 1, "d")
        # a clawed foot
        img.rect(x - 1, bottom - 2, 13, 3, "d")
        img.set(x + 11, bottom, "l")


def ks17_crown(img, cx, spikes=0):
    # Gold band with five points; the points grow with the spikes.
    img.rect(cx - 12, 6, 25, 5, "o")
    img.rect(cx - 12, 10, 25, 1, "9")
    for k in range(5):
        px = cx - 12 + k * 6
        h = 4 + spikes
        img.poly([(px, 6), (px + 1.5, 6 - h), (px + 3, 6)], "y" if k % 2 == 0 else "o")
    img.rect(cx - 2, 5, 5, 4, "8")  # the gem's socket; the gem is its own object


def ks17_shield(img, x0, spikes=0, front=False):
    # A tall slab of warm red with an orange rim and rivets; spikes are yellow fangs.
    w = 20 if not front else 30
    img.poly([(x0, 16), (x0 + w, 14), (x0 + w + 2, 40), (x0 + w, 62), (x0, 62), (x0 - 2, 40)], "r")
    inside = {(x, y) for y in range(img.h) for x in range(img.w) if img.get(x, y) == "r"}
    for (x, y) in inside:
        if (x - 2, y) not in inside or (x, y - 2) not in inside:
            img.set(x, y, "o")  # the lit rim, upper left
        elif (x + 2, y) not in inside or (x, y + 2) not in inside:
            img.set(x, y, "8")  # the shadowed rim
    img.line(x0 + 2, 20, x0 + w - 2, 19, "9")
    img.line(x0 + 2, 56, x0 + w - 2, 56, "9")
    for ry in (24, 38, 52):
        img.set(x0 + w // 2, ry, "y")
        img.set(x0 + w // 2 + 1, ry + 1, "8")
    if spikes:
        for sy in (22, 34, 46, 58):
            tip = x0 + w + 2 + spikes * 2 if not front else x0 + w // 2
            if front:
                img.rect(tip - 1, sy - 1, 3, 3, "y")
            else:
                img.poly([(x0 + w, sy - 3), (tip, sy), (x0 + w, sy + 3)], "y")
                img.set(x0 + w + 1, sy, "o")


def ks17_body(legs=0.0, jaw=0, spikes=0, turn=0, tuck=0, dead=False, shake=0, crack=0, spread=0, stride=0):
    img = Img(KW, KH)
    cx, cy = 40 + shake, 32
    ks17_legs(img, legs, tuck=tuck, spread=spread, stride=stride)
    img.ellipse(cx, cy, 30, 24, "S")
    shade(img, cx, cy, 30, 24, "S", "5", "l", 0.72, 0.78)
    # Back ridge of fossil plates: the weak side, plain bone.
    for k in range(4):
        y = 18 + k * 9
        img.poly([(cx - 28, y), (cx - 34, y + 3), (cx - 28, y + 6)], "6")
    # Eye sockets (the eyes are their own object).
    img.rect(cx + 9, 20, 12, 7, "1")
    # The jaw: a dark mouth with pale teeth opening below the eyes.
    my = 36
    img.rect(cx + 4, my, 22, 2 + jaw * 2, "2")
    for t in range(5):
        img.set(cx + 6 + t * 4, my, "6")
        img.set(cx + 6 + t * 4, my + 1 + jaw * 2, "6")
    img.line(cx + 2, my + 3 + jaw * 2, cx + 26, my + 3 + jaw * 2, "5")
    ks17_crown(img, cx, spikes=spikes // 2)
    if crack:
        pts = [(cx - 6, 14), (cx - 2, 22), (cx - 8, 30), (cx - 3, 40), (cx - 9, 50)][: 2 + crack]
        for a, b in zip(pts, pts[1:]):
            img.line(a[0], a[1], b[0], b[1], "k")
    if turn == 0:
        ks17_shield(img, 62 + shake, spikes=spikes)
    elif turn == 1:
        ks17_shield(img, 52 + shake, spikes=spikes)
    else:
        ks17_shield(img, 30 + shake, spikes=spikes, front=True)
    if dead:
        img.rect(cx + 9, 20, 12, 7, "k")
    img.outline("k")
    return img


def draw_ks17():
    s = Sheet(KW, KH, columns=8)
    for i in range(4):
        s.add("KS17_Walk_%d" % i, ks17_body(legs=i * math.pi / 2, stride=5))
    for i in range(4):
        s.add("KS17_Run_%d" % i, ks17_body(legs=i * math.pi / 2, spread=2, jaw=1, stride=6))
    s.add("KS17_Turn_0", ks17_body(turn=1))
    s.add("KS17_Turn_1", ks17_body(turn=2))
    s.add("KS17_JumpTurn_0", ks17_body(turn=1, spikes=4, tuck=4))
    s.add("KS17_JumpTurn_1", ks17_body(turn=2, spikes=4, tuck=4))
    s.add("KS17_Jump_0", ks17_body(legs=None, spikes=4, tuck=0, spread=3))
    s.add("KS17_Jump_1", ks17_body(legs=None, spikes=4, tuck=5))
    s.add("KS17_Jump_2", ks17_body(legs=None, spikes=4, tuck=2, jaw=1))
    s.add("KS17_Fall_0", ks17_body(legs=None, tuck=0, spread=4, jaw=2))
    for i, jaw in enumerate((0, 2, 3, 1)):
        s.add("KS17_Chomp_%d" % i, ks17_body(legs=None, jaw=jaw))
    for i, jaw in enumerate((3, 1, 3)):
        s.add("KS17_ChompDie_%d" % i, ks17_body(legs=None, jaw=jaw, crack=2, dead=i == 2))
    for i in range(4):
        s.add("KS17_Spikes_%d" % i, ks17_body(legs=None, spikes=i + 1, jaw=1 if i % 2 else 0))
    s.add("KS17_PreDeath_0", ks17_body(legs=None, jaw=2, shake=1, crack=1))
    s.add("KS17_PreDeath_1", ks17_body(legs=None, jaw=2, shake=-1, crack=2))
    s.add("KS17_Die_0", ks17_body(legs=None, jaw=3, crack=3, dead=True, spread=3))
    s.add("KS17_Die_1", ks17_body(legs=None, jaw=3, crack=3, dead=True, tuck=3))
    s.write(out("Bosses", "KS17"))


def ks17_eyes(level):
    """Two glowing eyes, 14x6; level 0 dark, 1 embers, 2 lit, 3 white-hot."""
    img = Img(14, 6)
    cols = {0: ("1", "1"), 1: ("8", "r"), 2: ("r", "o"), 3: ("o", "y")}[level]
    for ex in (1, 8):
        img.rect(ex, 1, 5, 4, cols[0])
        img.rect(ex + 1, 2, 3, 2, cols[1])
        if level >= 2:
            img.set(ex + 3, 2, "7" if level == 3 else "y")
    return img


def draw_parts():
    s = Sheet(14, 6, columns=8)
    s.add("KS17Eyes_Off", ks17_eyes(0))
    for i, lv in enumerate((1, 2, 3)):
        s.add("KS17Eyes_Ignite_%d" % i, ks17_eyes(lv))
    s.add("KS17Eyes_Burn_0", ks17_eyes(2))
    s.add("KS17Eyes_Burn_1", ks17_eyes(3))
    for i, lv in enumerate((3, 2, 1, 0)):
        s.add("KS17Eyes_Burnout_%d" % i, ks17_eyes(lv))
    s.write(out("Bosses", "KS17Eyes"))
    g = Sheet(6, 6, columns=4)
    for i, (c, glint) in enumerate((("B", "C"), ("C", "w"), ("D", "B"))):
        img = Img(6, 6)
        img.poly([(2.5, 0), (5, 2.5), (2.5, 5), (0, 2.5)], c)
        img.set(2, 1, glint)
        img.set(3, 4, "D" if c != "D" else "1")
        g.add("KS17Gem_%d" % i, img)
    g.write(out("Bosses", "KS17Gem"))


# ---------------------------------------------------------------- the wall and its rocks
WW, WH = 96, 80


def draw_wall():
    s = Sheet(WW, WH, columns=2)
    img = Img(WW, WH, "5")
    # Blocks of dark cave rock with deep mortar, muted like the terrain; cracked where the king waits.
    for y in range(0, WH, 12):
        off = 8 if (y // 12) % 2 else 0
        img.line(0, y, WW - 1, y, "1")
        for x in range(off, WW, 16):
            img.line(x, y, x, min(WH - 1, y + 11), "1")
    for y in range(WH):
        for x in range(WW):
            if img.get(x, y) == "5" and (x + 2 * y) % 9 == 0:
                img.set(x, y, "d")
    for (a, b) in (((20, 10), (34, 30)), ((34, 30), (28, 52)), ((60, 6), (52, 28)), ((52, 28), (66, 50)),
                   ((66, 50), (58, 72)), ((28, 52), (40, 70))):
        img.line(a[0], a[1], b[0], b[1], "k")
    img.rect(0, 0, WW, 1, "1")
    img.rect(0, WH - 1, WW, 1, "1")
    img.rect(0, 0, 1, WH, "1")
    img.rect(WW - 1, 0, 1, WH, "1")
    s.add("KS17Wall_0", img)
    s.write(out("Bosses", "KS17Wall"))
    e = Sheet(14, 6)
    eyes = ks17_eyes(1)
    e.add("KS17WallEyes_0", eyes)
    e.write(out("Bosses", "KS17WallEyes"))
    r = Sheet(10, 10, columns=3)
    for i in range(3):
        rock = Img(10, 10)
        pts = [(5 + 4 * math.cos(a + i) * (0.8 + 0.2 * ((k + i) % 2)), 5 + 4 * math.sin(a + i)) for k, a in
               enumerate([j * math.pi / 3 for j in range(6)])]
        rock.poly(pts, "S")
        shade(rock, 5, 5, 4, 4, "S", "5", "l", 0.4, 0.4)
        rock.outline("k")
        r.add("KS17Rock_%d" % i, rock)
    r.write(out("Bosses", "KS17Rocks"))


# ---------------------------------------------------------------- the shot
def draw_shot():
    s = Sheet(12, 12, columns=8)

    def ember(r, core="y", body="o", rim="9"):
        img = Img(12, 12)
        img.disc(5.5, 5.5, r, rim)
        img.disc(5.5, 5.5, max(1, r - 1.5), body)
        img.disc(4.5, 4.5, max(0.8, r - 3), core)
        img.outline("8")
        return img

    s.add("KSVIIShot_Fire_0", ember(2.5))
    s.add("KSVIIShot_Fire_1", ember(3.5))
    s.add("KSVIIShot_Travel_0", ember(4))
    travel = ember(4)
    travel.set(1, 5, "y")
    travel.set(2, 7, "o")
    s.add("KSVIIShot_Travel_1", travel)
    for i in range(3):
        img = Img(12, 12)
        for k in range(8):
            a = k * math.pi / 4 + i * 0.3
            d = 2 + i * 1.6
            img.set(round(5.5 + d * math.cos(a)), round(5.5 + d * math.sin(a)), "o" if i < 2 else "9")
        if i == 0:
            img.disc(5.5, 5.5, 2, "y")
        s.add("KSVIIShot_Hit_%d" % i, img)
    spark = Img(12, 12)
    spark.rect(5, 5, 2, 2, "o")
    spark.set(5, 5, "y")
    s.add("KSVIISpark_0", spark)
    s.write(out("Bosses", "KSVIIShot"))


# ---------------------------------------------------------------- the fossil shield bearer
# Cell 24x24 around its 16x20 collider (x 4..19, y 2..21; feet on row 21). A little bone-white
# skeleton soldier behind a brown fossil-shell shield with an orange rim (its dangerous front).
FW = 24


def fossil(step=0, shield=0, arm=0, crumble=0, turn=False):
    img = Img(FW, FW)
    # legs
    for i, lx in enumerate((8, 12)):
        lift = 1 if (step % 2) == i and step >= 0 else 0
        img.rect(lx, 16, 2, 6 - lift, "6")
    # ribcage body and skull
    img.ellipse(10, 12, 4.5, 4.5, "6")
    img.ellipse(11, 6, 4, 3.5, "6")
    shade(img, 10.5, 9, 5, 8, "6", "4", "f", 0.6, 0.55)
    for ry in (11, 13):
        img.line(8, ry, 12, ry, "4")
    img.rect(12, 5, 2, 2, "k")  # the eye socket
    img.set(13, 5, "r")
    img.line(11, 8, 14, 8, "4")  # the jaw
    # the throwing arm
    if arm:
        img.line(9, 10, 6, 3, "6")
        img.rect(5, 1, 3, 3, "o" if arm == 2 else "9")
    # the shield: a fossil shell, its rim the hot front
    sx = 15 + shield if not turn else 10
    img.ellipse(sx + 2, 12, 3.5 if not turn else 5, 8, "b")
    for y in range(FW):
        for x in range(FW):
            if img.get(x, y) == "b" and (x - sx - 2) ** 2 + ((y - 12) * 0.45) ** 2 > 5.5:
                img.set(x, y, "9")
    for k in range(3):
        img.line(sx + 1, 7 + k * 4, sx + 3, 8 + k * 4, "4")
    if crumble:
        for _ in range(crumble * 14):
            x, y = RNG.randrange(FW), RNG.randrange(FW)
            if img.get(x, y) not in (".", None):
                img.set(x, y, ".")
    img.outline("k")
    return img


def draw_fossil():
    s = Sheet(FW, FW, columns=8)
    for i in range(3):
        s.add("ShielderFossil_Walk_%d" % i, fossil(step=i))
    s.add("ShielderFossil_Turn_0", fossil(turn=True))
    s.add("ShielderFossil_Turn_1", fossil(shield=-1, turn=True))
    s.add("ShielderFossil_Charge_0", fossil(step=-1, arm=1))
    s.add("ShielderFossil_Charge_1", fossil(step=-1, arm=2))
    s.add("ShielderFossil_Attack_0", fossil(step=-1, arm=0, shield=1))
    s.add("ShielderFossil_Attack_1", fossil(step=-1, arm=0))
    for i in range(3):
        s.add("ShielderFossil_Die_%d" % i, fossil(step=-1, crumble=i + 1))
    s.write(out("enemies", "ShielderFossil"))


# ---------------------------------------------------------------- the boss life bar
# A 56x8 frame with a crown at its left end around a 48x4 well; the fill and its warning face are
# 48x4; the mask that uncovers the fill is one opaque 48x4 block.
def draw_bar():
    s = Sheet(64, 10, columns=2, pivot=(0.5, 0.5))
    frame = Img(64, 10)
    frame.rect(8, 1, 54, 8, "1")
    frame.rect(9, 2, 52, 6, "5")
    frame.rect(11, 3, 48, 4, "k")
    frame.line(9, 2, 60, 2, "d")
    # the crown that says whose bar it is
    frame.rect(1, 4, 7, 4, "o")
    for k in range(3):
        frame.poly([(1 + k * 3, 4), (2 + k * 3, 1), (3 + k * 3, 4)], "y")
    frame.set(4, 5, "r")
    frame.outline("k")
    s.add("BossLifeMeter_Frame", frame)
    s.write(out("HUD", "BossLifeMeter"))
    f = Sheet(48, 4, columns=3, pivot=(0, 0.5))
    fill = Img(48, 4, "r")
    fill.rect(0, 0, 48, 1, "P")
    fill.rect(0, 3, 48, 1, "8")
    f.add("BossLifeMeter_Fill", fill)
    warn = Img(48, 4, "o")
    warn.rect(0, 0, 48, 1, "y")
    warn.rect(0, 3, 48, 1, "9")
    f.add("BossLifeMeter_FillWarning", warn)
    f.add("BossLifeMeter_Mask", Img(48, 4, "w"))
    f.write(out("HUD", "BossLifeMeterFill"))


# ---------------------------------------------------------------- the scene before the fight
# The king's subjects, fossil shield bearers at worship: bowed low, peering up, and in a panic.
def worshipper(pose, k=0):
    img = fossil(step=-1, shield=-2 if pose == "bow" else 0, arm=2 if pose == "panic" and k else 0)
    if pose == "bow":
        img = img.shifted(0, 2)
    if pose == "panic":
        img = img.shifted(0, -2 if k else 0)
    return img


def draw_worshippers():
    s = Sheet(FW, FW, columns=8)
    s.add("WorshipfulShielder_Bow_0", worshipper("bow"))
    s.add("WorshipfulShielder_Bow_1", worshipper("bow").shifted(0, 1))
    s.add("WorshipfulShielder_Leery_0", fossil(step=-1, turn=True))
    s.add("WorshipfulShielder_Panic_0", worshipper("panic", 0))
    s.add("WorshipfulShielder_Panic_1", worshipper("panic", 1))
    s.write(out("Bosses", "WorshipfulShielder"))


# ---------------------------------------------------------------- the cave of scene 61
# The king's throne cave behind the crowd, as wide as the camera's glide shows (x 0..560 of the
# scene): far rock in the dark, stalactites, crystals, and a torch-warmed glow around the wall at
# the right where the king waits. Muted and darker than every actor. The floor strip the crowd
# stands on is its own frame (the top 8 rows are its lit lip).
CAVE_W, CAVE_H, FLOOR_H = 560, 144, 40


def cave_back():
    rng = random.Random(61)
    img = Img(CAVE_W, CAVE_H)
    for y in range(CAVE_H):
        for x in range(CAVE_W):
            # deep navy at the vault, dark blue-grey lower down, dithered between
            t = y / CAVE_H + ((x * 3 + y * 5) % 4) * 0.03
            img.set(x, y, "1" if t < 0.35 else "n" if t < 0.75 else "5")
    # Far rock ledges: ridges of deep blue with lit tops.
    for base, amp, freq, col, top in ((70, 10, 0.021, "n", "D"), (98, 8, 0.034, "5", "d")):
        for x in range(CAVE_W):
            h = base + round(amp * math.sin(x * freq) + amp * 0.5 * math.sin(x * freq * 2.7 + 1))
            for y in range(h, CAVE_H):
                img.set(x, y, col)
            if x % 2 == 0 or top != "D":
                img.set(x, h, top)
    # Rock grain.
    for _ in range(900):
        x, y = rng.randrange(CAVE_W), rng.randrange(CAVE_H)
        if img.get(x, y) in ("n", "5"):
            img.set(x, y, "1" if rng.random() < 0.6 else "d")
    # The warm glow of the throne at the right (around scene x 464).
    for y in range(30, CAVE_H):
        for x in range(380, CAVE_W):
            d = math.hypot((x - 464) / 1.4, y - 100)
            ring = d < 40 or (d < 52 and (x + y) % 2 == 0) or (d < 62 and (x + 2 * y) % 4 == 0)
            if ring and img.get(x, y) in ("n", "5", "1"):
                img.set(x, y, "2" if d < 40 else "4")
    # Stalactites hanging from the vault, long and short.
    for k in range(19):
        x = 10 + k * 30 + (k * 7) % 13
        ln = 10 + (k * 13) % 22
        img.poly([(x - 6, 0), (x + 6, 0), (x, ln)], "S")
        img.line(x - 3, 1, x - 1, ln - 6, "l")
        img.line(x + 3, 1, x + 1, ln - 4, "5")
    img.rect(0, 0, CAVE_W, 3, "S")
    img.rect(0, 3, CAVE_W, 1, "5")
    # Pale crystals in the far rock.
    for x, y, c in ((46, 84, "B"), (150, 92, "C"), (238, 80, "B"), (322, 96, "C"), (520, 86, "B")):
        img.poly([(x - 3, y + 7), (x, y - 5), (x + 3, y + 7)], "D")
        img.line(x, y - 4, x, y + 6, c)
    # Torches either side of the throne wall.
    for x in (400, 528):
        img.rect(x, 56, 3, 14, "4")
        img.disc(x + 1, 52, 3, "9")
        img.disc(x + 1, 52, 1.5, "y")
    return img


def cave_floor():
    img = Img(CAVE_W, FLOOR_H, "5")
    for y in range(FLOOR_H):
        for x in range(CAVE_W):
            if (x * 7 + y * 3) % 11 == 0:
                img.set(x, y, "d")
            elif (x + y * 5) % 13 == 0:
                img.set(x, y, "1")
    for x in range(CAVE_W):  # the lit lip, bumpy
        h = 2 + round(1.5 * math.sin(x * 0.11) + math.sin(x * 0.37))
        for y in range(0, h):
            img.set(x, y, "S")
        img.set(x, h, "d")
        img.set(x, 0, "l" if x % 5 else "S")
    for k in range(28):  # pebbles and cracks
        x = (k * 41 + 9) % CAVE_W
        y = 12 + (k * 17) % 24
        img.rect(x, y, 3, 2, "S")
        img.set(x, y, "l")
    return img


def draw_cave():
    s = Sheet(CAVE_W, CAVE_H, columns=1)
    s.add("KS17Cave_Back", cave_back())
    s.write(out("Bosses", "KS17Cave"))
    f = Sheet(CAVE_W, FLOOR_H, columns=1)
    f.add("KS17Cave_Floor", cave_floor())
    f.write(out("Bosses", "KS17CaveFloor"))


if __name__ == "__main__":
    draw_ks17()
    draw_parts()
    draw_wall()
    draw_shot()
    draw_fossil()
    draw_bar()
    draw_worshippers()
    draw_cave()
