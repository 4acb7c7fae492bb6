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
from pixel import Img, Sheet, sprites_dir  # noqa: E402
from terrain import STRIP, dither, doubled, rng  # noqa: E402

OUT = sprites_dir()
T = 16


def out(group, name):
    return os.path.join(OUT, group, name)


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


def rock_pixel(x, y):
    return BASALT.get(x % T, y % T)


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
    img = basalt()
    for x in range(T):
        for d in range(len(CRUST)):
            c = crust_colour(d, x)
            if c:
                img.set(x, d, c)
    # Drips of cooled crust hang below the skin.
    for x, n in ((2, 5), (8, 4), (13, 5)):
        img.set(x, n, "4")
    return img


def slope(kind):
    """kind: UL/UR solid above a diagonal (ceiling), DL/DR solid below it (floor)."""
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
            c = rock_pixel(x, y)
            if kind in ("DL", "DR"):
                r = crust_colour(depth, x)
                if r:
                    c = r
            elif depth == 0:
                c = "k"  # a ceiling's underside is in shadow
            elif depth == 1:
                c = "2"
            img.set(x, y, c)
    return img


def earth_tile():
    """Packed ash under the floor: the basalt with a few cinders."""
    img = basalt()
    for x, y in ((5, 2), (13, 8), (9, 14)):
        if img.get(x, y) == "5":
            img.set(x, y, "4")
            img.set(x + 1, y, "d")
    return img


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
    img = Img(T, T)
    shards = [(3, 3, 0), (5, 4, 1), (10, 3, -1), (12, 2, 0)]
    for x, h, lean in shards:
        for k in range(h):
            xx = x + (lean if k == h - 1 else 0)
            img.set(xx, T - 1 - k, "5" if k < h - 1 else "d")
    img.set(5, T - 5, "6")
    img.set(8, T - 1, "8")
    img.set(8, T - 2, "9")
    return img


def spikes_tile():
    """Damage spikes on the tile's lower half (their collider): four obsidian thorns, red-hot."""
    img = Img(T, T)
    for cx in (2, 6, 10, 14):
        img.poly([(cx - 2.6, 16), (cx + 0.5, 6.5), (cx + 3.6, 16)], "9")
        for y in range(T):
            for x in range(cx + 1, cx + 4):
                if img.get(x, y) == "9":
                    img.set(x, y, "8")
        # A lit left edge from base to point, so each reads as a blade.
        for y in range(8, 15):
            for x in range(cx - 3, cx + 1):
                if img.get(x, y) == "9":
                    img.set(x, y, "o")
                    break
    img.rect(0, 15, 16, 1, "4")
    return img.outline("k")


def far_rock_tile():
    """FarHills: distant basalt, barely lighter than the dark behind it, a faint ledge on top."""
    img = Img(T, T)
    for y in range(T):
        for x in range(T):
            img.set(x, y, "2" if (x * 5 + y * 3) % 11 == 0 else "k")
    for x in range(T):
        img.set(x, 0, "2" if x % 4 else "4")
        if x % 2 == 0:
            img.set(x, 1, "2")
    return img


def hole_tile():
    img = Img(T, T)
    img.rect(0, 0, T, T, "k")
    for x, y in ((3, 4), (11, 9), (6, 13)):
        img.set(x, y, "2")
    return img


def tileset(path, tiles):
    s = Sheet(T, T, columns=4, pivot=(0, 0))
    for i, img in enumerate(tiles):
        s.add(str(i), img)
    s.write(path)


def draw_tilesets():
    # Lava.tsj: 0 SlopeUL, 1 SlopeUR, 2 SlopeDL, 3 SlopeDR, 4 Rock, 5 BackWall, 6 Tuft, 7 Grass.
    tileset(out("tilesets", "Lava"), [
        slope("UL"), slope("UR"), slope("DL"), slope("DR"),
        basalt(), backwall_tile(), tuft_tile(), floor_tile(),
    ])
    # LavaTerrain.tsj: 0 no shape, 1 block, 2-5 slopes UL UR DL DR, 6 Spikes, 7 far rock.
    tileset(out("tilesets", "LavaTerrain"), [
        hole_tile(), earth_tile(), slope("UL"), slope("UR"), slope("DL"), slope("DR"),
        spikes_tile(), far_rock_tile(),
    ])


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
        d = min(abs(x - peak), STRIP - abs(x - peak))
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
    for name, img in (("LavaSky", sky()), ("LavaVolcano", volcano()), ("LavaEmbers", embers())):
        s = Sheet(img.w, img.h)
        s.add(name, img)
        s.write(out("Backgrounds", name))


if __name__ == "__main__":
    draw_tilesets()
    draw_backgrounds()
