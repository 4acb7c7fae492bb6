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
from pixel import Img, Sheet, sprites_dir  # noqa: E402
from terrain import STRIP, dither, doubled, rng  # noqa: E402

OUT = sprites_dir()
T = 16


def out(group, name):
    return os.path.join(OUT, group, name)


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


def soil_pixel(x, y):
    return SOIL.get(x % T, y % T)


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
    img = soil_tile()
    for x in range(T):
        for d in range(5):
            c = rim_colour(d, x)
            if c:
                img.set(x, d, c)
    return img


def canopy_tile():
    """Rock: soil with roots, used as is for walls, stumps and the canopy overhead alike."""
    img = soil_tile()
    for x, y in ((4, 1), (11, 7), (7, 12)):
        img.set(x, y, "3")  # a speck of moss
    return img


def slope(kind):
    """kind: UL/UR solid above a diagonal (a canopy's underside), DL/DR solid below it (a bank)."""
    img = Img(T, T)
    for y in range(T):
        for x in range(T):
            if kind == "DR":
                depth = x + y - (T - 1)
            elif kind == "DL":
                depth = y - x
            elif kind == "UL":
                depth = (T - 1) - x - y
            else:  # UR
                depth = x - y
            if depth < 0:
                continue
            c = soil_pixel(x, y)
            if kind in ("DL", "DR"):
                r = rim_colour(depth, x)
                if r:
                    c = r
            elif depth == 0:
                c = "k"  # the underside is in shadow
            elif depth == 1:
                c = "2"
            img.set(x, y, c)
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
    img = Img(T, T)
    blades = [(2, 3, -1), (4, 5, 0), (6, 3, 1), (11, 4, 0), (13, 3, 1)]
    for x, h, lean in blades:
        for k in range(h):
            xx = x + (lean if k >= h - 2 else 0)
            img.set(xx, T - 1 - k, "g" if k < h - 2 else "L")
    img.set(8, T - 4, "y")
    img.set(8, T - 3, "L")
    img.set(8, T - 2, "g")
    img.set(9, T - 1, "g")
    return img


def spikes_tile():
    """Damage thorns on the tile's lower half (their collider): a bramble of warm, sharp spines."""
    img = Img(T, T)
    for cx in (2, 6, 10, 14):
        img.poly([(cx - 2.6, 16), (cx + 0.5, 6.5), (cx + 3.6, 16)], "9")
        for y in range(T):
            for x in range(cx + 1, cx + 4):
                if img.get(x, y) == "9":
                    img.set(x, y, "8")
        for y in range(8, 15):
            for x in range(cx - 3, cx + 1):
                if img.get(x, y) == "9":
                    img.set(x, y, "o")
                    break
    img.rect(0, 14, 16, 2, "4")  # the bramble's woody base
    img.set(4, 14, "b")
    img.set(11, 14, "b")
    return img.outline("k")


def far_bank_tile():
    """FarHills: a distant bank of foliage, barely lighter than the dark behind it."""
    img = Img(T, T)
    for y in range(T):
        for x in range(T):
            img.set(x, y, "3" if (x * 5 + y * 3) % 11 == 0 else "1")
    for x in range(T):
        img.set(x, 0, "3" if x % 4 else "g")
        if x % 2 == 0:
            img.set(x, 1, "3")
    return img


def hole_tile():
    img = Img(T, T)
    img.rect(0, 0, T, T, "1")
    for x, y in ((3, 4), (11, 9), (6, 13)):
        img.set(x, y, "5")
    return img


def earth_tile():
    """Packed ground: the loam with a little more stone in it."""
    img = soil_tile()
    for x, y in ((12, 6), (4, 13)):
        img.set(x, y, "6")
        img.set(x + 1, y, "d")
    return img


def tileset(path, tiles):
    s = Sheet(T, T, columns=4, pivot=(0, 0))
    for i, img in enumerate(tiles):
        s.add(str(i), img)
    s.write(path)


def draw_tilesets():
    # Forest.tsj: 0 SlopeUL, 1 SlopeUR, 2 SlopeDL, 3 SlopeDR, 4 Rock, 5 BackWall, 6 Tuft, 7 Grass.
    tileset(out("tilesets", "Forest"), [
        slope("UL"), slope("UR"), slope("DL"), slope("DR"),
        canopy_tile(), backwall_tile(), tuft_tile(), grass_tile(),
    ])
    # ForestTerrain.tsj: 0 no shape, 1 block, 2-5 slopes UL UR DL DR, 6 Spikes, 7 far bank (no shape).
    tileset(out("tilesets", "ForestTerrain"), [
        hole_tile(), earth_tile(), slope("UL"), slope("UR"), slope("DL"), slope("DR"),
        spikes_tile(), far_bank_tile(),
    ])


# ---------------------------------------------------------------- background

def sky():
    """Dusk under the trees: near-black at the top, a dim teal glow low down."""
    h = 144
    img = Img(STRIP, h)
    for y in range(h):
        t = y / (h - 1)
        for x in range(STRIP):
            if t < 0.45:
                c = "1" if dither(t / 0.45, x, y) else "k"
            else:
                c = "3" if dither((t - 0.45) / 0.9, x, y) else "1"
            img.set(x, y, c)
    # Hanging leaves of the canopy far above, in silhouette.
    r = rng(11)
    x = 0
    while x < STRIP:
        w = 8 + int(r() * 16)
        length = 6 + int(r() * 16)
        cx = x + w / 2
        for yy in range(length):
            half = (w / 2) * (1 - (yy / length) ** 2)
            for xx in range(int(cx - half), int(math.ceil(cx + half))):
                img.set(xx % STRIP, yy, "k")
        x += w + int(r() * 8)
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
            d = min(abs(x - cx), STRIP - abs(x - cx))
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
    for name, img in (("ForestSky", sky()), ("ForestTrees", tree_line()), ("ForestTrunks", trunks())):
        s = Sheet(img.w, img.h)
        s.add(name, img)
        s.write(out("Backgrounds", name))


if __name__ == "__main__":
    draw_tilesets()
    draw_backgrounds()
