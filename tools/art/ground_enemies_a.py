"""Ground enemies: Mummy, Hothead, HotheadRed, Shelly, Aggro and Adamant.

Run: python3 tools/art/ground_enemies_a.py  (redraws their sheets in assets/sprites/enemies/)

Actors face right; the game mirrors them. Each body is about its 16x16 collider (the Shelly's is
20x20), centred in its cell unless a sheet's pivot says otherwise; light from the upper left.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, Sheet, sprites_dir  # noqa: E402
from pixel import shade as light_from_upper_left  # noqa: E402

OUT = os.path.join(sprites_dir(), "enemies")


def shade(img, cx, cy, rx, ry, body, dark, light, cut=0.6, glint=0.55):
    return light_from_upper_left(img, cx, cy, rx, ry, body, dark, light, cut, glint)


def spin_frames(img, n):
    """A body tumbling: quarter turns of a square image."""
    out, cur = [], img
    for _ in range(n):
        out.append(cur)
        cur = cur.rotate90()
    return out


def write_sheet(name, frames, w, h, pivot=(0.5, 0.5)):
    """One enemy's frames (a name -> image dict, in order) as assets/sprites/enemies/<name>."""
    s = Sheet(w, h, columns=6, pivot=pivot)
    for n, img in frames.items():
        s.add(n, img)
    s.write(os.path.join(OUT, name))


# ---------------------------------------------------------------- Mummy
# A bandaged cave walker: tan wrappings banded with darker gaps, one ember eye, arms held out in
# front. Cell 20x20, the collider in its middle (rows 2..17), feet on row 17.

MW = 20


