"""World 1's cave: the two tilesets, the parallax backgrounds, and the boot logo and window icon.

Run: python3 tools/art/terrain.py  (redraws assets/sprites/tilesets/, Backgrounds/ and Logo/)

Tilesets keep Tiled's order (frames "0", "1", ... by local tile id, 4 columns of 16x16) so the maps
stay valid; each tile's look follows its collision shape in the .tsj. The cave is cold and muted:
greys and blues, darker the further back, so actors stand out in front of it.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, Sheet  # noqa: E402
from tiles import (STRIP, T, blades, dither, doubled, far_tile, hanging, hole_tile, out,  # noqa: E402
                   pebbles, rimmed, rng, slopes, spikes, two_bands, wrapped_distance, world_tilesets,
                   write_strips)


# ---------------------------------------------------------------- stone texture
# Stones are cells around seed points on a torus, so the texture wraps at the tile's edges and
# every full tile, slope and floor shares it without seams.

def stones(seeds, period, x, y):
    best = []
    for i, seed in enumerate(seeds):
        sx, sy, w = seed if len(seed) == 3 else seed + (0,)
        dx = (x - sx + period / 2) % period - period / 2
        dy = (y - sy + period / 2) % period - period / 2
        best.append((math.hypot(dx * 0.8, dy * 1.3) - w, i, dx, dy))
    best.sort()
    return best[0], best[1]


def stone_id(x, y, seeds, period):
    (d0, i, _, _), (d1, _, _, _) = stones(seeds, period, (x % period) + 0.5, (y % period) + 0.5)
    return -1 if d1 - d0 < 1.0 else i


def stone_pixel(x, y, seeds, pal, period=T):
    """Bevelled stones: lit where the gap is above or left, shaded where it is below or right."""
    i = stone_id(x, y, seeds, period)
    if i < 0:
        return pal["mortar"]
    up, left = stone_id(x, y - 1, seeds, period), stone_id(x - 1, y, seeds, period)
    down, right = stone_id(x, y + 1, seeds, period), stone_id(x + 1, y, seeds, period)
    if up < 0:
        if (x * 7 + y * 3 + i) % 9 == 0:
            return pal["glint"]
        return pal["lit"] if (x + y) % 2 == 0 or left < 0 else pal["body"]
    if down < 0 and (x + y) % 2 == 0:
        return pal["shade"]
    if (x * 5 + y * 11 + i * 3) % 29 == 0:
        return pal["shade"]
    return pal["body"]


# Cave rock as a solid mass with cracks rather than cobbles: cracks stay inside the tile, so it
# tiles without seams and its repeat is hard to see.
CRACKS = [
    [(2, 3), (5, 3), (7, 5), (8, 7), (11, 7)],
    [(12, 6), (13, 6)],
    [(4, 8), (6, 10), (8, 11), (11, 11), (13, 13)],
    [(1, 10), (1, 10)],
    [(6, 14), (6, 14)],
    [(13, 1), (13, 1)],
    [(7, 2), (8, 2)],
]
SPECKS = [(2, 1, "D"), (13, 3, "D"), (3, 6, "S"), (14, 8, "D"), (1, 11, "D"), (10, 15, "v"),
          (9, 4, "1"), (14, 11, "1"), (3, 15, "1"), (10, 1, "1"), (1, 6, "1"), (11, 13, "1")]


def rock_tile():
    img = Img(T, T)
    img.rect(0, 0, T, T, "n")
    for line in CRACKS:
        for (ax, ay), (bx, by) in zip(line, line[1:] or line):
            img.line(ax, ay, bx, by, "1")
    # The lower lip of each crack faces the light.
    lit = Img(T, T)
    for y in range(T):
        for x in range(T):
            if img.get(x, y) == "1" and img.get(x, y + 1) == "n" and (x + y) % 3 == 0:
                lit.set(x, y + 1, "D")
    img.blit(lit, 0, 0)
    for x, y, c in SPECKS:
        img.set(x, y, c)
    return img


# Floor rim, top down: a frosted lip, a lit band, then a shadow into the stone.
RIM = ["S", "v", "v", "n"]


def rim_colour(depth, x):
    if depth == 0:
        return "l" if x % 5 == 1 else "S"
    if depth == 2 and x % 3 == 0:
        return "d"
    if depth == 3 and x % 4 == 2:
        return None  # let the stone show through the shadow line
    return RIM[depth] if depth < len(RIM) else None


def floor_tile():
    img = rimmed(rock_tile(), rim_colour, len(RIM))
    # A few drips of frost hang below the lip.
    for x, n in ((3, 5), (9, 4), (13, 5)):
        img.set(x, n, "v")
    return img


ROCK_TILE = rock_tile()


def ceiling_texture():
    """Used as is: Rock. Its faces show no rim, as it serves ceilings, walls and pillars alike."""
    return rock_tile()


def earth_tile():
    """Packed ground under the floor: the same stones with a few loose pebbles."""
    return pebbles(rock_tile(), ((6, 5), (12, 7), (4, 10)), "5", "S", where=lambda c: c != "n")


def backwall_tile():
    """The same rock in shadow, so the wall reads as cave well behind the floor."""
    img = rock_tile().recolour({"n": "1", "1": "k", "D": "n", "S": "n", "v": "n"})
    # Broken cracks: a solid black line repeats too plainly on a wide wall.
    for y in range(T):
        for x in range(T):
            if img.get(x, y) == "k" and (x * 3 + y) % 3:
                img.set(x, y, "1")
            elif img.get(x, y) == "n" and (x + y) % 2:
                img.set(x, y, "1")
    return img


def tuft_tile():
    """Cave moss drawn in front of actors: small and low, on the tile's floor edge."""
    img = blades(Img(T, T), [(3, 4, -1), (5, 6, 0), (7, 3, 1), (10, 5, 0), (12, 3, 1)], "v", "S")
    img.set(5, T - 7, "l")
    img.rect(8, T - 2, 2, 2, "d")
    img.set(8, T - 2, "S")
    return img


