"""Level objects (blocks, spikes, vines, locks, pads, bubbles) and the ambient level sprites
(darkness, lights, water and lava surfaces, decorations).

Run to redraw assets/sprites/objects/ and assets/sprites/Level/:
    python3 tools/art/objects.py [--preview DIR]
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import TRANSPARENT, Img, Sheet, sprites_dir, write_png  # noqa: E402

OBJECTS = os.path.join(sprites_dir(), "objects")
LEVEL = os.path.join(sprites_dir(), "Level")


# ---------------------------------------------------------------- helpers

def bevel(img, x0, y0, x1, y1, body, hi, sh):
    """A filled box (inclusive corners) lit from the upper left."""
    img.rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1, body)
    for x in range(x0, x1 + 1):
        img.set(x, y0, hi)
        img.set(x, y1, sh)
    for y in range(y0, y1 + 1):
        img.set(x0, y, hi)
        img.set(x1, y, sh)
    img.set(x1, y0, body)
    img.set(x0, y1, body)


def bezier(img, pts, c, width=1):
    """A cubic curve through four control points, drawn with a square brush."""
    (ax, ay), (bx, by), (cx, cy), (dx, dy) = pts
    for i in range(121):
        t = i / 120
        u = 1 - t
        x = u * u * u * ax + 3 * u * u * t * bx + 3 * u * t * t * cx + t * t * t * dx
        y = u * u * u * ay + 3 * u * u * t * by + 3 * u * t * t * cy + t * t * t * dy
        for ox in range(width):
            for oy in range(width):
                img.set(int(round(x - (width - 1) / 2 + ox)), int(round(y - (width - 1) / 2 + oy)), c)


def crop_into(src, w, h, ox, oy):
    """src placed at (ox, oy) in a new w x h image (what falls outside is cut)."""
    out = Img(w, h)
    out.blit(src, ox, oy)
    return out


def erode(img, rng, amount):
    """Knocks out a share of the edge pixels, so a piece crumbles."""
    out = img.copy()
    for y in range(img.h):
        for x in range(img.w):
            if not img.opaque(x, y):
                continue
            edge = any(not img.opaque(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if edge and rng.random() < amount:
                out.set(x, y, TRANSPARENT)
    return out


# ---------------------------------------------------------------- breakable block

def breakable_block():
    """A cracked stone block, lighter than the cave rock so it reads as breakable."""
    img = Img(16, 16, "5")
    bevel(img, 1, 1, 14, 14, "S", "l", "d")
    for x in range(2, 14):
        img.set(x, 13, "d")
    for y in range(2, 14):
        img.set(13, y, "d")
    img.set(2, 2, "l")
    # Speckles of grit.
    for x, y in ((4, 9), (10, 4), (6, 12), (11, 10), (3, 5)):
        img.set(x, y, "d")
    # The crack that says it breaks: dark, with a lit lip on its lower right.
    crack = [(9, 1), (9, 2), (8, 3), (8, 4), (7, 5), (7, 6), (6, 7), (5, 8), (4, 8), (3, 9), (2, 10), (1, 10),
             (7, 7), (8, 8), (9, 9), (9, 10), (10, 11), (11, 12), (11, 13), (11, 14),
             (10, 5), (11, 6), (12, 6), (13, 7), (14, 7)]
    for x, y in crack:
        img.set(x, y, "5")
    for x, y in crack:
        if img.get(x + 1, y) == "S":
            img.set(x + 1, y, "l")
    return img


def block_chunks():
    """The block split into pieces around seeds: {id: set of (x, y)}, and the seeds."""
    seeds = [(3, 3), (11, 2), (7, 7), (2, 12), (9, 12), (14, 9)]
    chunks = {}
    for y in range(16):
        for x in range(16):
            i = min(range(len(seeds)), key=lambda k: (x - seeds[k][0]) ** 2 + (y - seeds[k][1]) ** 2)
            chunks.setdefault(i, set()).add((x, y))
    return chunks, seeds


def block_break_frames():
    """Eight looks of the break on a 24x24 cell: cracks open, pieces part, fall and crumble away."""
    base = breakable_block()
    chunks, seeds = block_chunks()
    owner = {p: i for i, ps in chunks.items() for p in ps}
    frames = []
    rng = random.Random(7)
    for f in range(8):
        out = Img(24, 24)
        if f == 0:
            # Still whole: the cracks between the pieces show.
            img = base.copy()
            for (x, y), i in owner.items():
                if owner.get((x + 1, y), i) != i or owner.get((x, y + 1), i) != i:
                    img.set(x, y, "5")
            out.blit(img, 4, 4)
            frames.append(out)
            continue
        spread = [0, 1, 2, 3.5, 5, 6.5, 8, 9.5][f]
        drop = [0, 0, 0.5, 1.5, 3, 4.5, 6.5, 8.5][f]
        for i, ps in chunks.items():
            sx, sy = seeds[i]
            dx, dy = sx - 7.5, sy - 7.5
            n = math.hypot(dx, dy) or 1
            ox = int(round(dx / n * spread))
            oy = int(round(dy / n * spread * 0.6 + drop))
            piece = Img(24, 24)
            for (x, y) in ps:
                piece.set(x + 4 + ox, y + 4 + oy, base.get(x, y))
            if f >= 4:
                piece = erode(piece, rng, 0.25 * (f - 3))
            if f == 7 and i % 2:
                continue
            piece.outline("5")
            out.blit(piece, 0, 0)
        # Dust and grit thrown out of the cracks.
        for k in range(min(f * 2, 8)):
            a = rng.random() * math.tau
            r = 6 + spread + rng.random() * 3
            out.set(12 + math.cos(a) * r, 12 + math.sin(a) * r * 0.8 + drop * 0.5, "l" if k % 3 else "S")
        frames.append(out)
    return frames


def block_fragments():
    """The four quarters the fragment block lets out: top left, top right, bottom left, bottom right."""
    base = breakable_block()
    out = []
    for qx, qy in ((0, 0), (8, 0), (0, 8), (8, 8)):
        q = Img(10, 10)
        for y in range(8):
            for x in range(8):
                q.set(x + 1, y + 1, base.get(qx + x, qy + y))
        # Knock a corner off on the side that faced the middle of the block.
        cx, cy = (8 if qx == 0 else 1), (8 if qy == 0 else 1)
        for dx, dy in ((0, 0), (0, 1 if cy == 1 else -1), (1 if cx == 1 else -1, 0)):
            q.set(cx + dx, cy + dy, TRANSPARENT)
        # The broken faces get the dark edge the outer faces already have.
        for y in range(1, 9):
            for x in range(1, 9):
                inner_x = (x == 8 and qx == 0) or (x == 1 and qx == 8)
                inner_y = (y == 8 and qy == 0) or (y == 1 and qy == 8)
                if q.opaque(x, y) and (inner_x or inner_y):
                    q.set(x, y, "5")
        out.append(q)
    return out


# ---------------------------------------------------------------- breakable spike

def spike_tile(top_joined, bottom_joined):
    """Two spikes on a mount, base on the left, pointing right; the tile turns itself to its wall.
    The mount runs on past a joined end, so a line of spikes reads as one."""
    img = Img(16, 16)
    for y0 in (0, 8):
        tri = Img(16, 16)
        tri.poly([(2.5, y0 + 0.5), (2.5, y0 + 7.5), (15.0, y0 + 4.0)], "r")
        # Upper facet lit, lower facet in shadow, glowing tip.
        for y in range(16):
            for x in range(16):
                if tri.get(x, y) == "r":
                    if y < y0 + 3:
                        tri.set(x, y, "P")
                    elif y > y0 + 4:
                        tri.set(x, y, "8")
                    if x >= 11:
                        tri.set(x, y, "o")
        tri.set(13, y0 + 4, "y")
        tri.set(14, y0 + 4, "o")
        tri.outline("k")
        img.blit(tri, 0, 0)
    # The mount.
    y_lo = 0 if top_joined else 1
    y_hi = 15 if bottom_joined else 14
    for y in range(y_lo, y_hi + 1):
        img.set(0, y, "k")
        img.set(1, y, "4")
        img.set(2, y, "b")
        img.set(3, y, "k")
    if not top_joined:
        for x in range(4):
            img.set(x, 0, "k")
    if not bottom_joined:
        for x in range(4):
            img.set(x, 15, "k")
    for y in (3, 11):
        img.set(2, y, "6")
    return img


def spike_debris():
    a = Img.parse([
        "........",
        ".kk.....",
        ".kPkk...",
        ".kProkk.",
        ".k8rryok",
        ".k88okk.",
        ".kkkk...",
        "........",
    ])
    b = Img.parse([
        "........",
        "...kk...",
        "..kPrk..",
        "..krrk..",
        "..k8rk..",
        "..k4bk..",
        "...kk...",
        "........",
    ])
    return [a, b]


# ---------------------------------------------------------------- thorny vines

VINE_STEMS = {
    # Stems meet the tile edges at 4 and 11 on every side, so the two looks join in a checkerboard.
    1: [((4, -1), (4, 6), (11, 9), (11, 16)), ((11, -1), (11, 5), (4, 10), (4, 16)),
        ((-1, 11), (5, 11), (10, 4), (16, 4))],
    2: [((4, -1), (2, 5), (6, 11), (4, 16)), ((11, -1), (14, 5), (9, 11), (11, 16)),
        ((-1, 4), (5, 6), (10, 9), (16, 11))],
}
VINE_THORNS = {
    1: [(2, 3, -1, 0), (13, 2, 1, 0), (7, 7, 0, -1), (2, 13, -1, 0), (13, 13, 1, 0), (8, 12, 0, 1)],
    2: [(1, 2, -1, 0), (14, 7, 1, 0), (7, 13, 0, 1), (3, 10, -1, 0), (12, 1, 1, -1), (9, 6, 0, -1)],
}


def vine(kind, wither=-1):
    """A thorny vine tile; wither 0..3 browns it, drops its thorns and lets it fall apart."""
    rng = random.Random(kind * 10 + wither)
    img = Img(16, 16)
    stem, hi = ("g", "L") if wither < 0 else (["b", "6", "6", "d"][wither], ["6", "d", "d", "d"][wither])
    for pts in VINE_STEMS[kind]:
        bezier(img, pts, stem, 2)
    # Light along the upper left of each stem.
    lit = img.copy()
    for y in range(16):
        for x in range(16):
            if img.opaque(x, y) and not img.opaque(x - 1, y - 1) and not img.opaque(x, y - 1):
                lit.set(x, y, hi)
    img = lit
    if wither < 1:
        for x, y, dx, dy in VINE_THORNS[kind]:
            tip = "o" if wither < 0 else "6"
            body = "r" if wither < 0 else "4"
            img.set(x, y, body)
            img.set(x + dx, y + dy, tip)
            if dx and dy:
                continue
            # A thorn is a two-pixel base and a tip.
            img.set(x + dy, y + dx, body)
    if wither >= 1:
        img = erode(img, rng, [0, 0.15, 0.45, 0.8][wither])
    if wither >= 2:
        for _ in range(6 * wither):
            x, y = rng.randrange(16), rng.randrange(16)
            img.set(x, y, TRANSPARENT)
    img.outline("k")
    if wither >= 2:
        # Only specks of the outline hang on as it crumbles.
        for y in range(16):
            for x in range(16):
                if img.get(x, y) == "k" and rng.random() < 0.4 * (wither - 1):
                    img.set(x, y, TRANSPARENT)
    return img


# ---------------------------------------------------------------- locks

def door():
    """A plank door three tiles tall with iron bands."""
    img = Img(16, 48, "k")
    img.rect(1, 1, 14, 46, "b")
    for x0 in (1, 6, 11):
        for y in range(1, 47):
            img.set(x0, y, "6")
    for x in (5, 10, 14):
        for y in range(1, 47):
            img.set(x, y, "4")
    # Grain.
    for x, y in ((3, 8), (3, 9), (8, 30), (8, 31), (13, 20), (12, 40), (12, 41), (3, 38), (8, 5)):
        img.set(x, y, "4")
    for y0 in (2, 43, 11, 36):
        for y in (y0, y0 + 1):
            for x in range(1, 15):
                img.set(x, y, "d" if y == y0 + 1 else "S")
        for x in (3, 8, 12):
            img.set(x, y0, "l")
    return img


def padlock(img, ox, oy, opened=False, body="o", hi="y", sh="9"):
    """A padlock whose top-left corner is (ox, oy): shackle above, keyhole in the body."""
    lift = 2 if opened else 0
    shackle = [(1, 4), (1, 3), (1, 2), (2, 1), (3, 0), (4, 0), (5, 1), (6, 2), (6, 3), (6, 4)]
    for x, y in shackle:
        if opened and x == 6 and y >= 3:
            continue
        img.set(ox + x, oy + y - lift, "l")
    bx, by = ox - 1, oy + 4
    img.rect(bx, by, 10, 8, "k")
    img.rect(bx + 1, by + 1, 8, 6, body)
    for x in range(bx + 1, bx + 9):
        img.set(x, by + 1, hi)
        img.set(x, by + 6, sh)
    img.set(bx + 1, by + 2, hi)
    # The keyhole.
    img.set(ox + 3, by + 2, "k")
    img.set(ox + 4, by + 2, "k")
    img.set(ox + 3, by + 3, "k")
    img.set(ox + 4, by + 3, "k")
    img.set(ox + 3, by + 4, "k")
    img.set(ox + 4, by + 4, "k")
    img.set(ox + 4, by + 5, "k")
    img.set(ox + 3, by + 5, "k")


def lock_frames():
    base = door()
    padlock(base, 4, 17)
    frames = {"Lock_0": base}
    # Slamming shut: a flash of the shut door, then a jolt of the lock.
    frames["Lock_Lock_0"] = base.copy().recolour(
        {"b": "l", "6": "w", "4": "S", "d": "S", "S": "l", "o": "w", "y": "w", "9": "l"})
    jolt = door()
    padlock(jolt, 4, 16)
    frames["Lock_Lock_1"] = jolt
    # Opening: the shackle springs and the door cracks across, then the halves draw into ceiling
    # and floor while the broken padlock drops out of the gap.
    opened = door()
    padlock(opened, 4, 17, opened=True)
    for x in range(16):
        opened.set(x, 24, "k")
    frames["Lock_Break_0"] = opened
    bare = door()
    top = crop_into(bare, 16, 24, 0, 0)
    bottom = crop_into(bare, 16, 24, 0, -24)
    for x in range(16):
        top.set(x, 23, "k")
        bottom.set(x, 0, "k")
    for i, gap in enumerate((5, 12, 20)):
        out = Img(16, 48)
        out.blit(top, 0, -gap)
        out.blit(bottom, 0, 24 + gap)
        if i < 2:
            piece = Img(16, 48)
            padlock(piece, 4, 19 + 5 * i, opened=True, body="9", hi="o", sh="4")
            out.blit(erode(piece, random.Random(i), 0.35 * i), 0, 0)
        frames["Lock_Break_%d" % (i + 1)] = out
    return frames


def stone_gate():
    """The lesson's gate: a stone slab with a glowing arrow rune, no keyhole: no key opens it."""
    img = Img(16, 48, "1")
    img.rect(1, 1, 14, 46, "v")
    for y in range(1, 47):
        img.set(1, y, "C" if y % 12 else "v")
        img.set(14, y, "D")
    for x in range(1, 15):
        img.set(x, 1, "C")
    for y0 in (16, 32):
        for x in range(1, 15):
            img.set(x, y0, "D")
            img.set(x, y0 + 1, "C")
    for x, y in ((5, 6), (10, 12), (4, 37), (11, 42)):
        img.set(x, y, "D")
    return img


