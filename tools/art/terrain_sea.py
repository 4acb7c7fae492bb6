"""World 3's sea: the two tilesets and the parallax background.

Run: python3 tools/art/terrain_sea.py  (redraws assets/sprites/tilesets/Sea*.xpm and
assets/sprites/Backgrounds/Sea*.xpm)

Same frames as the cave's sets (4 columns of 16x16, frames "0", "1", ... by local tile id), so
Sea.tsj and SeaTerrain.tsj stay valid. The coast is wet dark teal rock with weed on its ledges;
the sky and the far sea stacks behind it are darker still and flatter, so actors stand in front.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img  # noqa: E402
from tiles import (STRIP, T, blades, dither, doubled, far_tile, hole_tile, pebbles, rimmed, rng,  # noqa: E402
                   slopes, spikes, world_tilesets, wrapped_distance, write_strips)


# ---------------------------------------------------------------- rock
# Layered sea rock: slanting bedding lines that wrap at the tile's edges, barnacles here and there.
BODY, CRACK, LIT, SPECK = "3", "1", "D", "S"


def rock_tile():
    img = Img(T, T)
    img.rect(0, 0, T, T, BODY)
    # Bedding planes, wrapping left to right so rows of tiles join.
    for y0, slope_ in ((3, 0.25), (9, 0.25), (14, 0.25)):
        for x in range(T):
            y = int(y0 + slope_ * x) % T
            if (x + y0) % 7 != 3:  # broken, so the repeat is hard to see
                img.set(x, y, CRACK)
                # The lower lip of a plane faces the light.
                if (x * 3 + y0) % 4 == 0:
                    img.set(x, (y + 1) % T, LIT)
    for x, y in ((2, 6), (11, 1), (6, 12), (13, 11)):
        img.set(x, y, SPECK)
        img.set(x + 1, y, "5")
    for x, y in ((8, 7), (4, 1), (14, 5)):
        img.set(x, y, "n")
    return img


ROCK = rock_tile()

# A ledge's top, down from its surface: a wet weed lip, a lit band, then a shadow into the rock.
RIM = ["g", "3", "g", "1"]


def rim_colour(depth, x):
    if depth == 0:
        return "L" if x % 5 == 2 else "g"
    if depth == 1 and x % 3 != 1:
        return "g"
    if depth == 2 and x % 3 == 0:
        return BODY
    if depth == 3 and x % 4 == 2:
        return None
    return RIM[depth] if depth < len(RIM) else None


def floor_tile():
    img = rimmed(ROCK.copy(), rim_colour, len(RIM))
    # Weed trailing below the lip.
    for x, n in ((2, 5), (7, 6), (12, 5)):
        for y in range(4, n):
            img.set(x, y, "g")
    return img


def earth_tile():
    return pebbles(ROCK.copy(), ((6, 5), (12, 8), (3, 10)), "5", "S")


def backwall_tile():
    """The same rock in shadow under the water, well behind the ledges."""
    img = ROCK.copy().recolour({BODY: "1", CRACK: "k", LIT: "n", SPECK: "n", "5": "1", "n": "3"})
    for y in range(T):
        for x in range(T):
            if img.get(x, y) == "k" and (x + y) % 3:
                img.set(x, y, "1")
            elif img.get(x, y) == "3" and (x * 7 + y) % 5:
                img.set(x, y, "1")
    for x, y in ((3, 4), (10, 9), (6, 14), (13, 2)):
        img.set(x, y, "n")
    return img


def tuft_tile():
    """Sea grass drawn in front of actors: small, low, on the floor's edge."""
    img = blades(Img(T, T), [(2, 4, 1), (4, 6, 0), (6, 3, -1), (10, 5, 1), (12, 3, 0), (13, 4, 1)], "g", "L")
    img.rect(8, T - 2, 2, 2, "6")  # a shell in the weed
    img.set(8, T - 2, "f")
    return img


def sea_spikes():
    """The cave's sharp warm thorns, on a base of the sea's rock."""
    return spikes("r", "8", "P", base="1")


def far_rock_tile():
    """Distant rock with a faint ledge on its top row."""
    return far_tile("n", "1", ledge="3", notch="n")


