"""Creatures bound to the terrain: the Blobbite that crawls round tile blocks, the two urchins and
the tidal urchin's spine, the Craw that snaps up out of the ground, and the web, web shot and trap
bubble that hold the ball.

Run: python3 tools/art/terrain_creatures.py  (redraws their sheets in assets/sprites/enemies/ and
assets/sprites/projectiles/)

Actors face right where they have a side; the game mirrors them. The Blobbite is drawn clinging to
the surface below it (the game turns it to the wall or ceiling it crawls on). The Craw's cell is
16x24: at home only its lure shows above the ground, so the frames leave the buried part empty.
Light from the upper left.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, Sheet, sprites_dir  # noqa: E402

ENEMIES = os.path.join(sprites_dir(), "enemies")
SHOTS = os.path.join(sprites_dir(), "projectiles")


def write_sheet(folder, name, frames, w, h, columns=6):
    s = Sheet(w, h, columns=columns)
    for n, img in frames.items():
        s.add(n, img)
    s.write(os.path.join(folder, name))


def spike(img, x0, y0, x1, y1, body="o", tip="y"):
    """A thick warm spike from (x0, y0) to a bright point at (x1, y1)."""
    img.line(x0, y0, x1, y1, body)
    img.line(x0 + 1, y0, x1 + (1 if x1 < x0 else 0), y1, body)
    img.set(x1, y1, tip)


# ---------------------------------------------------------------- Blobbite
# A pink slime clinging to its surface with a gaping mouth on top that spits. Squashes as it
# crawls, lifts off for the hop round a corner.

def blobbite(squash=0, lift=0, dead=False):
    img = Img(16, 16)
    base = 15 - lift
    rx, ry = 6 + squash, 5 - squash
    cy = base - ry
    img.ellipse(7.5, cy, rx, ry, "V")
    img.ellipse(7.5, cy + 1, rx - 1, ry - 1, "p")
    img.ellipse(5.5, cy - 2, 2, 1.2, "f")  # shine, upper left
    # The mouth on top, where shots leave.
    top = int(round(cy - ry))
    img.rect(6, top + 1, 4, 2, "8" if not dead else "5")
    img.set(7, top + 1, "r")
    img.set(8, top + 1, "r")
    # Two eyes each side of the mouth.
    for ex in (4, 11):
        if dead:
            img.set(ex - 1, cy - 1, "k"), img.set(ex, cy, "k"), img.set(ex + 1, cy - 1, "k")
        else:
            img.rect(ex - 1, int(cy) - 1, 2, 2, "y")
            img.set(ex, int(cy), "k")
    return img.outline("k")


write_sheet(ENEMIES, "Blobbite", {
    "Blobbite_Crawl_0": blobbite(0),
    "Blobbite_Crawl_1": blobbite(1),
    "Blobbite_Hop_0": blobbite(-1, 2),
    "Blobbite_Hop_1": blobbite(0, 1),
    "Blobbite_Die_0": blobbite(1, 0, dead=True),
}, 16, 16)


# ---------------------------------------------------------------- Durrchin
# A round sea urchin with short spines all round and one long spike through it along a
# diagonal. The spike's ends glow yellow while it warns of the swing.

def urchin_body(img, cx, cy, r, dead=False):
    for a in range(0, 360, 45):
        t = math.radians(a + 22.5)
        img.line(cx, cy, cx + (r + 2) * math.cos(t), cy + (r + 2) * math.sin(t), "2")
    img.disc(cx, cy, r, "V")
    img.disc(cx - 0.5, cy - 0.5, r - 1.5, "v")
    img.set(int(cx) - 2, int(cy) - 2, "l")
    if dead:
        for dx in (-2, 2):
            img.set(int(cx) + dx - 1, int(cy) - 1, "k"), img.set(int(cx) + dx, int(cy), "k")
    else:
        img.rect(int(cx) - 3, int(cy) - 1, 2, 2, "k")
        img.rect(int(cx) + 2, int(cy) - 1, 2, 2, "k")


def durrchin(direction, warn=False, dead=False):
    """direction: 'L' spike from upper left to lower right, 'R' the other diagonal, 'V' upright."""
    img = Img(24, 24)
    body, tip = ("y", "w") if warn else ("9", "y")
    if not dead:
        if direction == "L":
            ends = [(2, 2), (21, 21)]
        elif direction == "R":
            ends = [(21, 2), (2, 21)]
        else:
            ends = [(11, 0), (11, 23)]
        for ex, ey in ends:
            spike(img, 11, 11, ex, ey, body, tip)
    urchin_body(img, 11.5, 11.5, 5, dead)
    return img.outline("k")


write_sheet(ENEMIES, "Durrchin", {
    "Durrchin_Left_0": durrchin("L"),
    "Durrchin_LeftWarn_0": durrchin("L", warn=True),
    "Durrchin_Right_0": durrchin("R"),
    "Durrchin_RightWarn_0": durrchin("R", warn=True),
    "Durrchin_Upright_0": durrchin("V"),
    "Durrchin_Die_0": durrchin("L", dead=True),
}, 24, 24)


# ---------------------------------------------------------------- DurrchinTidal
# Under water a ball of warm spines; high and dry it pulls them into a mauve shell.

def tidal(spines, dead=False):
    img = Img(16, 16)
    if spines > 0:
        for a in range(0, 360, 45):
            t = math.radians(a)
            r0, r1 = 3, 3 + spines
            img.line(7.5 + r0 * math.cos(t), 7.5 + r0 * math.sin(t), 7.5 + r1 * math.cos(t),
                     7.5 + r1 * math.sin(t), "9")
            img.set(round(7.5 + r1 * math.cos(t)), round(7.5 + r1 * math.sin(t)), "y")
    r = 4 if spines else 5
    img.disc(7.5, 7.5, r, "V")
    img.disc(7, 7, r - 1.5, "v")
    img.set(5, 5, "l")
    if dead:
        img.set(5, 8, "k"), img.set(6, 9, "k"), img.set(9, 8, "k"), img.set(10, 9, "k")
    elif spines == 0:
        img.rect(5, 8, 2, 1, "k"), img.rect(9, 8, 2, 1, "k")  # sleepy shut eyes
    else:
        img.rect(5, 7, 2, 2, "k"), img.rect(9, 7, 2, 2, "k")
    return img.outline("k")


write_sheet(ENEMIES, "DurrchinTidal", {
    "DurrchinTidal_Spikes_0": tidal(4),
    "DurrchinTidal_Half_0": tidal(2),
    "DurrchinTidal_Shell_0": tidal(0),
    "DurrchinTidal_Die_0": tidal(0, dead=True),
}, 16, 16)


# ---------------------------------------------------------------- ProjectileDurrchin
# A spine flying point first, in the eight directions of the ring.

def spine(dx, dy):
    img = Img(8, 8)
    cx, cy = 3.5, 3.5
    x0, y0 = cx - dx * 3, cy + dy * 3
    x1, y1 = cx + dx * 3, cy - dy * 3
    img.line(x0, y0, x1, y1, "9")
    img.set(round(x1), round(y1), "y")
    return img.outline("k")


def spine_burnout(step):
    img = Img(8, 8)
    for a in range(0, 360, 90):
        t = math.radians(a + 45 * step)
        img.set(round(3.5 + (1 + step) * math.cos(t)), round(3.5 + (1 + step) * math.sin(t)), "o" if step == 0 else "l")
    return img


# Up-left, up, up-right, right, down-right, down, down-left, left (y up).
DIRS = [(-1, 1), (0, 1), (1, 1), (1, 0), (1, -1), (0, -1), (-1, -1), (-1, 0)]
spines = {}
for i, (dx, dy) in enumerate(DIRS):
    n = math.hypot(dx, dy)
    spines["ProjectileDurrchin_%d" % i] = spine(dx / n, dy / n)
spines["ProjectileDurrchin_Burnout_0"] = spine_burnout(0)
spines["ProjectileDurrchin_Burnout_1"] = spine_burnout(1)
write_sheet(SHOTS, "ProjectileDurrchin", spines, 8, 8, columns=5)


# ---------------------------------------------------------------- Craw
# A bulb on a stalk pokes out of the ground, bright like a pickup. The jaws come up under it:
# a wide olive head with a row of teeth, an eye that opens after a miss.

def craw_head(img, top, eye=False, open_mouth=False, dead=False):
    img.ellipse(7.5, top + 6, 7, 6, "4")
    img.ellipse(7.5, top + 6, 6, 5, "b")
    img.ellipse(5, top + 3, 2.5, 1.5, "6")  # light from the upper left
    mouth = top + 8
    if open_mouth:
        img.rect(2, mouth - 1, 12, 4, "8")
        img.rect(3, mouth, 10, 2, "2")
        for x in range(3, 13, 2):
            img.set(x, mouth - 1, "w"), img.set(x, mouth + 2, "w")
    else:
        img.line(2, mouth, 13, mouth, "2")
        for x in range(3, 13, 2):
            img.set(x, mouth - 1, "w"), img.set(x + 1, mouth + 1, "w")
    if dead:
        img.set(6, top + 4, "k"), img.set(7, top + 5, "k"), img.set(8, top + 4, "k")
    elif eye:
        img.rect(6, top + 3, 4, 3, "y")
        img.rect(7, top + 3, 2, 3, "k")
    else:
        img.line(6, top + 4, 9, top + 4, "2")
    # The lure's stalk stays on its head.
    img.line(8, top, 8, top - 2, "g")
    img.set(8, top - 3, "y")


def craw(kind, bob=0):
    img = Img(16, 24)
    if kind == "lure":
        # Only the lure shows above the ground.
        img.line(8, 5 + bob, 8, 5, "g")
        img.disc(8, 2 + bob, 2, "y")
        img.set(7, 1 + bob, "7")
    elif kind == "hide":
        img.rect(6, 5, 4, 1, "g")
    else:
        craw_head(img, 3, eye=kind == "eye", open_mouth=kind == "release", dead=kind == "dead")
        img.rect(4, 15, 8, 9, "4")
        img.rect(5, 15, 6, 9, "b")
    return img.outline("k")


write_sheet(ENEMIES, "Craw", {
    "Craw_Lure_0": craw("lure", 0),
    "Craw_Lure_1": craw("lure", 1),
    "Craw_Hide_0": craw("hide"),
    "Craw_Jaws_0": craw("jaws"),
    "Craw_OpenEye_0": craw("eye"),
    "Craw_Release_0": craw("release"),
    "Craw_Die_0": craw("dead"),
}, 16, 24)


# ---------------------------------------------------------------- Web
# Threads fanning out of the upper-left corner with rings between them. Grey with a dark shadow
# line under each thread so the web reads against the cave wall.

def web(sway=0):
    img = Img(32, 32)
    spokes = [0, 22, 45, 68, 90]
    for a in spokes:
        t = math.radians(a)
        x1, y1 = 31 * math.cos(t) + sway * math.sin(t), 31 * math.sin(t)
        img.line(1, 1, x1, y1 + 1, "d")
        img.line(0, 0, x1, y1, "l")
    for r in (9, 17, 25):
        pts = []
        for a in spokes:
            t = math.radians(a)
            pts.append((r * math.cos(t) + sway * 0.5 * math.sin(t) * r / 25, r * math.sin(t)))
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            mx, my = (ax + bx) / 2 - 1, (ay + by) / 2 - 1  # rings sag toward the corner
            img.line(ax, ay + 1, mx, my + 1, "d"), img.line(mx, my + 1, bx, by + 1, "d")
            img.line(ax, ay, mx, my, "w"), img.line(mx, my, bx, by, "w")
    return img


write_sheet(ENEMIES, "Web", {
    "Web_Idle_0": web(0),
    "Web_Jiggle_0": web(2),
    "Web_Jiggle_1": web(-2),
    "Web_Jiggle_2": web(1),
}, 32, 32, columns=4)


# ---------------------------------------------------------------- ProjectileWeb
# A small wad of web, spinning; it frays apart when it burns out.

def web_wad(turn=0, fray=0):
    img = Img(12, 12)
    for k in range(4):
        t = math.radians(k * 45 + turn)
        r = 4 + fray
        img.line(5.5 - r * math.cos(t), 5.5 - r * math.sin(t), 5.5 + r * math.cos(t), 5.5 + r * math.sin(t),
                 "l" if fray < 2 else "d")
    if fray == 0:
        img.disc(5.5, 5.5, 2, "l")
        img.set(5, 5, "w")
    return img.outline("5") if fray == 0 else img


write_sheet(SHOTS, "ProjectileWeb", {
    "ProjectileWeb_Fly_0": web_wad(0),
    "ProjectileWeb_Fly_1": web_wad(22),
    "ProjectileWeb_Burnout_0": web_wad(0, 1),
    "ProjectileWeb_Burnout_1": web_wad(22, 2),
}, 12, 12, columns=4)


# ---------------------------------------------------------------- TrubbleBubble
# A wobbling soap bubble, a pale blue ring with a white glint; it bursts into droplets.

def bubble(wobble=0):
    img = Img(18, 18)
    rx, ry = 7.5 + wobble * 0.5, 7.5 - wobble * 0.5
    img.ellipse(8.5, 8.5, rx, ry, "D")
    img.ellipse(8.5, 8.5, rx - 1, ry - 1, "C")
    img.ellipse(8.5, 8.5, rx - 2.2, ry - 2.2, ".")
    img.ellipse(9.5, 9.5, rx - 3.2, ry - 3.2, "B")
    img.ellipse(8.5, 8.5, rx - 3.5, ry - 3.5, ".")
    img.rect(4, 4, 2, 2, "w")
    img.set(6, 3, "w")
    return img.outline("n")


def bubble_pop(step):
    img = Img(18, 18)
    r = 5 + step * 2.5
    for a in range(0, 360, 40):
        t = math.radians(a + step * 20)
        x, y = 8.5 + r * math.cos(t), 8.5 + r * math.sin(t)
        img.rect(int(x), int(y), 2 - step // 2, 2 - step // 2, "C" if step < 2 else "B")
    return img.outline("n") if step < 2 else img


write_sheet(ENEMIES, "TrubbleBubble", {
    "TrubbleBubble_Move_0": bubble(0),
    "TrubbleBubble_Move_1": bubble(1),
    "TrubbleBubble_Pop_0": bubble_pop(0),
    "TrubbleBubble_Pop_1": bubble_pop(1),
    "TrubbleBubble_Pop_2": bubble_pop(2),
    # Burst: nothing left to see until it comes back whole.
    "TrubbleBubble_Gone_0": Img(18, 18),
}, 18, 18, columns=6)
