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
from pixel import Img  # noqa: E402
from tiles import (STRIP, T, blades, dither, doubled, hole_tile, pebbles, rimmed, rng, slopes,  # noqa: E402
                   spikes, two_bands, world_tilesets, write_strips)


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
    return rimmed(stone_tile(), coping_colour, len(COPING))


def earth_tile():
    """Packed fill under a floor: the same stone with a few worn chips."""
    return pebbles(stone_tile(), ((5, 3), (11, 12), (3, 10)), "S", "6")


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
    img = blades(Img(T, T), [(4, 3, -1), (6, 5, 0), (8, 4, 1), (11, 3, 0)], "L", "T", tip_rows=2)
    img.set(6, T - 6, "y")  # one gold bud
    return img


def spikes_tile():
    """Four gilt spear points, warm and sharp: narrower and taller than the cave's thorns."""
    return spikes("9", "8", "y", base="4", base_rows=2, width=(2.4, 3.4), tip=6.0, lit_top=7)


def far_stone_tile():
    """Far masonry: a faint grid of courses, barely lighter than the sky's deep blue."""
    img = Img(T, T)
    for y in range(T):
        for x in range(T):
            img.set(x, y, "D" if y % 8 == 0 or (x + (8 if (y // 8) % 2 else 0)) % 16 == 0 else "n")
    return img


def draw_tilesets():
    world_tilesets(
        "Sky", "SkyTerrain", slopes(stone_tile(), coping_colour, lip=("5", "S")),
        rock=stone_tile(), backwall=backwall_tile(), tuft=tuft_tile(), floor=floor_tile(),
        hole=hole_tile("1", "n", dots=((4, 5), (12, 10))), earth=earth_tile(), spikes=spikes_tile(),
        far=far_stone_tile())


# ---------------------------------------------------------------- background
# Back to front: the air (fixed on the screen), far towers (a quarter of the camera's motion) and a
# band of clouds (half, drifting). All of it stays in deep blues, below the stone's brightness.

def air():
    """Deep blue at the top fading to a hazy, slightly lighter band at the horizon."""
    return doubled(two_bands(144, 0.55, upper=(0, 0.55, "D", "n"), lower=(0.55, 0.9, "v", "D")))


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
    write_strips((("SkyAir", air()), ("SkyTowers", towers()), ("SkyClouds", clouds())))

if __name__ == "__main__":
    draw_tilesets()
    draw_backgrounds()
