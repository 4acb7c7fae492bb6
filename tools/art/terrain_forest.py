"""World 2's forest: its two tilesets and its parallax background.

Run: python3 tools/art/terrain_forest.py  (redraws assets/sprites/tilesets/Forest*.xpm/.json and
assets/sprites/Backgrounds/Forest*.xpm/.json)

The tiles keep the cave's order and shapes (Forest.tsj and ForestTerrain.tsj share Cave.tsj's and
Terrain.tsj's ids), so each tile's look follows the same collision shape. The forest is dark
loam under a mossy grass rim, lit from the upper left; the canopy overhead is the same soil with
roots. The background is a dim green dusk, a far tree line and a few near trunks, all darker and
flatter than the terrain so the actors read in front of them.
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # no cache folder left beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img  # noqa: E402
from tiles import (STRIP, T, blades, dither, doubled, far_tile, hanging, hole_tile, pebbles,  # noqa: E402
                   rimmed, rng, slopes, spikes, two_bands, world_tilesets, wrapped_distance, write_strips)


# ---------------------------------------------------------------- soil
# Loam: a dark grey-brown with darker clods, paler roots and a few pebbles lit on their upper left. Every feature is
# placed modulo the tile, so the texture wraps without seams.
CLODS = [(2, 2, 3, 2), (9, 4, 4, 2), (5, 9, 3, 2), (12, 11, 3, 3), (1, 13, 2, 2), (8, 14, 3, 1)]
PEBBLES = [(6, 5), (13, 2), (3, 11), (10, 9)]
ROOTS = [[(0, 7), (3, 6), (6, 7), (8, 6)], [(10, 13), (13, 12), (15, 13)]]


def soil_tile():
    img = Img(T, T)
    img.rect(0, 0, T, T, "5")
    for x0, y0, w, h in CLODS:
        for y in range(h):
            for x in range(w):
                if (x + y) % 3 != 2:
                    img.set((x0 + x) % T, (y0 + y) % T, "2")
    for line in ROOTS:
        for (ax, ay), (bx, by) in zip(line, line[1:]):
            img.line(ax, ay, bx, by, "4")
    for x, y in PEBBLES:
        img.set(x, y, "d")
        img.set((x + 1) % T, y, "d")
        img.set(x, (y - 1) % T, "6")
        img.set((x + 1) % T, (y + 1) % T, "2")
    return img


SOIL = soil_tile()


# Grass rim, top down: a lit blade edge, the turf, its shadow on the soil.
def rim_colour(depth, x):
    if depth == 0:
        return "T" if x % 5 == 1 else "L"
    if depth == 1:
        return "L" if x % 3 == 0 else "g"
    if depth == 2:
        return "g"
    if depth == 3:
        return "3" if x % 4 != 2 else None
    # A few blades of turf reach further down into the soil.
    if depth == 4 and x % 5 in (0, 3):
        return "3"
    return None


def grass_tile():
    return rimmed(soil_tile(), rim_colour, 5)


def canopy_tile():
    """Rock: soil with roots, used as is for walls, stumps and the canopy overhead alike."""
    img = soil_tile()
    for x, y in ((4, 1), (11, 7), (7, 12)):
        img.set(x, y, "3")  # a speck of moss
    return img


def backwall_tile():
    """Thick undergrowth well behind the play: leaves a shade darker than the gloom they hang in,
    a few catching light on their upper left. Dark and quiet, as it fills whole levels."""
    img = Img(T, T)
    img.rect(0, 0, T, T, "1")
    # (x, y, length, lean): small leaves placed off any grid, wrapping at the tile's edges.
    leaves = [(1, 2, 4, 1), (8, 0, 3, -1), (12, 5, 4, 1), (4, 8, 3, -1), (10, 11, 4, 1), (2, 13, 3, 1)]
    for x, y, length, lean in leaves:
        for k in range(length):
            px, py = (x + k) % T, (y + (k * lean) // 2) % T
            img.set(px, py, "k")
            img.set(px, (py + 1) % T, "k")
        img.set(x % T, y % T, "3")
    return img


def tuft_tile():
    """Grass blades and a tiny flower drawn in front of actors: small and low on the floor edge."""
    img = blades(Img(T, T), [(2, 3, -1), (4, 5, 0), (6, 3, 1), (11, 4, 0), (13, 3, 1)], "g", "L", tip_rows=2)
    img.set(8, T - 4, "y")
    img.set(8, T - 3, "L")
    img.set(8, T - 2, "g")
    img.set(9, T - 1, "g")
    return img


def spikes_tile():
    """Damage thorns: a bramble of warm, sharp spines on its woody base."""
    return spikes("9", "8", "o", base="4", base_rows=2, knots=((4, 14, "b"), (11, 14, "b")))


def far_bank_tile():
    """A distant bank of foliage."""
    return far_tile("3", "1", ledge="3", notch="g", step="3")


def earth_tile():
    """Packed ground: the loam with a little more stone in it."""
    return pebbles(soil_tile(), ((12, 6), (4, 13)), "6", "d")


def draw_tilesets():
    world_tilesets(
        "Forest", "ForestTerrain", slopes(SOIL, rim_colour, lip=("k", "2")),
        rock=canopy_tile(), backwall=backwall_tile(), tuft=tuft_tile(), floor=grass_tile(),
        hole=hole_tile("1", "5"), earth=earth_tile(), spikes=spikes_tile(), far=far_bank_tile())


# ---------------------------------------------------------------- background

def sky():
    """Dusk under the trees: near-black at the top, a dim teal glow low down, and the hanging
    leaves of the canopy far above in silhouette."""
    img = two_bands(144, 0.45, upper=(0, 0.45, "1", "k"), lower=(0.45, 0.9, "3", "1"))
    hanging(img, rng(11), width=(8, 16), length=(6, 16), gap=8, profile=lambda u: 1 - u ** 2)
    return doubled(img)


def tree_line():
    """Far trees: a wrapping line of round crowns and spires in deep teal, lit on their left."""
    h = 80
    img = Img(STRIP, h)
    r = rng(5)
    heights = [0.0] * STRIP
    for x in range(STRIP):
        a = 2 * math.pi * x / STRIP
        heights[x] = 30 + 5 * math.sin(a * 3 + 0.4) + 3 * math.sin(a * 7 + 1.3)
    for _ in range(14):
        cx, w, tall = r() * STRIP, 8 + r() * 10, 10 + r() * 16
        for x in range(STRIP):
            d = wrapped_distance(x, cx)
            if d < w:
                heights[x] = max(heights[x], heights[x] + tall * math.sqrt(1 - (d / w) ** 2) - 4)
    for x in range(STRIP):
        top = int(h - heights[x])
        for y in range(max(top, 0), h):
            img.set(x, y, "3" if y < top + 10 and dither(0.5 - (y - top) / 20, x, y) else "1")
        left = heights[x - 1]
        if heights[x] >= left:
            img.set(x, top, "3")
            if (x + top) % 3 == 0:
                img.set(x, top, "g")
    # Trunks under the crowns, a shade darker.
    for tx in range(9, STRIP, 23):
        for y in range(50, h):
            img.set(tx, y, "k")
            img.set(tx + 1, y, "k")
    return doubled(img)


def trunks():
    """Near trunks between the far trees and the play, dark with a faint lit left edge."""
    h = 144
    img = Img(STRIP, h)
    r = rng(9)
    for cx in (30, 112, 190):
        w = 10 + int(r() * 6)
        x0 = cx - w // 2
        for y in range(h):
            # A slight flare at the roots.
            flare = max(0, (y - 118) // 5)
            for x in range(x0 - flare, x0 + w + flare):
                edge = x - (x0 - flare)
                c = "5" if edge < 2 else "2"
                if edge >= w + 2 * flare - 2:
                    c = "k"
                elif (x * 3 + y // 4) % 7 == 0:
                    c = "k"  # bark furrows
                img.set(x % STRIP, y, c)
        # A branch stub off one side.
        by = 30 + int(r() * 40)
        img.line(x0 + w, by, x0 + w + 8, by - 5, "2")
        img.line(x0 + w, by + 1, x0 + w + 8, by - 4, "k")
    return doubled(img)


def draw_backgrounds():
    write_strips((("ForestSky", sky()), ("ForestTrees", tree_line()), ("ForestTrunks", trunks())))

if __name__ == "__main__":
    draw_tilesets()
    draw_backgrounds()