def spikes_tile():
    """Four warm, sharp thorns."""
    return spikes("r", "8", "P", base="2")


def far_rock_tile():
    """Distant rock in layers."""
    return far_tile("n", "1", ledge="n", notch="D", step="n")


def draw_tilesets():
    world_tilesets(
        "Cave", "Terrain", slopes(ROCK_TILE, rim_colour, lip=("1", "n")),
        rock=ceiling_texture(), backwall=backwall_tile(), tuft=tuft_tile(), floor=floor_tile(),
        hole=hole_tile("1", "n"), earth=earth_tile(), spikes=spikes_tile(), far=far_rock_tile())


# ---------------------------------------------------------------- backgrounds

def sky():
    """A deep gradient band: black at the roof, a faint cold glow low down, far stalactites."""
    img = two_bands(144, 0.4, upper=(0.05, 0.35, "1", "k"), lower=(0.45, 0.6, "n", "1"))
    hanging(img, rng(7), width=(6, 14), length=(14, 34), gap=10, profile=lambda u: (1 - u) ** 1.3)
    return doubled(img)


def hills():
    """Far cave walls and stalagmites rising from the floor, in silhouette with a cold rim."""
    h = 80
    img = Img(STRIP, h)
    r = rng(3)
    heights = []
    # A wrapping skyline made of a few sine waves plus spires.
    for x in range(STRIP):
        a = 2 * math.pi * x / STRIP
        v = 34 + 9 * math.sin(a * 2 + 0.7) + 6 * math.sin(a * 5 + 2.1) + 3 * math.sin(a * 11)
        heights.append(v)
    for _ in range(9):
        cx, w, tall = r() * STRIP, 5 + r() * 5, 8 + r() * 12
        for x in range(STRIP):
            d = wrapped_distance(x, cx)
            if d < w:
                heights[x] = heights[x] + tall * (1 - (d / w) ** 2) ** 0.7
    for x in range(STRIP):
        top = int(h - heights[x])
        for y in range(max(top, 0), h):
            img.set(x, y, "1")
        # Lit from the upper left: the rising edges catch a little light.
        left = heights[x - 1] if x else heights[-1]
        if heights[x] >= left:
            img.set(x, top, "n")
            if heights[x] - left > 1.5:
                img.set(x, top + 1, "n")
        # Faint strata.
        for y in range(max(top, 0) + 3, h):
            if (y + int(3 * math.sin(x / 17))) % 9 == 0 and (x + y) % 2 == 0:
                img.set(x, y, "k")
    return doubled(img)


def crystal_glow():
    """'Moon': a distant crystal cluster glowing in the dark (32x32)."""
    img = Img(32, 32)
    c = 15.5
    img.radial(c, c, lambda d, x, y: "n" if d < 15 and dither(0.55 * (1 - d / 15), x, y) else None)
    img.radial(c, c, lambda d, x, y: "D" if d < 9 and dither(0.35 * (1 - d / 9), x + 1, y) else None)
    shards = [(15, 9, 3.0), (11, 14, 2.2), (20, 13, 2.2), (17, 17, 1.6)]
    for (sx, top, w) in shards:
        base = 22
        img.poly([(sx - w, base), (sx - w, top + w), (sx, top), (sx + w, top + w), (sx + w, base)], "n")
        for y in range(int(top) + 1, base):
            img.set(int(sx - w + 1), y, "D")
        img.set(int(sx), int(top) + 1, "B")
    img.rect(8, 22, 16, 2, "1")
    return img