def rune(img, cy, c, glow):
    """A right-pointing arrow rune centred on row cy."""
    pts = [(4, cy), (5, cy), (6, cy), (7, cy), (8, cy), (9, cy), (8, cy - 1), (7, cy - 2), (8, cy + 1), (7, cy + 2),
           (10, cy)]
    for x, y in pts:
        img.set(x, y, c)
    for x, y in pts:
        for dx, dy in ((0, -1), (0, 1), (1, 0), (-1, 0)):
            if img.get(x + dx, y + dy) == "v":
                img.set(x + dx, y + dy, glow or "D")


def lock_tutorial_frames():
    base = stone_gate()
    rune(base, 24, "C", None)
    frames = {"LockTutorial_0": base}
    bright = stone_gate()
    rune(bright, 24, "w", "C")
    frames["LockTutorial_Open_0"] = bright
    # The slab sinks into the floor.
    for i, drop in enumerate((16, 32)):
        g = stone_gate()
        rune(g, 24, "C", None)
        frames["LockTutorial_Open_%d" % (i + 1)] = crop_into(g, 16, 48, 0, drop)
    return frames


# ---------------------------------------------------------------- bouncy block, bubble block

def bouncy(pad_top, pad_w=12):
    """A springy pad, mount at the bottom, pad facing up (the block turns itself to face away from
    its wall). pad_top is the pad's top row."""
    img = Img(16, 16)
    # The mount, partly sunk in the wall.
    bevel(img, 1, 12, 14, 15, "S", "l", "d")
    # The spring coil between mount and pad.
    coil_top = pad_top + 4
    ys = list(range(coil_top, 12))
    for i, y in enumerate(ys):
        # A zigzag wire, lit on its rising strokes.
        a, b = (4, 11) if i % 2 == 0 else (11, 4)
        img.line(a, y, b, y, "d")
        img.set(a, y, "S")
        img.set(b, y, "S")
        if i % 2 == 0:
            for x in range(5, 11):
                img.set(x, y, "l")
    # The pad.
    x0 = 8 - pad_w // 2
    bevel(img, x0, pad_top, x0 + pad_w - 1, pad_top + 3, "G", "T", "L")
    img.set(x0, pad_top, TRANSPARENT)
    img.set(x0 + pad_w - 1, pad_top, TRANSPARENT)
    img.set(x0 + 2, pad_top + 1, "w")
    out = Img(16, 16)
    out.blit(img, 0, 0)
    # Dark outline, kept inside the 16x16 cell.
    framed = Img(18, 18)
    framed.blit(out, 1, 1)
    framed.outline("k")
    return crop_into(framed, 16, 16, -1, -1)


