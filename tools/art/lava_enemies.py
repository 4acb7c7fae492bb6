"""Fire and lava enemies and the cave's rock dropper: the fire flask with its lobbed shot and the
fireball, the short fuse, the spiked walker and its spikes, the lava salamander with its fire
drop and lava splash, the rock dropper and the rock that holds a blue gem.

Run: python3 tools/art/lava_enemies.py  (redraws their sheets in assets/sprites/enemies/)

Actors face right; the game mirrors them. Cells are centred on the object (the pivot is the
cell's centre); each comment gives the collider and where the feet meet the floor. What burns
is hot and sharp (yellow cores, orange flames, red rims); the bodies keep one middle tone so a
damage flash reads as one shape.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, Sheet, shade, sprites_dir  # noqa: E402


def out(name):
    return os.path.join(sprites_dir(), "enemies", name)



def blob(img, cx, cy, rx, ry, body, dark, light, **kw):
    img.ellipse(cx, cy, rx, ry, body)
    return shade(img, cx, cy, rx, ry, body, dark, light, **kw)


def spike(img, x, y, dx, dy, length, c="o", tip="y", base="9", width=1.4):
    n = math.hypot(dx, dy)
    dx, dy = dx / n, dy / n
    px, py = -dy, dx
    img.poly([(x + px * width, y + py * width), (x + dx * length, y + dy * length), (x - px * width, y - py * width)], c)
    img.set(x, y, base)
    img.set(x + dx * (length - 1), y + dy * (length - 1), tip)


def flame(img, cx, cy, r, up=(0, -1), tail=1.6):
    """A flame blob: red rim, orange body, yellow core, drawn out against its flight."""
    ux, uy = up
    for y in range(img.h):
        for x in range(img.w):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            along = dx * ux + dy * uy  # ahead of the centre when positive
            side = -dx * uy + dy * ux
            stretch = 1.0 if along > 0 else tail
            d = math.hypot(along / stretch, side)
            if d <= r * 0.45:
                img.set(x, y, "7" if d <= r * 0.22 else "y")
            elif d <= r * 0.75:
                img.set(x, y, "o")
            elif d <= r:
                img.set(x, y, "9" if along > -r * 0.4 else "r")
    return img


def eye(img, x, y, look=1, shut=False, colour="w"):
    if shut:
        img.rect(x, y + 1, 2, 1, "k")
        return
    img.rect(x, y, 2, 2, colour)
    img.set(x + (1 if look > 0 else 0), y + 1, "k")


def done(img):
    return img.outline("k")


def draw(name, cell_w, cell_h, frames, columns=6):
    sheet = Sheet(cell_w, cell_h, columns=columns)
    for frame, img in frames.items():
        sheet.add(frame, img)
    sheet.write(out(name))


# ---------------------------------------------------------------- Fire flask
# A round-bellied glass flask of bubbling fire on two stubby legs, a cork in its neck.
# Cell 24x24; collider 12x22 (columns 6..17, rows 1..22); feet on row 23.
F = 24


def flask(bubbles=0, legs=0, cork=0, swell=0.0, look="open", tilt=0.0, cracks=False):
    img = Img(F, F)
    cx, cy = 11.5 + tilt, 15.0
    r = 6.0 + swell
    # Legs under the belly.
    for off, lift in ((-3, legs == 1), (2, legs == 2)):
        img.rect(int(cx + off), 21 - int(lift), 2, 2 - int(lift), "4")
        img.rect(int(cx + off) - (1 if off < 0 else 0), 22 - int(lift), 3, 1, "4")
    # The neck and cork.
    img.rect(int(cx) - 1, int(cy - r - 4), 3, 5, "S")
    img.rect(int(cx) - 1 + (1 if tilt > 0 else 0), int(cy - r - 6 - cork), 3, 2, "b")
    img.set(int(cx) - 1, int(cy - r - 6 - cork), "f")
    # The belly: fire liquid in a glass globe.
    img.disc(cx - 0.5, cy - 0.5, r, "9")
    shade(img, cx, cy, r, r, "9", "8", "o")
    # Liquid surface line and the glass above it.
    surface = int(cy - r * 0.35)
    for y in range(int(cy - r) - 1, surface):
        for x in range(F):
            if img.get(x, y) in ("9", "8", "o"):
                img.set(x, y, "S")
    for x in range(F):
        if img.get(x, surface) in ("9", "o", "8"):
            img.set(x, surface, "y")
    # Glass glint, upper left.
    img.set(int(cx - r * 0.55), int(cy - r * 0.55), "C")
    img.set(int(cx - r * 0.55) + 1, int(cy - r * 0.55) - 1, "C")
    # Bubbles rising in the liquid.
    for i, (bx, by) in enumerate(((-2, 3), (2, 1), (0, 4), (3, 3))):
        if (i + bubbles) % 2 == 0:
            img.set(int(cx + bx), int(cy + by - bubbles % 2), "7")
    # Eyes in the glass: two small white eyes looking ahead.
    ey = int(cy - r * 0.7) + 1
    if look == "open":
        eye(img, int(cx) + 1, ey, 1)
        eye(img, int(cx) + 4, ey, 1)
    elif look == "shock":
        img.rect(int(cx) + 1, ey - 1, 2, 3, "w")
        img.rect(int(cx) + 4, ey - 1, 2, 3, "w")
        img.set(int(cx) + 2, ey, "k")
        img.set(int(cx) + 5, ey, "k")
    else:  # squeezed shut, about to burst
        eye(img, int(cx) + 1, ey, shut=True)
        eye(img, int(cx) + 4, ey, shut=True)
    if cracks:
        img.line(cx - 3, cy - 2, cx - 1, cy + 1, "7")
        img.line(cx + 3, cy, cx + 5, cy + 2, "7")
    return img


def burst(size, w=F, h=F, cx=None, cy=None, centre_y=14):
    """A ring explosion: a fireball with flame tongues; size 0..2 grows then breaks up."""
    img = Img(w, h)
    cx = w / 2 if cx is None else cx
    cy = centre_y if cy is None else cy
    r = 4 + size * 3
    n = 8
    for i in range(n):
        a = i * 2 * math.pi / n + size * 0.3
        ux, uy = math.sin(a), -math.cos(a)
        flame(img, cx + ux * r * 0.8, cy + uy * r * 0.8, 2.5 + size * 0.5, (ux, uy), tail=1.2)
    if size < 2:
        flame(img, cx, cy, r * 0.9, (0, -1), tail=1.0)
    else:  # breaking up: a dark smoky middle
        img.disc(cx - 0.5, cy - 0.5, 2.5, "5")
    return img


def flask_frames():
    f = {}
    f["Frask_Walk_0"] = done(flask(bubbles=0, legs=1))
    f["Frask_Walk_1"] = done(flask(bubbles=1, legs=2))
    f["Frask_Fire_0"] = done(flask(bubbles=1, cork=1, swell=0.3))
    shot = flask(bubbles=0, cork=2)
    shot.disc(11, 2, 1.6, "o")
    shot.set(11, 2, "y")
    f["Frask_Fire_1"] = done(shot)
    f["Frask_Die_0"] = done(flask(look="shock", cork=1).rotate90())
    f["Frask_Die_1"] = done(flask(look="shock", tilt=-1.0, cork=1))
    f["Frask_Preexplode_0"] = done(flask(look="shut", swell=0.6, bubbles=0))
    f["Frask_Preexplode_1"] = done(flask(look="shut", swell=1.2, bubbles=1, cracks=True))
    f["Frask_Explode_0"] = done(burst(0, centre_y=14))
    f["Frask_Explode_1"] = done(burst(1, centre_y=13))
    f["Frask_Explode_2"] = done(burst(2, centre_y=12))
    return f


# ---------------------------------------------------------------- Flask shot
# A small corked phial of fire, tumbling. Cell 12x12; collider circle radius 4.
S = 12


def phial(turn=0):
    img = Img(S, S)
    img.disc(5.5, 6.5, 3.2, "9")
    shade(img, 6, 7, 3.2, 3.2, "9", "8", "o")
    img.set(5, 6, "y")
    img.set(4, 5, "C")
    neck = [(6, 2), (7, 2)] if turn == 0 else [(9, 4), (9, 5)]
    for x, y in neck:
        img.set(x, y, "S")
    cork = (6, 1) if turn == 0 else (10, 4)
    img.rect(cork[0], cork[1], 2 if turn == 0 else 1, 1 if turn == 0 else 2, "b")
    return img


def flask_shot_frames():
    f = {}
    f["ProjectileFrask_Fire_0"] = done(phial(0))
    f["ProjectileFrask_Fire_1"] = done(phial(1))
    squash = Img(S, S)
    squash.ellipse(5.5, 8, 4.0, 2.4, "9")
    shade(squash, 6, 8, 4.0, 2.4, "9", "8", "o")
    squash.set(5, 8, "y")
    squash.rect(5, 4, 2, 1, "S")
    squash.rect(5, 3, 2, 1, "b")
    f["ProjectileFrask_Bounce_0"] = done(squash)
    splat = flame(Img(S, S), 6, 7, 3.6, (0, -1))
    for x, y in ((1, 3), (10, 2), (0, 9), (11, 8)):
        splat.set(x, y, "S")
    f["ProjectileFrask_Burnout_0"] = done(splat)
    shards = Img(S, S)
    for x, y, c in ((2, 5, "S"), (9, 4, "S"), (4, 9, "9"), (8, 9, "o"), (1, 10, "9"), (10, 10, "r")):
        shards.set(x, y, c)
    f["ProjectileFrask_Burnout_1"] = shards.outline("8")
    return f


# ---------------------------------------------------------------- Fireball
# Drawn flying up (frame 0) and turned a further 22.5 degrees counter-clockwise per frame; the
# game turns the cell in quarter turns for the rest. Cell 12x12; collider circle radius 4.
B = 12


def fireball(angle_deg, r=4.2):
    img = Img(B, B)
    a = math.radians(angle_deg)
    up = (-math.sin(a), -math.cos(a))  # screen y grows down
    return flame(img, 6, 6, r, up, tail=1.9)


def fireball_frames():
    f = {}
    f["ProjectileFireball_Start_0"] = fireball(0, 2.2).outline("8")
    f["ProjectileFireball_Start_1"] = fireball(0, 3.2).outline("8")
    for n in range(4):
        f["ProjectileFireball_Travel%d_0" % n] = fireball(n * 22.5).outline("8")
        f["ProjectileFireball_Travel%d_1" % n] = fireball(n * 22.5, 3.8).outline("8")
    puff = Img(B, B)
    puff.disc(5.5, 5.5, 3.5, "d")
    puff.disc(4.5, 4.5, 1.5, "S")
    puff.set(7, 7, "o")
    f["ProjectileFireball_Burnout_0"] = done(flame(puff.copy(), 6, 6, 2.5, (0, -1)))
    f["ProjectileFireball_Burnout_1"] = puff.outline("5")
    return f


# ---------------------------------------------------------------- Short fuse
# A round iron bomb on little orange feet, its fuse lit on top. Cell 24x24; collider 16x22
# (columns 4..19, rows 1..22); the object stands 11 above the floor, so the feet are on row 22.


def bomb(legs=0, lid=0.0, spark=0, hot=False, turn=False):
    img = Img(F, F)
    cx, cy = 11.5, 14.0
    for off, lift in ((-4, legs == 1), (2, legs == 2)):
        img.rect(int(cx + off), 21 - int(lift), 3, 1, "9")
        img.set(int(cx + off) + 1, 20 - int(lift), "4")
    blob(img, cx, cy, 7.0, 6.6, "d", "5", "S", cut=0.6, glint=0.5)
    img.set(int(cx) - 4, int(cy) - 4, "l")
    # The cap and fuse.
    img.rect(int(cx) - 2, int(cy) - 8, 5, 2, "S")
    img.line(cx + 1, cy - 9, cx + 3, cy - 12, "b")
    sx, sy = int(cx + 3), int(cy - 13)
    if spark >= 0:
        img.set(sx, sy, "y")
        pts = ((1, 0), (-1, 0), (0, -1), (1, -1)) if spark % 2 == 0 else ((1, 1), (-1, -1), (1, -1), (-1, 1))
        for dx, dy in pts:
            img.set(sx + dx, sy + dy, "o" if spark < 2 else "r")
    # Eyes: wide open walking, narrowing as it closes up, red when about to burst.
    ex, ey = (int(cx) - 1, int(cy) - 2) if turn else (int(cx) + 1, int(cy) - 2)
    colour = "r" if hot else "w"
    for i in (0, 3):
        if lid >= 1:
            img.rect(ex + i, ey + 1, 2, 1, "k")
        else:
            img.rect(ex + i, ey, 2, 2, colour)
            img.set(ex + i + (0 if turn else 1), ey + 1, "k")
            if lid > 0:
                img.rect(ex + i, ey, 2, 1, "5")
    if hot:
        img.set(int(cx) - 3, int(cy) + 2, "r")
        img.set(int(cx) + 4, int(cy) + 3, "r")
    return img


def fuse_frames():
    f = {}
    f["ShortFuse_Walk_0"] = done(bomb(legs=1, spark=0))
    f["ShortFuse_Walk_1"] = done(bomb(legs=2, spark=1))
    f["ShortFuse_Turn_0"] = done(bomb(turn=True, spark=0))
    f["ShortFuse_Close_0"] = done(bomb(lid=0.5, spark=2))
    f["ShortFuse_Close_1"] = done(bomb(lid=0.5, spark=3))
    f["ShortFuse_VeryClose_0"] = done(bomb(lid=1, spark=2, hot=True))
    f["ShortFuse_VeryClose_1"] = done(bomb(lid=0, spark=3, hot=True))
    hit = bomb(spark=1).rotate90()
    f["ShortFuse_GetHit_0"] = done(hit)
    f["ShortFuse_GetHit_1"] = done(hit.rotate90())
    f["ShortFuse_Explode_0"] = done(burst(0, centre_y=13))
    f["ShortFuse_Explode_1"] = done(burst(1, centre_y=12))
    f["ShortFuse_Explode_2"] = done(burst(2, centre_y=11))
    f["ShortFuse_Die_0"] = done(bomb(lid=1, spark=-1).flip_v())
    return f


# ---------------------------------------------------------------- Spiked walker
# A squat purple beetle with five hot spikes fanned over its back (left, up-left, up, up-right,
# right), the ones it shoots; bare, its soft pink back shows. Cell 24x24; collider 16x16
# (columns 4..19, rows 4..19); the feet are on row 20.


def spikebug(spikes=1.0, legs=0, bare=False, look="open", bristle=0):
    img = Img(F, F)
    cx, cy = 11.5, 15.0
    if spikes > 0:
        length = 4.5 * spikes + bristle
        for ang in (-90, -45, 0, 45, 90):
            t = math.radians(ang)
            ux, uy = math.sin(t), -math.cos(t)
            bx, by = cx + ux * 6.0, cy - 1 + uy * 4.8
            spike(img, bx, by, ux, uy, length, c="o", tip="y", base="9", width=1.5)
    for i, x in enumerate((-5, -1, 3, 6)):
        lift = (i + legs) % 2
        img.line(cx + x, cy + 3, cx + x - 1 + lift, cy + 5 - lift, "2")
    blob(img, cx, cy, 7.0, 4.8, "v", "2", "C", cut=0.6, glint=0.6)
    if bare:
        for y in range(img.h):
            for x in range(img.w):
                if img.get(x, y) in ("v", "C") and y < cy - 1:
                    img.set(x, y, "p")
        for x in (cx - 4, cx, cx + 4):
            img.set(x, cy - 4, "f")
    # Head in front with a yellow eye.
    img.ellipse(cx + 6.5, cy + 0.5, 2.6, 2.4, "v")
    img.set(int(cx + 6.5), int(cy + 2), "2")
    ex, ey = int(cx + 7), int(cy - 1)
    if look == "open":
        img.set(ex, ey, "y")
        img.set(ex + 1, ey, "k")
    else:
        img.set(ex, ey - 1, "k")
        img.set(ex + 1, ey, "k")
        img.set(ex, ey + 1, "k")
    img.set(ex + 2, ey + 2, "o")
    return img


def spikebug_frames():
    f = {}
    f["SpikeBug_Walk_0"] = done(spikebug(legs=0))
    f["SpikeBug_Walk_1"] = done(spikebug(legs=1))
    f["SpikeBug_PreAttack_0"] = done(spikebug(bristle=1))
    f["SpikeBug_PreAttack_1"] = done(spikebug(bristle=2))
    f["SpikeBug_PostAttack_0"] = done(spikebug(spikes=0, bare=True))
    f["SpikeBug_RegrowSpikes_0"] = done(spikebug(spikes=0.35, bare=True))
    f["SpikeBug_RegrowSpikes_1"] = done(spikebug(spikes=0.7))
    f["SpikeBug_Die_0"] = done(spikebug(spikes=0.5, look="x").flip_v())
    return f


# The spikes it shoots: one hot spike per direction. Cell 10x10; collider circle radius 3.
P = 10


def shot_spike(dx, dy):
    img = Img(P, P)
    n = math.hypot(dx, dy)
    ux, uy = dx / n, -dy / n
    spike(img, 5 - ux * 3.5, 5 - uy * 3.5, ux, uy, 7.5, c="o", tip="y", base="9", width=1.6)
    return img.outline("8")


def spike_frames():
    return {
        "ProjectileSpikeBug_Left": shot_spike(-1, 0),
        "ProjectileSpikeBug_UpLeft": shot_spike(-1, 1),
        "ProjectileSpikeBug_Up": shot_spike(0, 1),
        "ProjectileSpikeBug_UpRight": shot_spike(1, 1),
        "ProjectileSpikeBug_Right": shot_spike(1, 0),
    }


# ---------------------------------------------------------------- Lava salamander
# A red salamander with yellow spots that leaps up out of the lava, head first. Cell 24x24;
# collider 12x16 (columns 6..17, rows 4..19).


def salamander(curl=0.0, look="open", legs=0):
    img = Img(F, F)
    # The body as a chain of discs from the head (top) down to the tail, bending by curl.
    pts = []
    for i in range(10):
        t = i / 9
        x = 12 + math.sin(t * 3.0) * (2.0 + curl * 2) - curl * 2 * t
        y = 6 + t * 15
        pts.append((x, y, 3.0 - t * 2.0))
    # Legs first, splayed out with orange toes, so the body overlaps their roots.
    for (x, y, _), side in ((pts[2], 1), (pts[2], -1), (pts[6], 1), (pts[6], -1)):
        fx = x + side * (4.5 + (legs if side > 0 else -legs) * 0.5)
        fy = y + legs - 1
        img.line(x, y, fx, fy, "8")
        img.set(fx, fy, "9")
        img.set(fx + side, fy - 1, "9")
    for x, y, r in pts:
        img.disc(x - 0.5, y - 0.5, r, "r")
    # A broad head with two eyes on top.
    hx, hy = pts[0][0], pts[0][1] - 1
    img.ellipse(hx, hy, 3.6, 2.8, "r")
    shade(img, 12, 12, 5, 10, "r", "8", "P", cut=0.75, glint=0.9)
    # Yellow spots along the back.
    for x, y, r in pts[2:8:2]:
        img.set(x, y, "y")
    if look == "open":
        for ex in (hx - 2, hx + 2):
            img.set(ex, hy - 1, "y")
            img.set(ex, hy, "k")
    else:
        for ex in (hx - 2, hx + 2):
            img.set(ex, hy - 1, "k")
            img.set(ex, hy, "k")
    img.set(hx, hy + 2, "8")  # mouth
    return img


def salamander_frames():
    f = {}
    f["Salamander_Hide_0"] = done(salamander(curl=0.6, legs=0))
    f["Salamander_Hide_1"] = done(salamander(curl=0.3, legs=1))
    f["Salamander_Jump_0"] = done(salamander(curl=0.0, legs=1))
    f["Salamander_Jump_1"] = done(salamander(curl=-0.3, legs=2))
    f["Salamander_Die_0"] = done(salamander(curl=0.8, look="x").flip_v())
    return f


# The fire drop: a glob of lava with a short flame, flying up-left (mirrored for the right).
# Cell 10x10; collider circle radius 3.


def drop_frames():
    f = {}
    for n, (r, tail) in enumerate(((3.4, 1.8), (3.0, 2.1))):
        img = flame(Img(P, P), 5, 5, r, (-0.5, -0.87), tail=tail)
        f["ProjectileSalamander_%d" % n] = img.outline("8")
    smoke = Img(P, P)
    smoke.disc(4.5, 4.5, 2.6, "d")
    smoke.set(4, 4, "S")
    smoke.set(6, 6, "9")
    f["ProjectileSalamander_BurnOut_0"] = smoke.copy().outline("5")
    small = Img(P, P)
    small.disc(4.5, 3.5, 1.6, "d")
    f["ProjectileSalamander_BurnOut_1"] = small.outline("5")
    return f


# The lava splash at the surface: a crown of lava throwing drops. Cell 32x20, centred on the
# surface line (row 10 is the lava's top).
W, H = 32, 20


def splash(stage):
    img = Img(W, H)
    rise = (4, 8, 6, 3)[stage]
    spread = (4, 7, 10, 12)[stage]
    img.ellipse(15.5, 11.5, spread, 2.2, "9")
    for i, dx in enumerate((-spread, -spread // 2, 0, spread // 2, spread)):
        h = rise - abs(dx) * 0.3
        if h <= 0:
            continue
        top = 11 - h
        img.line(15.5 + dx * 0.6, 11, 15.5 + dx, top, "o")
        img.disc(15.5 + dx - 0.5, top - 0.5 - (stage >= 2) * 2, 1.2, "y" if i == 2 else "o")
    img.ellipse(15.5, 11.5, spread * 0.6, 1.2, "y")
    return img.outline("8")


def splash_frames():
    return {"SalamanderSplash_%d" % i: splash(i) for i in range(4)}


# ---------------------------------------------------------------- Rock dropper
# Where the cave's ceiling lets go: a crack under the ceiling tile with loose stones hanging from
# it, in the cave's cold greys. Cell 16x8, hung from the top of the cell.


def dropper():
    img = Img(16, 8)
    img.rect(1, 0, 14, 2, "n")
    img.poly([(2, 0), (14, 0), (11, 4), (8, 6), (5, 4)], "1")
    for x, y in ((4, 2), (8, 4), (11, 2)):
        img.disc(x - 0.5, y - 0.5, 1.4, "S")
        img.set(x - 1, y - 1, "l")
    img.line(3, 1, 6, 3, "d")
    img.line(13, 1, 10, 3, "d")
    return img


# The rock with the blue gem: a grey boulder with a blue gem set in its face, glinting. Cell
# 16x16; collider circle radius 7. It breaks in three steps, the gem showing free in the last.


def gem_rock(stage=0):
    img = Img(16, 16)
    whole = Img(16, 16)
    blob(whole, 7.5, 7.5, 7.0, 6.6, "S", "5", "l", cut=0.55, glint=0.6)
    whole.line(3, 10, 6, 12, "5")
    whole.line(11, 3, 12, 6, "5")
    if stage == 0:
        img.blit(whole, 0, 0)
    elif stage == 1:  # cracked through, about to fall apart
        img.blit(whole, 0, 0)
        img.line(7, 0, 8, 4, "5")
        img.line(8, 11, 7, 15, "5")
    else:  # two halves falling away from the gem
        for side in (-1, 1):
            half = Img(16, 16)
            for y in range(16):
                for x in range(16):
                    if (x - 7.5) * side > 0.5:
                        half.set(x, y, whole.get(x, y))
            img.blit(half, side, 2)
    # The gem: a cut blue stone with a white glint.
    gx, gy = 7.5, 7.0 - (stage == 2) * 2
    img.poly([(gx - 3, gy), (gx, gy - 3.2), (gx + 3, gy), (gx, gy + 3.4)], "B")
    img.poly([(gx - 3, gy), (gx, gy - 3.2), (gx, gy)], "C")
    img.set(int(gx) - 1, int(gy) - 1, "w")
    img.set(int(gx) + 1, int(gy) + 2, "D")
    return img.outline("k")


def rock_frames():
    return {
        "RockDropper_0": dropper().outline("k"),
        "RockWBlueGem_0": gem_rock(0),
        "RockWBlueGem_Break_0": gem_rock(1),
        "RockWBlueGem_Break_1": gem_rock(2),
    }


if __name__ == "__main__":
    draw("Frask", F, F, flask_frames())
    draw("ProjectileFrask", S, S, flask_shot_frames())
    draw("ProjectileFireball", B, B, fireball_frames(), columns=8)
    draw("ShortFuse", F, F, fuse_frames())
    draw("SpikeBug", F, F, spikebug_frames())
    draw("ProjectileSpikeBug", P, P, spike_frames())
    draw("Salamander", F, F, salamander_frames())
    draw("ProjectileSalamander", P, P, drop_frames())
    draw("SalamanderSplash", W, H, splash_frames(), columns=4)
    # The crack hangs under the ceiling tile the dropper sits in: the cell's lower half.
    sheet = Sheet(16, 16, columns=4)
    frames = rock_frames()
    crack = Img(16, 16).blit(frames.pop("RockDropper_0"), 0, 8)
    sheet.add("RockDropper_0", crack)
    for name, img in frames.items():
        sheet.add(name, img)
    sheet.write(out("RockDropper"))
