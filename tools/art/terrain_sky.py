#!/usr/bin/env python3
"""World 4's sky city: its two tilesets and its parallax background.

Run: python3 tools/art/terrain_sky.py  (redraws assets/sprites/tilesets/Sky*, and
assets/sprites/Backgrounds/Sky{Air,Towers,Clouds})

The city is built of pale dressed stone with gold on its floors' copings, under a blue sky. The
stone is kept a step greyer than the white of the ball, and the gold trim only on the edges the
ball rolls along, so actors still read in front of it; the far towers and clouds are dim blues,
darker and flatter than any tile.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, Sheet, sprites_dir  # noqa: E402
from terrain import STRIP, dither, doubled, rng, tileset  # noqa: E402

OUT = sprites_dir()
T = 16


def out(group, name):
    return os.path.join(OUT, group, name)


# ---------------------------------------------------------------- dressed stone
# Two courses of 8-px blocks, the lower one offset by half a block, so the tile wraps without a
# seam. Each block is bevelled: lit along its top and left, shaded along its bottom and right.

STONE = {"mortar": "6", "lit": "w", "body": "l", "shade": "S", "fleck": "S"}
DARK_STONE = {"mortar": "1", "lit": "S", "body": "d", "shade": "5", "fleck": "5"}


def block_at(x, y):
    """(block column, block row, x inside block, y inside block) of a tile pixel."""
    row = (y % T) // 8
    shift = 8 if row % 2 else 0
    bx = (x + shift) % T
    return bx // 16, row, bx % 16, y % 8


def stone_pixel(x, y, pal):
    _, row, ix, iy = block_at(x, y)
    if iy == 7 or ix == 15:
        return pal["mortar"]
    if iy == 0 or ix == 0:
        return pal["lit"] if (ix + iy + row) % 3 else pal["body"]
    if iy == 6 or ix == 14:
        return pal["shade"]
    if (x * 7 + y * 5 + row * 3) % 23 == 0:
        return pal["fleck"]
    return pal["body"]


def stone_tile(pal=STONE):
    img = Img(T, T)
    for y in range(T):
        for x in range(T):
            img.set(x, y, stone_pixel(x, y, pal))
    return img


# Floor coping, top down: a gold lip catching the light, a gold band, its shadow, then the stone.
COPING = ["y", "o", "9", "4"]


def coping_colour(depth, x):
    if depth == 0:
        return "7" if x % 6 == 1 else "y"
    if depth == 1 and x % 4 == 3:
        return "y"
    if depth == 3 and x % 2:
        return None  # the shadow line breaks so the stone shows under it
    return COPING[depth] if depth < len(COPING) else None


def floor_tile():
    img = stone_tile()
    for x in range(T):
        for d in range(len(COPING)):
            c = coping_colour(d, x)
            if c:
                img.set(x, d, c)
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
            c = stone_pixel(x, y, STONE)
            if kind in ("DL", "DR"):
                r = coping_colour(depth, x)
                if r:
                    c = r
            elif depth == 0:
                c = "5"   # a ceiling's underside is in shadow
            elif depth == 1:
                c = "S"
            img.set(x, y, c)
    return img


def earth_tile():
    """Packed fill under a floor: the same stone with a few worn chips."""
    img = stone_tile()
    for x, y in ((5, 3), (11, 12), (3, 10)):
        img.set(x, y, "S")
        img.set(x + 1, y, "6")
    return img


def backwall_tile():
    """Stone in the shade of a gatehouse: dark enough that every actor reads in front of it."""
    img = stone_tile(DARK_STONE)
    # A pilaster's thin gold seam down the middle of every other block row.
    for y in range(T):
        if y % 8 not in (0, 7):
            img.set(7, y, "4")
    return img


def tuft_tile():
    """A small planter herb on the floor edge, drawn in front of actors: low and thin."""
    img = Img(T, T)
    blades = [(4, 3, -1), (6, 5, 0), (8, 4, 1), (11, 3, 0)]
    for x, h, lean in blades:
        for k in range(h):
            xx = x + (lean if k >= h - 2 else 0)
            img.set(xx, T - 1 - k, "L" if k < h - 2 else "T")
    img.set(6, T - 6, "y")  # one gold bud
    return img


def spikes_tile():
    """Damage spikes on the tile's lower half: four gilt spear points, warm and sharp."""
    img = Img(T, T)
    for cx in (2, 6, 10, 14):
        img.poly([(cx - 2.4, 16), (cx + 0.5, 6.0), (cx + 3.4, 16)], "9")
        for y in range(T):
            for x in range(cx + 1, cx + 4):
                if img.get(x, y) == "9":
                    img.set(x, y, "8")
        for y in range(7, 15):
            for x in range(cx - 3, cx + 1):
                if img.get(x, y) == "9":
                    img.set(x, y, "y")
                    break
    img.rect(0, 14, 16, 2, "4")
    return img.outline("k")