def bubble_body():
    img = Img(16, 16)
    for y in range(16):
        for x in range(16):
            inside = 1 <= x <= 14 and 1 <= y <= 14 and not ((x in (1, 14)) and (y in (1, 14)))
            if inside and (x + y) % 2 == 0:
                img.set(x, y, "C")
    for x, y in ((10, 10), (11, 11), (12, 10), (10, 12)):
        img.set(x, y, "B")
    return img


def bubble_edges():
    img = Img(16, 16)
    for y in range(16):
        for x in range(16):
            corner = (x in (0, 15) and y in (0, 1, 14, 15)) or (y in (0, 15) and x in (0, 1, 14, 15))
            if (x in (0, 15) or y in (0, 15)) and not corner:
                img.set(x, y, "D")
            elif (x in (1, 14) or y in (1, 14)) and not (x in (1, 14) and y in (1, 14)):
                img.set(x, y, "B")
    img.set(1, 1, "D")
    img.set(14, 1, "D")
    img.set(1, 14, "D")
    img.set(14, 14, "D")
    # The glint, upper left.
    for x, y in ((3, 3), (4, 3), (5, 3), (3, 4), (3, 5), (6, 4)):
        img.set(x, y, "w")
    for x, y in ((12, 13), (13, 12)):
        img.set(x, y, "C")
    return img