def mummy_body(step=0, arms=0, bob=0, eye="open", lean=0):
    img = Img(MW, MW)
    cx, cy = 9.5 + lean, 9.5 + bob
    # Torso and head: a rounded column.
    img.ellipse(cx, cy - 3.5, 4.2, 3.8, "6")
    img.rect(int(cx - 4), int(cy - 2), 8, 8, "6")
    # Legs.
    for i, off in enumerate((-3, 1)):
        lift = step if i == 0 else -step
        lift = max(lift, 0)
        img.rect(int(cx + off), int(cy + 5 - lift), 3, 3, "6")
    shade(img, cx, cy, 5.5, 7.5, "6", "5", "f", 0.62, 0.5)
    # Bandage gaps: slanted dark bands.
    for y in range(img.h):
        for x in range(img.w):
            if img.get(x, y) in ("6", "f") and (y + (x + 1) // 4) % 3 == 0:
                img.set(x, y, "b")
    # Arms reaching forward.
    ay = int(cy - 1 + arms)
    img.rect(int(cx + 3), ay, 6, 2, "6")
    img.set(int(cx + 8), ay, "f")
    img.set(int(cx + 5), ay + 1, "b")
    # A trailing strip of wrapping behind.
    img.line(cx - 4, cy - 4, cx - 7, cy - 1 + step, "6")
    # The eye: an ember in a dark socket.
    ex, ey = int(cx + 1), int(cy - 5)
    img.rect(ex, ey, 3, 2, "5")
    if eye == "open":
        img.set(ex + 1, ey, "o")
        img.set(ex + 2, ey, "y")
    elif eye == "glow":
        img.set(ex + 1, ey, "y")
        img.set(ex + 2, ey, "7")
        img.set(ex + 2, ey + 1, "o")
    elif eye == "x":
        img.set(ex, ey, "k")
        img.set(ex + 1, ey + 1, "k")
        img.set(ex + 2, ey, "k")
    return img


def mummy_frames():
    f = {}
    fin = lambda i: i.outline("k")
    f["Mummy_Walk_0"] = fin(mummy_body(step=1, arms=0))
    f["Mummy_Walk_1"] = fin(mummy_body(step=0, arms=1, bob=-1))
    f["Mummy_Walk_2"] = fin(mummy_body(step=-1, arms=0))
    f["Mummy_Walk_3"] = fin(mummy_body(step=0, arms=1, bob=-1))
    f["Mummy_Charge_0"] = fin(mummy_body(arms=-1, eye="glow", lean=-1))
    c1 = mummy_body(arms=-2, eye="glow", lean=-1)
    c1.set(17, 6, "y")
    c1.set(18, 5, "o")
    f["Mummy_Charge_1"] = fin(c1)
    s0 = mummy_body(arms=0, eye="glow", lean=1)
    s0.set(18, 8, "y")
    s0.set(19, 8, "o")
    f["Mummy_Fire_0"] = fin(s0)
    f["Mummy_Fire_1"] = fin(mummy_body(arms=1, lean=0))
    f["Mummy_Fire_2"] = fin(mummy_body(arms=0))
    t = mummy_body(arms=2, lean=-1)
    f["Mummy_Turn_0"] = fin(t.flip_h().shifted(-1, 0))
    # Falling: arms flung up.
    fa = mummy_body(arms=-4, bob=-1)
    f["Mummy_Fall_0"] = fin(fa)
    f["Mummy_Fall_1"] = fin(mummy_body(arms=-3, step=1, bob=-1))
    # Dying: the spin, then the bare dark body the wrappings leave.
    for i, im in enumerate(spin_frames(mummy_body(eye="x"), 4)):
        f["Mummy_Die_%d" % i] = fin(im)
    return f


def wrapping(v):
    img = Img(8, 8)
    pts = [(0, 5), (3, 2 + v), (7, 3)] if v == 0 else [(0, 2), (4, 5), (7, 1)]
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        img.line(ax, ay, bx, by, "6")
        img.line(ax, ay + 1, bx, by + 1, "f")
    return img.outline("5")


def draw_mummy():
    write_sheet("Mummy", mummy_frames(), MW, MW)
    w = Sheet(8, 8)
    w.add("Mummy_Wrap_0", wrapping(0))
    w.add("Mummy_Wrap_1", wrapping(1))
    w.write(os.path.join(OUT, "MummyWrap"))


# ---------------------------------------------------------------- Hotheads
# Walking coals. Cold they are a dull charcoal lump with dim cracks (safe to hit); burning, a
# crown of flame and a glowing body say "do not touch". Cell 20x26: the 16x16 body at the bottom
# (rows 8..23, feet on 23), the flames above it.

HW, HH = 20, 26
HOT_PIVOT = (0.5, 10 / 26.0)  # the collider's centre, from the bottom


def hothead_body(body, dark, light, crack, step=0, squash=0, eyes="open", shake=0):
    img = Img(HW, HH)
    cx, cy = 9.5 + shake, 16.5 + squash * 0.5
    rx, ry = 6.5 + squash * 0.5, 6.2 - squash * 0.5
    img.ellipse(cx, cy, rx, ry, body)
    shade(img, cx, cy, rx, ry, body, dark, light)
    # Cracks that glow with what burns inside.
    for (ax, ay, bx, by) in ((cx - 3, cy + 1, cx - 1, cy + 3), (cx + 2, cy - 3, cx + 4, cy - 1), (cx - 1, cy - 4, cx, cy - 2)):
        img.line(ax, ay, bx, by, crack)
    # Stubby feet.
    for off, lift in ((-4, max(step, 0)), (1, max(-step, 0))):
        img.rect(int(cx + off), 22 - lift, 3, 2, dark)
    ex, ey = int(cx + 1), int(cy - 2)
    if eyes == "open":
        img.rect(ex, ey, 2, 2, "w")
        img.set(ex + 1, ey + 1, "k")
        img.rect(ex + 3, ey, 1, 2, "w")
    elif eyes == "angry":
        img.rect(ex, ey, 2, 2, "y")
        img.rect(ex + 3, ey, 1, 2, "y")
        img.line(ex - 1, ey - 1, ex + 3, ey - 1, "k")
    elif eyes == "x":
        img.set(ex, ey, "k")
        img.set(ex + 1, ey + 1, "k")
        img.set(ex + 1, ey, "k")
        img.set(ex, ey + 1, "k")
    return img


def flames(img, phase, size, outer="9", mid="o", core="y"):
    """A crown of flame licking up from the top of the body."""
    top = 10
    for k, (dx, h) in enumerate(((-4, 5), (-1, 8), (2, 6), (5, 4))):
        h = max(2, int(h * size + (1 if (k + phase) % 2 else -1)))
        x = 9 + dx
        img.poly([(x - 1.5, top + 2), (x + 0.5 + (phase % 2) * 0.5, top + 2 - h), (x + 2.5, top + 2)], outer)
        if h > 3:
            img.poly([(x - 0.5, top + 2), (x + 0.5, top + 3 - h), (x + 1.5, top + 2)], mid)
        img.set(x + 0.5, top + 1, core)
    return img


def smoke(img, phase):
    for i, (x, y) in enumerate(((8, 7), (11, 4), (9, 1))):
        img.set(x + (phase + i) % 2, y, "d")
        img.set(x + 1, y - 1, "l" if i == 0 else "d")
    return img


def hothead_frames(name, body, dark, light, hot, hot_dark, hot_light):
    f = {}
    fin = lambda i: i.outline("k")
    cold = lambda **k: hothead_body(body, dark, light, "4", **k)
    burning = lambda **k: hothead_body(hot, hot_dark, hot_light, "y", **k)
    for i, st in enumerate((1, 0, -1, 0)):
        f[name + "_Walk_%d" % i] = fin(cold(step=st))
    f[name + "_Shake_0"] = fin(hothead_body(body, dark, light, "o", shake=-1, squash=1, eyes="angry"))
    f[name + "_Shake_1"] = fin(hothead_body(body, dark, light, "9", shake=1, squash=1, eyes="angry"))
    for i, st in enumerate((1, 0, -1, 0)):
        f[name + "_Ignite_%d" % i] = fin(flames(burning(step=st, eyes="angry"), i, 1.0))
    for i, st in enumerate((1, 0, -1, 0)):
        f[name + "_BurnOut_%d" % i] = fin(smoke(cold(step=st), i))
    d = cold(eyes="x").flip_v().shifted(0, 12)
    f[name + "_Die_0"] = fin(d)
    return f


def draw_hotheads():
    for name, cols in (
        ("Hothead", ("d", "5", "S", "r", "8", "o")),
        ("HotheadRed", ("m", "2", "p", "r", "8", "P")),
    ):
        write_sheet(name, hothead_frames(name, *cols), HW, HH, HOT_PIVOT)


# ---------------------------------------------------------------- Shelly
# A crawler under a heavy blue shell ringed with warm spikes on top (the side that hurts), a
# pale face and little legs below. Flipped, the soft pink belly is up: that is where it can be
# hurt. Cell 24x24, the 20x20 collider in its middle (rows 2..21, feet on 21).

SW = 24


def shelly_body(step=0, mouth="shut", lean=0, bob=0):
    img = Img(SW, SW)
    cx, cy = 11.5 + lean, 12.5 + bob
    # Legs under the shell.
    for i, off in enumerate((-6, -2, 3, 6)):
        lift = (step if i % 2 == 0 else -step)
        img.rect(int(cx + off), 19 - max(lift, 0), 2, 3, "f")
    # The face in front, under the shell's lip.
    img.ellipse(cx + 6, cy + 3, 3.5, 3.2, "f")
    shade(img, cx + 6, cy + 3, 3.5, 3.2, "f", "6", None)
    # The shell dome.
    img.ellipse(cx, cy + 1, 9.0, 6.5, "B")
    img.rect(int(cx - 9), int(cy + 2), 18, 4, ".")
    img.ellipse(cx, cy + 1, 9.0, 6.5, "B")
    for y in range(img.h):
        for x in range(img.w):
            if y > cy + 4 and img.get(x, y) == "B":
                img.set(x, y, ".")
    shade(img, cx, cy, 9, 6.5, "B", "D", "C", 0.45, 0.55)
    # Rim of the shell.
    img.rect(int(cx - 9), int(cy + 4), 19, 1, "D")
    # Warm spikes along the top.
    for dx in (-6, -2, 2, 6):
        x = cx + dx
        y = cy + 1 - math.sqrt(max(0.0, 1 - (dx / 9.0) ** 2)) * 6.5
        img.poly([(x - 1.5, y + 1.5), (x + 0.5, y - 2.5), (x + 1.5, y + 1.5)], "9")
        img.set(x + 0.5, y - 1, "o")
    # Eye and mouth.
    ex, ey = int(cx + 7), int(cy + 1)
    img.set(ex, ey, "k")
    img.set(ex + 1, ey, "k")
    if mouth == "open":
        img.rect(ex, ey + 3, 3, 2, "8")
        img.set(ex + 2, ey + 3, "o")
    elif mouth == "charge":
        img.rect(ex, ey + 3, 2, 1, "8")
        img.set(ex + 2, ey + 3, "y")
    else:
        img.rect(ex, ey + 3, 2, 1, "5")
    return img


def shelly_flipped(kick=0):
    """On its back: the shell below, the pink belly and kicking legs up."""
    img = Img(SW, SW)
    cx, cy = 11.5, 14.5
    img.ellipse(cx, cy + 2, 9.0, 5.5, "B")
    for y in range(img.h):
        for x in range(img.w):
            if y < cy + 1 and img.get(x, y) == "B":
                img.set(x, y, ".")
    shade(img, cx, cy, 9, 5.5, "B", "D", "C", 0.5, 0.9)
    img.ellipse(cx, cy, 8.0, 2.5, "p")
    img.rect(int(cx - 7), int(cy), 15, 1, "p")
    shade(img, cx, cy, 8, 2.5, "p", "8", None, 0.8)
    for i, off in enumerate((-6, -2, 3, 6)):
        h = 3 + ((kick + i) % 2)
        img.rect(int(cx + off), int(cy - 1 - h), 2, h, "f")
    img.set(int(cx + 8), int(cy + 1), "k")
    return img


def shelly_frames():
    f = {}
    fin = lambda i: i.outline("k")
    for i, st in enumerate((1, 0, -1, 0)):
        f["Shelly_Walk_%d" % i] = fin(shelly_body(step=st, bob=-abs(st) + 1))
    f["Shelly_Turn_0"] = fin(shelly_body().flip_h().shifted(1, 0))
    f["Shelly_Prefire_0"] = fin(shelly_body(mouth="charge", lean=-1))
    f["Shelly_Prefire_1"] = fin(shelly_body(mouth="charge", lean=-1, bob=1))
    f["Shelly_Fire_0"] = fin(shelly_body(mouth="open", lean=1))
    f["Shelly_Fire_1"] = fin(shelly_body(mouth="open"))
    base = shelly_body()
    f["Shelly_Flip_0"] = fin(base.rotate90())
    f["Shelly_Flip_1"] = fin(shelly_flipped(0))
    f["Shelly_Stuck_0"] = fin(shelly_flipped(0))
    f["Shelly_Stuck_1"] = fin(shelly_flipped(1))
    f["Shelly_Unflip_0"] = fin(base.rotate90().rotate90().rotate90())
    f["Shelly_Unflip_1"] = fin(shelly_body(bob=-1))
    d = shelly_flipped(0)
    d.rect(18, 15, 2, 1, "k")
    f["Shelly_Die_0"] = fin(d)
    return f


def draw_shelly():
    write_sheet("Shelly", shelly_frames(), SW, SW)


# ---------------------------------------------------------------- Aggro
# A squat horned brute in hot salmon and orange, every part of it saying "keep off": horns and
# a snarl in front. On its back it shows a dark belly and waving legs. Cell 22x20, the 16x16
# collider in its middle (rows 2..17), feet on row 17.

AW, AH = 22, 20


def aggro_body(step=0, lean=0, bob=0, face="snarl", horns_up=0):
    img = Img(AW, AH)
    cx, cy = 10.5 + lean, 10.5 + bob
    img.ellipse(cx, cy, 7.5, 5.8, "P")
    # Head forward, low.
    img.ellipse(cx + 5, cy + 0.5, 3.8, 3.6, "P")
    shade(img, cx, cy, 8.5, 6, "P", "8", "f", 0.55, 0.6)
    # Four stumpy legs.
    for i, off in enumerate((-6, -3, 2, 5)):
        lift = step if i % 2 == 0 else -step
        img.rect(int(cx + off), 15 - max(lift, 0), 2, 3, "8")
    # Horns: pale, curving up and forward.
    hx, hy = int(cx + 4), int(cy - 3)
    img.line(hx, hy, hx + 2, hy - 3 - horns_up, "l")
    img.set(hx + 3, hy - 4 - horns_up, "w")
    img.line(hx - 2, hy, hx - 2, hy - 2 - horns_up, "l")
    # A bristling ridge on the back.
    for dx in (-5, -3, -1):
        img.set(int(cx + dx), int(cy - 6), "9")
    ex, ey = int(cx + 6), int(cy - 1)
    if face == "snarl":
        img.set(ex, ey, "y")
        img.set(ex + 1, ey, "k")
        img.rect(ex - 1, ey + 3, 4, 1, "k")
        img.set(ex, ey + 3, "w")
        img.set(ex + 2, ey + 3, "w")
    elif face == "rage":
        img.rect(ex, ey, 2, 1, "r")
        img.line(ex - 1, ey - 1, ex + 2, ey, "k")
        img.rect(ex - 1, ey + 2, 4, 2, "k")
        img.set(ex, ey + 2, "w")
        img.set(ex + 2, ey + 3, "w")
    return img


def aggro_back(kick=0, dizzy=0):
    img = Img(AW, AH)
    cx, cy = 10.5, 12.5
    img.ellipse(cx, cy, 7.5, 4.5, "P")
    img.ellipse(cx, cy - 1, 5.5, 2.5, "6")
    shade(img, cx, cy, 8, 5, "P", "8", None, 0.7)
    for i, off in enumerate((-6, -3, 2, 5)):
        h = 3 + ((kick + i) % 2)
        img.rect(int(cx + off), int(cy - 3 - h), 2, h, "8")
    img.line(cx + 6, cy + 2, cx + 9, cy + 4, "l")
    if dizzy:
        for (x, y) in ((cx + 4, cy - 8), (cx + 7, cy - 9), (cx + 9, cy - 7)):
            img.set(x, y, "y")
    return img


def aggro_frames():
    f = {}
    fin = lambda i: i.outline("k")
    for i, (st, bob) in enumerate(((1, 0), (0, -1), (-1, 0), (0, -1))):
        f["Aggro_Run_%d" % i] = fin(aggro_body(step=st, bob=bob, lean=0.5))
    f["Aggro_Turn_0"] = fin(aggro_body(lean=-1).flip_h().shifted(-1, 0))
    f["Aggro_Rage_0"] = fin(aggro_body(face="rage", lean=-1, horns_up=1))
    f["Aggro_Rage_1"] = fin(aggro_body(face="rage", lean=-1, bob=1))
    c = aggro_body(face="rage", lean=1.5)
    for y in (8, 11, 14):
        c.set(1, y, "l")
        c.set(2, y, "l")
    f["Aggro_Charge_0"] = fin(c)
    f["Aggro_PostAttack_0"] = fin(aggro_body(step=1, bob=-1))
    f["Aggro_Flip_0"] = fin(aggro_body(face="rage").flip_v().shifted(0, 1))
    f["Aggro_Flip_1"] = fin(aggro_back(1, 1))
    f["Aggro_Stuck_0"] = fin(aggro_back(0, 1))
    f["Aggro_Stuck_1"] = fin(aggro_back(1, 0))
    f["Aggro_FlipBack_0"] = fin(aggro_body(bob=-2, step=1))
    d = aggro_back(0, 0)
    d.set(16, 14, "k")
    f["Aggro_Die_0"] = fin(d)
    return f


def draw_aggro():
    write_sheet("Aggro", aggro_frames(), AW, AH)


# ---------------------------------------------------------------- Adamant
# An armoured walker: a round steel helm and body, a visor slit with a cold blue eye, riveted
# plates. Everything about it says "solid": no warm colour but its shot's glow. Cell 20x20, the
# collider in its middle, feet on row 17.

DW = 20


def adamant_body(step=0, bob=0, lean=0, eye="open", glow=0, arms=0):
    img = Img(DW, DW)
    cx, cy = 9.5 + lean, 9.5 + bob
    img.ellipse(cx, cy - 2.5, 5.5, 5.0, "S")
    img.rect(int(cx - 5), int(cy), 11, 5, "S")
    for i, off in enumerate((-4, 1)):
        lift = max(step if i == 0 else -step, 0)
        img.rect(int(cx + off), int(cy + 5 - lift), 4, 3, "d")
    shade(img, cx, cy, 6.5, 7.5, "S", "d", "l", 0.6, 0.5)
    # Plate seams and rivets.
    img.rect(int(cx - 5), int(cy + 1), 11, 1, "d")
    for rx in (-3, 0, 3):
        img.set(int(cx + rx), int(cy + 3), "l")
    # Visor.
    vx, vy = int(cx - 1), int(cy - 4)
    img.rect(vx, vy, 6, 2, "1")
    if eye == "open":
        img.set(vx + 4, vy, "B")
        img.set(vx + 4, vy + 1, "C")
    elif eye == "glow":
        img.set(vx + 3, vy, "B")
        img.set(vx + 4, vy, "C")
        img.set(vx + 4, vy + 1, "C")
    elif eye == "shut":
        img.rect(vx + 3, vy + 1, 2, 1, "D")
    # A stubby arm-cannon in front.
    ay = int(cy + 1 + arms)
    img.rect(int(cx + 5), ay, 3, 3, "d")
    img.set(int(cx + 7), ay + 1, "1")
    if glow:
        img.set(int(cx + 8), ay + 1, "y")
        if glow > 1:
            img.set(int(cx + 9), ay + 1, "o")
            img.set(int(cx + 8), ay, "o")
            img.set(int(cx + 8), ay + 2, "o")
    return img


def adamant_frames():
    f = {}
    fin = lambda i: i.outline("k")
    for i, (st, bob) in enumerate(((1, 0), (0, -1), (-1, 0), (0, -1))):
        f["Adamant_Walk_%d" % i] = fin(adamant_body(step=st, bob=bob))
    f["Adamant_Stuck_0"] = fin(adamant_body(eye="shut"))
    f["Adamant_Stuck_1"] = fin(adamant_body(eye="open"))
    f["Adamant_Turn_0"] = fin(adamant_body(lean=-1).flip_h().shifted(-1, 0))
    f["Adamant_Charge_0"] = fin(adamant_body(eye="glow", glow=1, lean=-1))
    f["Adamant_Charge_1"] = fin(adamant_body(eye="glow", glow=2, lean=-1))
    f["Adamant_Fire_0"] = fin(adamant_body(eye="glow", glow=2, lean=1))
    f["Adamant_Fire_1"] = fin(adamant_body(lean=0))
    f["Adamant_Knockback_0"] = fin(adamant_body(eye="shut", lean=-1, bob=-1))
    f["Adamant_Knockback_1"] = fin(adamant_body(eye="open", lean=-1))
    f["Adamant_Fall_0"] = fin(adamant_body(eye="shut", arms=-3, step=1))
    f["Adamant_Fall_1"] = fin(adamant_body(eye="shut", arms=-3, step=-1))
    f["Adamant_Scramble_0"] = fin(adamant_body(step=1, lean=1, arms=-1))
    f["Adamant_Scramble_1"] = fin(adamant_body(step=-1, lean=1, arms=-2))
    # Broken: the helm split, plates askew.
    d = adamant_body(eye="shut").flip_v().shifted(0, 2)
    d.line(7, 10, 11, 14, "k")
    f["Adamant_Die_0"] = fin(d)
    return f


def draw_adamant():
    write_sheet("Adamant", adamant_frames(), DW, DW)


if __name__ == "__main__":
    draw_mummy()
    draw_hotheads()
    draw_shelly()
    draw_aggro()
    draw_adamant()
