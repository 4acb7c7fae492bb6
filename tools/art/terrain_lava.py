"""World 5's lava fields: the two tilesets and the parallax background.

Run: python3 tools/art/terrain_lava.py  (redraws assets/sprites/tilesets/Lava*.xpm and
Backgrounds/Lava*.xpm; assets/prefabs/scenery/BackgroundLava.json uses the backgrounds)

Black basalt with a glowing crust: the rock is near black and plum-grey, its floors rimmed with a
cooling orange skin lit from the upper left, its cracks smouldering deep red. The tiles keep the
cave's order and shapes (Lava.tsj and LavaTerrain.tsj share Cave.tsj's and Terrain.tsj's ids), so a
slope still looks like a slope. Far layers stay dark and flat, so actors and the lava itself are
the brightest things on screen.
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # no cache folder left beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img  # noqa: E402
from tiles import (STRIP, T, blades, dither, doubled, far_tile, hole_tile, pebbles, rimmed, rng,  # noqa: E402
                   slopes, spikes, world_tilesets, wrapped_distance, write_strips)


# ---------------------------------------------------------------- basalt
# Basalt as a solid mass split by a few short joints, each joint's lower lip catching a little
# light, one ember dully smouldering in them. Joints stay inside the tile, so it tiles without
# seams and its repeat is hard to see.
JOINTS = [
    [(2, 3), (5, 3), (6, 5)],
    [(10, 2), (12, 3), (13, 3)],
    [(4, 9), (6, 10), (9, 10), (10, 12)],
    [(13, 8), (13, 9)],
    [(1, 13), (2, 13)],
    [(12, 14), (13, 14)],
]
EMBERS = [(7, 10)]
SPECKS = [(8, 1, "2"), (14, 5, "2"), (1, 7, "d"), (9, 6, "2"), (5, 14, "2"), (15, 11, "4"), (3, 0, "2"),
          (10, 15, "d"), (7, 13, "2")]


def basalt():
    img = Img(T, T)
    img.rect(0, 0, T, T, "5")
    for line in JOINTS:
        for (ax, ay), (bx, by) in zip(line, line[1:]):
            img.line(ax, ay, bx, by, "k")
    lit = []
    for y in range(T):
        for x in range(T):
            if img.get(x, y) == "k" and img.get(x, y + 1) == "5" and (x + y) % 2 == 0:
                lit.append((x, y + 1))
    for x, y in lit:
        img.set(x, y, "d")
    for x, y, c in SPECKS:
        if img.get(x, y) == "5":
            img.set(x, y, c)
    for x, y in EMBERS:
        img.set(x, y, "4")
    return img


BASALT = basalt()


# The floor's crust, top down: a glowing skin, a lit brown band, a shadow into the rock.
CRUST = ["9", "b", "4", "2"]


def crust_colour(depth, x):
    if depth == 0:
        return "o" if x % 6 == 1 else "9"
    if depth == 1:
        return "9" if x % 5 == 3 else "b"
    if depth == 3 and x % 3 == 1:
        return None  # the rock shows through the shadow line
    return CRUST[depth] if depth < len(CRUST) else None


def floor_tile():
    img = rimmed(basalt(), crust_colour, len(CRUST))
    # Drips of cooled crust hang below the skin.
    for x, n in ((2, 5), (8, 4), (13, 5)):
        img.set(x, n, "4")
    return img


def earth_tile():
    """Packed ash under the floor: the basalt with a few cinders."""
    return pebbles(basalt(), ((5, 2), (13, 8), (9, 14)), "4", "d", where=lambda c: c == "5")


def backwall_tile():
    """The same rock in deep shadow and low contrast, so a wide wall reads as far behind the floor
    and its repeat stays quiet: most of the joints and their lit lips fade into the plum."""
    img = basalt()
    for y in range(T):
        for x in range(T):
            c = img.get(x, y)
            if c == "k":
                c = "k" if (x + 2 * y) % 4 == 0 else "5"
            elif c == "d":
                c = "5" if (x + y) % 3 == 0 else "2"
            else:
                c = "2"
            img.set(x, y, c)
    return img


def tuft_tile():
    """Drawn in front of actors: a few low shards of ash and a cinder on the floor's edge."""
    img = blades(Img(T, T), [(3, 3, 0), (5, 4, 1), (10, 3, -1), (12, 2, 0)], "5", "d", lean_rows=1)
    img.set(5, T - 5, "6")
    img.set(8, T - 1, "8")
    img.set(8, T - 2, "9")
    return img