def draw_tilesets():
    world_tilesets(
        "Sea", "SeaTerrain", slopes(ROCK, rim_colour, lip=("1", "n")),
        rock=rock_tile(), backwall=backwall_tile(), tuft=tuft_tile(), floor=floor_tile(),
        hole=hole_tile("1", "n"), earth=earth_tile(), spikes=sea_spikes(), far=far_rock_tile())


# ---------------------------------------------------------------- background

def sky():
    """Night over the sea: deep navy overhead, a faint band of light on the horizon, then the
    sea's dark surface with broken glints."""
    h = 144
    horizon = 66  # world y 78: just above the pools' surface, which hides all below it
    img = Img(STRIP, h)
    for y in range(h):
        for x in range(STRIP):
            if y < horizon:
                t = y / horizon
                c = "n" if dither(t * 0.9, x, y) else "1"
                if t > 0.8 and dither((t - 0.8) * 1.2, x + 1, y):
                    c = "D"
            else:
                t = (y - horizon) / (h - horizon)
                c = "n" if dither(0.55 - t * 0.4, x, y) else "1"
            img.set(x, y, c)
    r = rng(11)
    for _ in range(60):  # glints on the swell, shorter further off
        y = horizon + 2 + int(r() ** 1.5 * (h - horizon - 4))
        x = int(r() * STRIP)
        n = 2 + int((y - horizon) / 10)
        for k in range(n):
            img.set((x + k) % STRIP, y, "D" if k % 3 else "3")
    for _ in range(24):  # a few faint stars
        img.set(int(r() * STRIP), int(r() * horizon * 0.7), "D")
    return doubled(img)


def rocks():
    """Far sea stacks and headlands standing in the water, in silhouette with a faint rim."""
    h = 80
    img = Img(STRIP, h)
    heights = [0.0] * STRIP
    r = rng(5)
    for x in range(STRIP):  # a low line of far headland
        a = 2 * math.pi * x / STRIP
        heights[x] = 14 + 5 * math.sin(a * 3 + 0.4) + 3 * math.sin(a * 7 + 1.3)
    for _ in range(6):  # the stacks: tall, flat-topped, steep sides
        cx, w, tall = r() * STRIP, 6 + r() * 8, 22 + r() * 26
        for x in range(STRIP):
            d = wrapped_distance(x, cx)
            if d < w:
                heights[x] = max(heights[x], tall * (1 - (d / w) ** 6) ** 0.5)
    for x in range(STRIP):
        top = int(h - heights[x])
        for y in range(max(top, 0), h):
            img.set(x, y, "1")
        left = heights[x - 1]
        if heights[x] >= left:  # lit from the upper left: rising edges catch the light
            img.set(x, top, "3")
            if heights[x] - left > 1.5:
                img.set(x, top + 1, "n")
        for y in range(max(top, 0) + 3, h):  # strata
            if (y + int(2 * math.sin(x / 13))) % 8 == 0 and (x * 3 + y) % 5 == 0:
                img.set(x, y, "k")
        # The foot of every stack in white water, broken up.
        for y in range(h - 3, h):
            if img.get(x, y) == "1" and (x * 3 + y) % 5 == 0:
                img.set(x, y, "n")
    return doubled(img)


def cloud():
    """A long low cloud drifting over the sea, dithered so the sky shows through (96x20)."""
    w, h = 96, 20
    img = Img(w, h)
    for y in range(h):
        for x in range(w):
            u = (x - w / 2) / (w / 2)
            v = (y - h / 2 - 1.5 * math.sin(x / 11.0)) / (h / 2)
            dens = (1 - u * u) * (1 - min(1.0, abs(v) * 1.5)) * (0.8 + 0.2 * math.sin(x / 6.0 + y))
            if dens > 0 and dither(dens, x, y):
                # Lit on its upper side.
                img.set(x, y, "D" if v < -0.1 and dither(dens - 0.3, x + 2, y + 1) else "n")
    return img


def draw_backgrounds():
    write_strips((("SeaSky", sky()), ("SeaRocks", rocks()), ("SeaCloud", cloud())))

if __name__ == "__main__":
    draw_tilesets()
    draw_backgrounds()