def mist():
    """'Cloud': a thin drifting band of cave mist, dithered so the cave shows through (96x20)."""
    w, h = 96, 20
    img = Img(w, h)
    for y in range(h):
        for x in range(w):
            u = (x - w / 2) / (w / 2)
            v = (y - h / 2 - 2 * math.sin(x / 9.0)) / (h / 2)
            dens = (1 - u * u) * (1 - min(1.0, abs(v) * 1.6)) * (0.8 + 0.2 * math.sin(x / 5.0 + y))
            if dens <= 0:
                continue
            if dither(dens * 0.9, x, y):
                img.set(x, y, "v" if dens > 0.55 and dither(dens - 0.5, x + 2, y + 1) else "n")
    return img


def draw_backgrounds():
    write_strips((("Sky", sky()), ("Hills", hills()), ("Moon", crystal_glow()), ("Cloud", mist())))


# ---------------------------------------------------------------- logo and icon

GLYPHS = {  # chunky 2-stroke letters on a 9-row grid; the "a" is the eye, drawn separately
    "G": [".#####.", "##...##", "##.....", "##.....", "##..###", "##...##", "##...##", "##...##", ".#####."],
    "l": ["##", "##", "##", "##", "##", "##", "##", "##", "##"],
    "n": ["", "", "", "#####.", "##..##", "##..##", "##..##", "##..##", "##..##"],
    "c": ["", "", "", ".####.", "##..##", "##....", "##....", "##..##", ".####."],
    "e": ["", "", "", ".####.", "##..##", "######", "##....", "##..##", ".####."],
}


def eye(size, look=(1, 0)):
    """The ball: a white eyeball, blue iris, dark pupil, a glint; outlined."""
    img = Img(size, size)
    c = (size - 1) / 2.0
    r = size / 2.0 - 1
    img.disc(c, c, r, "w")
    for y in range(size):
        for x in range(size):
            if img.get(x, y) == "w" and (x - c) + (y - c) > r * 0.9:
                img.set(x, y, "l")
    ir = r * 0.5
    ix, iy = c + look[0] * r * 0.3, c + look[1] * r * 0.3
    img.disc(ix, iy, ir, "D")
    img.disc(ix, iy, ir - max(1, size // 16), "B")
    img.disc(ix, iy, ir * 0.5, "k")
    g = max(1, size // 12)
    img.rect(int(ix - ir * 0.55), int(iy - ir * 0.6), g, g, "w")
    return img.outline("k")


def glance_logo():
    u = 4  # pixels per glyph unit
    word = ["G", "l", "a", "n", "c", "e"]
    widths = {"G": 7, "l": 2, "a": 8, "n": 6, "c": 6, "e": 6}
    wid = sum(widths[ch] for ch in word) + len(word) - 1
    W, H = wid * u + 8, 9 * u + 10
    img = Img(W, H)
    letters = Img(W, H)
    x = 3
    oy = 3
    eye_at = None
    for ch in word:
        if ch == "a":
            eye_at = x
            # The stem of the "a" beside the eye.
            letters.rect(x + 6 * u, oy + 3 * u, 2 * u, 6 * u, "B")
        else:
            for j, row in enumerate(GLYPHS[ch]):
                for i, p in enumerate(row):
                    if p == "#":
                        letters.rect(x + i * u, oy + j * u, u, u, "B")
        x += (widths[ch] + 1) * u
    # Shade the letters: light top, blue middle, deep blue base.
    for y in range(H):
        for xx in range(W):
            if letters.get(xx, y) == "B":
                t = (y - oy) / (9 * u)
                c = "C" if t < 0.42 else ("B" if t < 0.8 else "D")
                if c == "C" and y in (oy, oy + 3 * u) and xx % 4 == 1:
                    c = "w"
                letters.set(xx, y, c)
    # Knock the square corners off so the letters read round at this size.
    solid = letters.copy()
    for y in range(H):
        for xx in range(W):
            if solid.opaque(xx, y):
                n = [solid.opaque(xx + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))]
                if (not n[0] or not n[1]) and (not n[2] or not n[3]) and sum(n) == 2:
                    letters.set(xx, y, ".")
    shadow = Img(W, H)
    for y in range(H):
        for xx in range(W):
            if letters.opaque(xx, y):
                shadow.set(xx + 2, y + 2, "n")
    img.blit(shadow, 0, 0)
    img.blit(letters.copy().outline("k"), 0, 0)
    e = eye(6 * u + 2, look=(0.6, 0.2))
    img.blit(e, eye_at - 1, oy + 3 * u - 1)
    return img


def draw_logo():
    g = glance_logo()
    s = Sheet(g.w, g.h)
    s.add("Glance", g)
    s.write(out("Logo", "Glance"))
    i = eye(32, look=(0.4, 0.25))
    s = Sheet(32, 32)
    s.add("Icon", i)
    s.write(out("Logo", "Icon"))


if __name__ == "__main__":
    draw_tilesets()
    draw_backgrounds()
    draw_logo()