def spikes_tile():
    """Four obsidian thorns, red-hot."""
    return spikes("9", "8", "o", base="4")


def far_rock_tile():
    """Distant basalt with a faint ledge on top."""
    return far_tile("2", "k", ledge="2", notch="4", step="2")


def draw_tilesets():
    world_tilesets(
        "Lava", "LavaTerrain", slopes(BASALT, crust_colour, lip=("k", "2")),
        rock=basalt(), backwall=backwall_tile(), tuft=tuft_tile(), floor=floor_tile(),
        hole=hole_tile("k", "2"), earth=earth_tile(), spikes=spikes_tile(), far=far_rock_tile())


# ---------------------------------------------------------------- backgrounds
# Strips tile every 256 units and are drawn 512 wide, as the cave's are.

def sky():
    """Smoke over the field: black high up, a low plum haze, a dull red glow on the horizon."""
    h = 144
    img = Img(STRIP, h)
    for y in range(h):
        t = y / (h - 1)
        for x in range(STRIP):
            # Slow smoke bands bend the gradient, so it is not a plain ramp.
            band = 0.05 * math.sin(x / 23.0 + y / 11.0) + 0.03 * math.sin(x / 7.0 - y / 5.0)
            u = t + band
            if u < 0.45:
                c = "2" if dither((u - 0.15) / 0.6, x, y) else "k"
            elif u < 0.8:
                c = "4" if dither((u - 0.5) / 0.9, x, y) else "2"
            else:
                c = "8" if dither((u - 0.8) * 0.8, x, y) else "4"
            img.set(x, y, c)
    return doubled(img)


def volcano():
    """Far off: a volcano and its shoulders in silhouette, the crater glowing, a lava vein down
    one flank, the upper-left edges catching a little light."""
    h = 80
    img = Img(STRIP, h)
    heights = []
    peak = STRIP * 0.38
    for x in range(STRIP):
        a = 2 * math.pi * x / STRIP
        v = 40 + 6 * math.sin(a * 3 + 0.4) + 3 * math.sin(a * 7 + 1.3)
        d = wrapped_distance(x, peak)
        if d < 70:
            cone = 40 + 36 * (1 - d / 70) ** 1.2
            if d < 9:
                cone -= (9 - d) * 0.7  # the crater's notch
            v = max(v, cone)
        heights.append(v)
    for x in range(STRIP):
        top = int(h - heights[x])
        for y in range(max(top, 0), h):
            img.set(x, y, "k")
        left = heights[x - 1] if x else heights[-1]
        if heights[x] > left:
            img.set(x, top, "2")
            if heights[x] - left > 1.0:
                img.set(x, top + 1, "2")
        for y in range(max(top, 0) + 3, h):
            if (y + int(3 * math.sin(x / 13))) % 8 == 0 and (x + y) % 3 == 0:
                img.set(x, y, "2")
    # The crater's glow and a vein winding down the right flank.
    cx = int(peak)
    ctop = int(h - heights[cx])
    for x in range(cx - 6, cx + 7):
        img.set(x, int(h - heights[x]), "8")
    img.set(cx, ctop, "9")
    x = cx + 4.0
    for y in range(ctop + 2, h - 6):
        x += 0.45 + 0.35 * math.sin(y / 4.0)
        xi = int(x)
        if img.get(xi, y) == "k" or img.get(xi, y) == "2":
            img.set(xi, y, "8" if y % 5 else "4")
    return doubled(img)


def embers():
    """'Cloud': a drift of embers and a wisp of smoke, loose enough to see through (96x20)."""
    w, h = 96, 20
    img = Img(w, h)
    r = rng(11)
    for y in range(h):
        for x in range(w):
            u = (x - w / 2) / (w / 2)
            v = (y - h / 2 - 3 * math.sin(x / 11.0)) / (h / 2)
            dens = (1 - u * u) * (1 - min(1.0, abs(v) * 1.5))
            if dens > 0 and dither(dens * 0.35, x, y):
                img.set(x, y, "2")
    for _ in range(14):
        x, y = int(r() * w), int(r() * h)
        img.set(x, y, "9" if r() < 0.4 else "8")
        if r() < 0.3:
            img.set(x + 1, y - 1, "4")
    return img


def draw_backgrounds():
    write_strips((("LavaSky", sky()), ("LavaVolcano", volcano()), ("LavaEmbers", embers())))

if __name__ == "__main__":
    draw_tilesets()
    draw_backgrounds()
