"""The drawing every world's terrain shares: its tile sheets' layout, slopes, floor rims, tufts,
spikes and the far tile, and the parallax strips' gradients and hanging silhouettes.

Each world's script (terrain.py for the cave, terrain_<world>.py for the others) gives its own
texture, palette and the few shapes that differ; the shapes follow the collision shapes of the
.tsj files, which every world shares.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, Sheet, sprites_dir  # noqa: E402

OUT = sprites_dir()
T = 16
# Strips tile every 256 units and are drawn 512 wide so they cover the view wherever the scroll
# puts them (BackgroundScroll centres them between one and two view-widths to the right).
STRIP = 256


def out(group, name):
    return os.path.join(OUT, group, name)


def rng(seed):
    """A small deterministic generator, so a redraw gives the same picture."""
    state = [seed * 2654435761 % 4294967296 or 1]

    def nxt():
        state[0] = (1103515245 * state[0] + 12345) % 2147483648
        return state[0] / 2147483648.0

    return nxt


def dither(level, x, y):
    """Ordered 4x4 dither: true where a pixel takes the next colour at this level (0..1)."""
    m = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
    return (m[y % 4][x % 4] + 0.5) / 16 < level


def doubled(strip):
    img = Img(strip.w * 2, strip.h)
    img.blit(strip, 0, 0)
    img.blit(strip, strip.w, 0)
    return img


# ---------------------------------------------------------------- tiles

def tileset(path, tiles):
    s = Sheet(T, T, columns=4, pivot=(0, 0))
    for i, img in enumerate(tiles):
        s.add(str(i), img)
    s.write(path)


def world_tilesets(name, terrain, slopes, rock, backwall, tuft, floor, hole, earth, spikes, far):
    """A world's two sheets in Tiled's order, so its maps stay valid:
    <name>.tsj: 0 SlopeUL, 1 SlopeUR, 2 SlopeDL, 3 SlopeDR, 4 Rock, 5 BackWall, 6 Tuft, 7 Grass;
    <terrain>.tsj: 0 no shape, 1 block, 2-5 slopes UL UR DL DR, 6 Spikes, 7 far tile (no shape)."""
    tileset(out("tilesets", name), list(slopes) + [rock, backwall, tuft, floor])
    tileset(out("tilesets", terrain), [hole, earth] + list(slopes) + [spikes, far])


def slope(kind, texture, rim, lip):
    """kind: UL/UR solid above a diagonal (a ceiling), DL/DR solid below it (a floor).
    A floor's diagonal takes the rim (rim(depth, x), None lets the texture show); a ceiling's
    underside is in shadow: lip is its two colours, the edge first."""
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
            c = texture.get(x, y)
            if kind in ("DL", "DR"):
                r = rim(depth, x)
                if r:
                    c = r
            elif depth < len(lip):
                c = lip[depth]
            img.set(x, y, c)
    return img


def slopes(texture, rim, lip):
    """The four slopes in the sheets' order: UL, UR, DL, DR."""
    return [slope(kind, texture, rim, lip) for kind in ("UL", "UR", "DL", "DR")]


def rimmed(img, rim, rows):
    """A flat floor: the top rows of img take the rim, as a slope's diagonal does."""
    for x in range(T):
        for d in range(rows):
            c = rim(d, x)
            if c:
                img.set(x, d, c)
    return img


def pebbles(img, spots, colour, beside, where=None):
    """A two-pixel pebble at each spot (colour, then beside it on the right); where, if given,
    says which of the texture's colours may take one."""
    for x, y in spots:
        if where is None or where(img.get(x, y)):
            img.set(x, y, colour)
            img.set(x + 1, y, beside)
    return img


def blades(img, tufts, stem, tip, tip_rows=1, lean_rows=2):
    """Blades standing on the tile's floor edge: (x, height, lean) each, the top lean_rows leaning
    and the top tip_rows in the tip colour."""
    for x, h, lean in tufts:
        for k in range(h):
            xx = x + (lean if k >= h - lean_rows else 0)
            img.set(xx, T - 1 - k, stem if k < h - tip_rows else tip)
    return img


def spikes(body, shade, lit, base, base_rows=1, width=(2.6, 3.6), tip=6.5, lit_top=8, knots=()):
    """Damage spikes on the tile's lower half (their collider): four points, shaded on the right,
    lit along the left from base to point so each reads as a blade, on a base; outlined."""
    img = Img(T, T)
    left, right = width
    for cx in (2, 6, 10, 14):
        img.poly([(cx - left, 16), (cx + 0.5, tip), (cx + right, 16)], body)
        for y in range(T):
            for x in range(cx + 1, cx + 4):
                if img.get(x, y) == body:
                    img.set(x, y, shade)
        for y in range(lit_top, 15):
            for x in range(cx - 3, cx + 1):
                if img.get(x, y) == body:
                    img.set(x, y, lit)
                    break
    img.rect(0, T - base_rows, 16, base_rows, base)
    for x, y, c in knots:
        img.set(x, y, c)
    return img.outline("k")


def far_tile(fleck, dark, ledge, notch, step=None):
    """FarHills: distant ground barely lighter than the dark behind it. The top row is a faint
    ledge (notched every fourth pixel), so a stepped mound of these reads as terraces far off."""
    img = Img(T, T)
    for y in range(T):
        for x in range(T):
            img.set(x, y, fleck if (x * 5 + y * 3) % 11 == 0 else dark)
    for x in range(T):
        img.set(x, 0, ledge if x % 4 else notch)
        if step and x % 2 == 0:
            img.set(x, 1, step)
    return img


def hole_tile(fill, dot, dots=((3, 4), (11, 9), (6, 13))):
    img = Img(T, T)
    img.rect(0, 0, T, T, fill)
    for x, y in dots:
        img.set(x, y, dot)
    return img


# ---------------------------------------------------------------- backgrounds

def write_strips(named):
    for name, img in named:
        s = Sheet(img.w, img.h)
        s.add(name, img)
        s.write(out("Backgrounds", name))


def two_bands(h, split, upper, lower):
    """A sky strip dithered from one colour into the next, in two bands split at t = split (0 at
    the top, 1 at the bottom). Each band is (start, span, next colour, colour): a pixel takes the
    next colour at level (t - start) / span."""
    img = Img(STRIP, h)
    for y in range(h):
        t = y / (h - 1)
        for x in range(STRIP):
            start, span, nxt, c = upper if t < split else lower
            img.set(x, y, nxt if dither((t - start) / span, x, y) else c)
    return img


def hanging(img, r, width, length, gap, profile, colour="k"):
    """Silhouettes hanging from the strip's top edge side by side, wrapping: each one's width and
    length are (least, random extra), profile(u) its half-width's share at u of its length."""
    x = 0
    while x < STRIP:
        w = width[0] + int(r() * width[1])
        n = length[0] + int(r() * length[1])
        cx = x + w / 2
        for yy in range(n):
            half = (w / 2) * profile(yy / n)
            for xx in range(int(cx - half), int(math.ceil(cx + half))):
                img.set(xx % STRIP, yy, colour)
        x += w + int(r() * gap)
    return img


def wrapped_distance(x, cx):
    """How far x is from cx along a strip that wraps."""
    return min(abs(x - cx), STRIP - abs(x - cx))