# ---------------------------------------------------------------- level ambience

def light_circle():
    """The light's mask: a disc of radius 7.5 with a dithered rim (mask alpha is on or off)."""
    img = Img(16, 16)
    img.radial(7.5, 7.5, lambda d, x, y: "w" if d <= 6.0 or (d <= 7.6 and (x + y) % 2 == 0) else None)
    return img


def water_surface(kind):
    """256 wide: the surface band on top (kept as drawn by the slicing), the body below (stretched).
    The tint of the overlay colours it; white is the crest, blue the body."""
    img = Img(256, 16, "B")
    rng = random.Random(kind)
    for x in range(256):
        # Waves of a few lengths that all repeat within the 256 units.
        h = math.sin(x * math.tau / 32) * 0.9 + math.sin(x * math.tau / 64 + 1.3) * 0.8
        if kind == 2:
            h += math.sin(x * math.tau / 16 + 0.4) * 0.7
        top = int(round(1.5 - h))
        for y in range(0, max(0, top)):
            img.set(x, y, TRANSPARENT)
        img.set(x, max(0, top), "w")
        img.set(x, max(0, top) + 1, "C")
        img.set(x, max(0, top) + 2, "C" if (x // 3) % 2 else "B")
    # Foam flecks under the crest.
    for _ in range(14 if kind == 1 else 26):
        x = rng.randrange(256)
        y = rng.randrange(4, 6)
        img.set(x, y, "C")
        if kind == 2:
            img.set(x + 1, y, "w")
    return img


def magma_band():
    """768 wide, made of one 256-wide pattern, as the band jumps in 256-unit steps."""
    tile = Img(256, 16)
    rng = random.Random(5)
    x = 3
    while x < 250:
        r = rng.choice((1.5, 2, 2.5, 3, 3.5))
        cy = 15 - r + rng.choice((0, 0, 1))
        b = Img(16, 16)
        b.disc(7.5, cy - 0.5, r, "9")
        b.disc(7.0, cy - 1.0, r * 0.45, "o")
        b.set(int(7.5 - r * 0.5), int(cy - r * 0.6), "y")
        b.outline("8")
        # Bubbles sit on the surface: nothing below the bottom row.
        tile.blit(b, int(x - 7), 0)
        x += rng.randrange(int(r * 2) + 4, int(r * 2) + 16)
    out = Img(768, 16)
    for k in range(3):
        out.blit(tile, 256 * k, 0)
    return out


def lava_bubble():
    img = Img(16, 16)
    img.rect(0, 5, 16, 11, "9")
    for x in range(16):
        img.set(x, 5, "o")
        img.set(x, 6, "o" if x % 5 else "y")
    for x, y in ((2, 9), (3, 9), (4, 10), (9, 12), (10, 12), (11, 11), (6, 14), (13, 8), (14, 14), (1, 13)):
        img.set(x, y, "r")
    for x, y in ((5, 12), (12, 13), (3, 15), (8, 10)):
        img.set(x, y, "8")
    # The bubble breaking the surface.
    b = Img(16, 16)
    b.disc(8.0, 4.0, 2.8, "9")
    b.disc(7.5, 3.5, 1.2, "o")
    b.set(7, 2, "y")
    b.outline("8")
    for y in range(6, 16):
        for x in range(16):
            b.set(x, y, TRANSPARENT)
    img.blit(b, 0, 0)
    for x in range(16):
        if img.get(x, 4) == TRANSPARENT:
            img.set(x, 4, "8")
    return img


def gem_spike():
    """A cluster of pink crystal points growing upright from the tile."""
    img = Img(16, 16)
    shards = [
        [(6.0, 15.5), (10.0, 15.5), (9.0, 2.0), (7.5, 0.5)],
        [(2.0, 15.5), (6.0, 15.5), (3.5, 6.0), (2.0, 7.5)],
        [(10.0, 15.5), (14.5, 15.5), (13.5, 7.5), (12.0, 5.5)],
    ]
    for pts in shards:
        s = Img(16, 16)
        s.poly(pts, "p")
        # Lit left facet, shaded right facet.
        for y in range(16):
            xs = [x for x in range(16) if s.opaque(x, y)]
            if not xs:
                continue
            mid = (xs[0] + xs[-1]) / 2
            for x in xs:
                if x < mid - 0.6:
                    s.set(x, y, "f")
                elif x > mid + 0.6:
                    s.set(x, y, "V")
        s.outline("2")
        img.blit(s, 0, 0)
    for x, y in ((7, 3), (7, 4), (3, 8), (12, 8)):
        img.set(x, y, "w")
    return img


def abyss_plant():
    """A glowing plant of the deep: teal fronds with pale bulbs."""
    img = Img(16, 16)
    bezier(img, ((7, 15), (6, 10), (9, 7), (7, 2)), "g", 1)
    bezier(img, ((7, 15), (4, 12), (2, 9), (3, 5)), "g", 1)
    bezier(img, ((8, 15), (11, 12), (13, 10), (12, 6)), "g", 1)
    for x, y in ((7, 2), (3, 5), (12, 6)):
        b = Img(16, 16)
        b.disc(x, y - 0.5, 1.6, "C")
        b.set(x - 1, y - 1, "w")
        img.blit(b, 0, 0)
    for x, y in ((8, 9), (4, 10), (11, 11)):
        img.set(x, y, "T")
    img.outline("3")
    return img


# ---------------------------------------------------------------- sheets

def build():
    sheets = {}

    s = Sheet(16, 16)
    s.add("BreakableBlock_0", breakable_block())
    sheets[os.path.join(OBJECTS, "BreakableBlock")] = s

    s = Sheet(24, 24)
    for i, f in enumerate(block_break_frames()):
        s.add("BreakableBlock_Break_%d" % i, f)
    sheets[os.path.join(OBJECTS, "BreakableBlockBreak")] = s

    s = Sheet(10, 10)
    for i, f in enumerate(block_fragments()):
        s.add("BlockFragment_%d" % i, f)
    sheets[os.path.join(OBJECTS, "BlockFragment")] = s

    s = Sheet(16, 16)
    s.add("BreakableSpike_Lone", spike_tile(False, False))
    s.add("BreakableSpike_First", spike_tile(False, True))
    s.add("BreakableSpike_Middle", spike_tile(True, True))
    s.add("BreakableSpike_Last", spike_tile(True, False))
    sheets[os.path.join(OBJECTS, "BreakableSpike")] = s

    s = Sheet(8, 8)
    for i, f in enumerate(spike_debris()):
        s.add("SpikeDebris_%d" % i, f)
    sheets[os.path.join(OBJECTS, "SpikeDebris")] = s

    s = Sheet(16, 16, columns=5)
    for kind in (1, 2):
        s.add("SpikyVine%d_0" % kind, vine(kind))
        for w in range(4):
            s.add("SpikyVine%d_Wither_%d" % (kind, w), vine(kind, w))
    sheets[os.path.join(OBJECTS, "SpikyVine")] = s

    s = Sheet(16, 48)
    for name, f in lock_frames().items():
        s.add(name, f)
    sheets[os.path.join(OBJECTS, "Lock")] = s

    s = Sheet(16, 48)
    for name, f in lock_tutorial_frames().items():
        s.add(name, f)
    sheets[os.path.join(OBJECTS, "LockTutorial")] = s

    s = Sheet(16, 16)
    s.add("BouncyBlock_0", bouncy(2))
    s.add("BouncyBlock_Bounce_0", bouncy(6, 14))
    s.add("BouncyBlock_Bounce_1", bouncy(0, 10))
    sheets[os.path.join(OBJECTS, "BouncyBlock")] = s

    s = Sheet(16, 16)
    s.add("BubbleBlock_0", bubble_body())
    s.add("BubbleBlock_Edges", bubble_edges())
    sheets[os.path.join(OBJECTS, "BubbleBlock")] = s

    # Level: one sheet per sprite, the frame named as the data asks for it.
    s = Sheet(16, 16)
    s.add("Darkness", Img(16, 16, "w"))
    sheets[os.path.join(LEVEL, "Darkness")] = s
    s = Sheet(16, 16)
    s.add("LightCircle", light_circle())
    sheets[os.path.join(LEVEL, "LightCircle")] = s
    for name, kind in (("WaterOverlay", 1), ("TidalWaterOverlay", 2)):
        s = Sheet(256, 16)
        # Sliced: the top 6 rows (the surface) keep their size, the body stretches down.
        s.add(name, water_surface(kind), border=(0, 0, 0, 6))
        sheets[os.path.join(LEVEL, name)] = s
    s = Sheet(768, 16)
    s.add("MagmaBubbles", magma_band())
    sheets[os.path.join(LEVEL, "MagmaBubbles")] = s
    s = Sheet(16, 16)
    s.add("LavaBubble", lava_bubble())
    s.add("GemSpike", gem_spike())
    s.add("AbyssPlant", abyss_plant())
    sheets[os.path.join(LEVEL, "Decorations")] = s
    return sheets


def main():
    preview = None
    if "--preview" in sys.argv:
        preview = sys.argv[sys.argv.index("--preview") + 1]
        os.makedirs(preview, exist_ok=True)
    for path, sheet in build().items():
        sheet.write(path)
        if preview:
            from pixel import read_xpm
            img = read_xpm(path + ".xpm")
            scale = 2 if img.w > 300 else 6
            write_png(os.path.join(preview, os.path.basename(path) + ".png"), img, scale, (96, 96, 112))


if __name__ == "__main__":
    main()