def far_stone_tile():
    """Far masonry: a faint grid of courses, barely lighter than the sky's deep blue."""
    img = Img(T, T)
    for y in range(T):
        for x in range(T):
            img.set(x, y, "D" if y % 8 == 0 or (x + (8 if (y // 8) % 2 else 0)) % 16 == 0 else "n")
    return img


def hole_tile():
    img = Img(T, T)
    img.rect(0, 0, T, T, "1")
    for x, y in ((4, 5), (12, 10)):
        img.set(x, y, "n")
    return img


def draw_tilesets():
    # Sky.tsj: 0 SlopeUL, 1 SlopeUR, 2 SlopeDL, 3 SlopeDR, 4 Rock, 5 BackWall, 6 Tuft, 7 Grass.
    tileset(out("tilesets", "Sky"), [
        slope("UL"), slope("UR"), slope("DL"), slope("DR"),
        stone_tile(), backwall_tile(), tuft_tile(), floor_tile(),
    ])
    # SkyTerrain.tsj: 0 no shape, 1 block, 2-5 slopes UL UR DL DR, 6 spikes, 7 far stone.
    tileset(out("tilesets", "SkyTerrain"), [
        hole_tile(), earth_tile(), slope("UL"), slope("UR"), slope("DL"), slope("DR"),
        spikes_tile(), far_stone_tile(),
    ])


# ---------------------------------------------------------------- background
# Back to front: the air (fixed on the screen), far towers (a quarter of the camera's motion) and a
# band of clouds (half, drifting). All of it stays in deep blues, below the stone's brightness.

def air():
    """Deep blue at the top fading to a hazy, slightly lighter band at the horizon."""
    h = 144
    img = Img(STRIP, h)
    for y in range(h):
        t = y / (h - 1)
        for x in range(STRIP):
            if t < 0.55:
                c = "D" if dither(t / 0.55, x, y) else "n"
            else:
                c = "v" if dither((t - 0.55) / 0.9, x, y) else "D"
            img.set(x, y, c)
    return doubled(img)


def towers():
    """Far spires and domes of the city on a long wall, in dim silhouette lit on their left."""
    h = 88
    img = Img(STRIP, h)
    heights = [22.0] * STRIP
    r = rng(5)
    shapes = []
    x = 4
    while x < STRIP - 10:
        w = 8 + int(r() * 10)
        tall = 28 + int(r() * 36)
        shapes.append((x, w, tall, r() < 0.4))
        x += w + 4 + int(r() * 14)
    tops = {}
    for x0, w, tall, dome in shapes:
        for x in range(x0, x0 + w):
            heights[x] = max(heights[x], tall)
        tops[x0] = (w, tall, dome)
    body = Img(STRIP, h)
    for x in range(STRIP):
        for y in range(int(h - heights[x]), h):
            body.set(x, y, "1")
    for x0, (w, tall, dome) in tops.items():
        top = h - tall
        cx = x0 + (w - 1) / 2
        if dome:
            rr = w / 2 + 1
            body.radial(cx, top, lambda d, x, y: "1" if d <= rr and y <= top else None)
        else:
            body.poly([(x0 - 1, top + 1), (cx + 0.5, top - 14), (x0 + w + 1, top + 1)], "1")
        # Narrow windows, some lit gold.
        for wy in range(top + 6, h - 26, 9):
            for wx in range(x0 + 2, x0 + w - 2, 4):
                body.set(wx, wy, "4" if (wx + wy) % 3 else "b")
                body.set(wx, wy + 1, "4")
    img.blit(body, 0, 0)
    # The light from the upper left catches each silhouette's left edge.
    for y in range(h):
        for x in range(STRIP):
            if img.get(x, y) == "1" and img.get(x - 1, y) in (".",) and (x > 0):
                img.set(x, y, "n")
                img.set(x + 1, y, "n")
            if img.get(x, y) == "1" and img.get(x, y - 1) == ".":
                img.set(x, y, "n")
    # Battlements along the long wall's top.
    for x in range(STRIP):
        if heights[x] == 22.0 and x % 6 < 3:
            img.set(x, h - 23, "1")
            img.set(x, h - 24, "n")
    return doubled(img)


def clouds():
    """A slow bank of puffy cloud below the towers' tops, thinning to a dither at its edges so the
    city shows through; lit along the top left of each puff."""
    w, h = 160, 32
    img = Img(w, h)
    r = rng(17)
    puffs = [(14 + i * 19 + r() * 6, 15 + r() * 5, 10 + r() * 5) for i in range(7)]
    puffs += [(24 + i * 37, 20, 14) for i in range(4)]  # the bank's body joining the puffs

    def inside(x, y):
        best = 0.0
        for cx, cy, rad in puffs:
            d = math.hypot(x - cx, (y - cy) * 1.3)
            best = max(best, 1 - d / rad)
        return best

    for y in range(h):
        for x in range(w):
            dens = inside(x, y)
            if dens <= 0:
                continue
            if dens > 0.35 or dither(dens / 0.35 * 0.6, x, y):
                lit = inside(x - 2, y - 2) <= 0.02
                img.set(x, y, "C" if lit and dither(0.4, x, y) else "v")
    return img


def draw_backgrounds():
    for name, img in (("SkyAir", air()), ("SkyTowers", towers()), ("SkyClouds", clouds())):
        s = Sheet(img.w, img.h)
        s.add(name, img)
        s.write(out("Backgrounds", name))


if __name__ == "__main__":
    draw_tilesets()
    draw_backgrounds()
