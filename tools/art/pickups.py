"""Pickups: gems, heart, key, sword and treasure, with their collect bursts.

Run to redraw assets/sprites/pickups/. Helping things are bright with a glint and a dark outline;
the sizes follow the colliders (gem radius 6, heart 12x12, key 10x14, treasure 16x16, sword 8).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, Sheet, sprites_dir  # noqa: E402

OUT = os.path.join(sprites_dir(), "pickups")

# ---------------------------------------------------------------- shared bits

GEM = [
    "..TwTTTTGG..",
    ".TwTTTTGGGL.",
    "TTTTTTGGGGLL",
    "LLLLLLLLLLgg",
    ".GGGTGLLLgg.",
    "..GGTGLLgg..",
    "...GTLLgg...",
    "....TLgg....",
    ".....Lg.....",
]
BLUE = {"T": "C", "G": "B", "L": "B", "g": "D"}


def gem_img(blue=False):
    g = Img.parse(GEM)
    if blue:
        g.recolour(BLUE)
        # The blue's darker facets keep the cut readable with fewer blues to hand.
        for y, row in enumerate(GEM):
            for x, c in enumerate(row):
                if c == "L" and x >= 6:
                    g.set(x, y, "D")
    return g


def star(img, cx, cy, arm, c="w", centre=None):
    """A four-pointed sparkle."""
    img.set(cx, cy, centre or c)
    for i in range(1, arm + 1):
        for dx, dy in ((i, 0), (-i, 0), (0, i), (0, -i)):
            img.set(cx + dx, cy + dy, c)


def sparks(img, cx, cy, r, n, c, phase=0.0, size=1):
    for i in range(n):
        a = phase + 2 * math.pi * i / n
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        if size > 1:
            star(img, int(round(x)), int(round(y)), size - 1, c)
        else:
            img.set(int(round(x)), int(round(y)), c)


def centred(src, w, h, dx=0, dy=0):
    out = Img(w, h)
    out.blit(src, (w - src.w) // 2 + dx, (h - src.h) // 2 + dy)
    return out


def squeezed(src, k, mirror=False):
    """src narrowed about its centre to a factor k (0 < k <= 1): a turn seen edge-on."""
    out = Img(src.w, src.h)
    cx = (src.w - 1) / 2
    half = max(0.5, k * src.w / 2)
    for y in range(src.h):
        for x in range(src.w):
            if abs(x - cx) > half:
                continue
            sx = int(round(cx + (x - cx) / k)) if k > 0 else int(cx)
            if mirror:
                sx = src.w - 1 - sx
            out.set(x, y, src.get(sx, y))
    return out


def burst(body_col, light_col, frame, w=16, h=16, item=None):
    """The collect: a flash of the item, then a ring of sparks flying out and fading."""
    img = Img(w, h)
    cx, cy = (w - 1) / 2, (h - 1) / 2
    if frame == 0 and item is not None:
        flash = item.copy()
        flash.recolour({c: light_col for c in "rpfGTLgBCDoy9b8S6l4"})
        flash.recolour({"k": body_col})
        img.blit(flash, (w - item.w) // 2, (h - item.h) // 2 - 1)
        star(img, int(cx) + 5, int(cy) - 5, 2, "w")
    elif frame == 1:
        sparks(img, cx, cy, 4.5, 8, light_col, size=2)
        star(img, int(cx), int(cy), 1, "w")
    elif frame == 2:
        sparks(img, cx, cy, 6.5, 8, body_col, size=2)
        sparks(img, cx, cy, 3.5, 4, "w", phase=math.pi / 4)
    else:
        sparks(img, cx, cy, 7.5, 8, body_col)
    return img


# ---------------------------------------------------------------- gems


def gems(sheet):
    for blue in (False, True):
        name = "GemBlue" if blue else "GemGreen"
        body, light = ("B", "C") if blue else ("G", "T")
        base = gem_img(blue).outline("k")
        for f in range(4):
            img = centred(base, 16, 16, 0, 1)
            # The glint travels over the table and flares once a loop.
            if f == 1:
                img.set(5, 4, "w")
                img.set(6, 4, "w")
            if f == 2:
                star(img, 12, 3, 2, "w", centre="w")
            if f == 3:
                star(img, 12, 3, 1, light)
            sheet.add("%s_%d" % (name, f), img)
        for f in range(4):
            sheet.add("%s_Collect_%d" % (name, f), burst(body, light, f, item=base))


# ---------------------------------------------------------------- heart

HEART = [
    ".88...88..",
    "8rrr.8rrr8",
    "rwprrrrrr8",
    "rprrrrrrr8",
    "rrrrrrrr88",
    ".rrrrrrr8.",
    "..rrrrr8..",
    "...rrr8...",
    "....r8....",
]


def heart_img():
    h = Img.parse(HEART)
    # The top lobes' dark tips belong to the shadow side only.
    h.set(1, 0, "r")
    h.set(2, 0, "r")
    h.set(6, 0, "r")
    return h.outline("k")


def hearts(sheet):
    base = heart_img()
    for f, dy in enumerate((0, -1, -1, 0)):
        img = centred(base, 16, 16, 0, dy)
        if f == 2:
            star(img, 12, 3, 1, "w")
        sheet.add("Heart_%d" % f, img)
    for f in range(4):
        sheet.add("Heart_Collect_%d" % f, burst("r", "p", f, item=base))


# ---------------------------------------------------------------- key

KEY = [
    "..oooo..",
    ".oyyyoo.",
    "oy7..oob",
    "oy....ob",
    "oo....ob",
    ".oo..obb",
    "..oyobb.",
    "...yo...",
    "...yo...",
    "...yoob.",
    "...yo...",
    "...yoob.",
    "...yob..",
    "...ob...",
]


def keys(sheet):
    base = Img.parse(KEY).outline("k")
    # A turn about the shaft: full face, foreshortened, edge-on, the back foreshortened.
    looks = [base, squeezed(base, 0.7), squeezed(base, 0.35), squeezed(base, 0.7, mirror=True)]
    for f, look in enumerate(looks):
        img = centred(look, 16, 16)
        if f == 0:
            img.set(5, 2, "w")
        sheet.add("Key_%d" % f, img)
    for f in range(4):
        sheet.add("Key_Collect_%d" % f, burst("o", "y", f, item=base))


# ---------------------------------------------------------------- treasure

CHEST = [
    "..4444444444444...",
    ".4b6666o66666b4...",
    "4b66666o666666b4..",
    "4bbbbbbobbbbbbb4..",
    "4oooooyyyoooooo4..",
    "4bbbbbyky bbbbb4..",
    "4bbbbbbybbbbbbb4..",
    "4bbbbbbobbbbbbb4..",
    "4bbbbbbobbbbbbb4..",
    "4oooooooooooooo4..",
    ".44444444444444...",
]


def chest(open_lid=0):
    """The chest, its lid lifted by open_lid pixels (the lid is the top four rows)."""
    rows = [r.replace(" ", "b") for r in CHEST]
    full = Img.parse(rows)
    out = Img(full.w + 2, full.h + 6)  # room for the lifted lid and the outline
    lid, box = Img(full.w, 4), Img(full.w, full.h - 4)
    for y in range(full.h):
        for x in range(full.w):
            c = full.get(x, y)
            if c == ".":
                continue
            (lid if y < 4 else box).set(x, y if y < 4 else y - 4, c)
    out.blit(box, 1, 9)
    out.blit(lid, 1, 5 - open_lid)
    if open_lid:
        out.rect(3, 9, 12, 1, "7")  # the light inside
        out.rect(5, 8, 8, 1, "y")
    return out.outline("k")


def treasures(sheet, glow_sheet):
    base = chest()
    for f in range(4):
        img = centred(base, 20, 20, 1, 0)
        # A glint walks along the lid's edge, and a sparkle pops over the clasp.
        gx = (3, 7, 11, 15)[f]
        img.set(gx, 6, "w")
        if f == 2:
            star(img, 16, 3, 2, "w")
        sheet.add("Treasure_%d" % f, img)
    for f in range(4):
        img = Img(20, 20)
        if f < 2:
            c = chest(open_lid=2 + 2 * f)
            img.blit(c, (20 - c.w) // 2 + 1, 20 - c.h)
            for i in range(5):
                x = 5 + 2 * i + f
                img.line(x, 9 - 2 * f, x + (i - 2), 1 + (1 - f), "7" if i % 2 else "y")
        else:
            sparks(img, 9.5, 9.5, 5 + 2 * (f - 2), 8, "y" if f == 2 else "o", size=2 if f == 2 else 1)
            star(img, 10, 10, 3 - f + 1, "w")
        sheet.add("Treasure_Collect_%d" % f, img)
    # The glow behind it: eight rays turning a quarter of their spacing each frame, so the loop joins.
    for f in range(4):
        img = Img(32, 32)
        cx = cy = 15.5
        turn = f * (math.pi / 4) / 4
        for y in range(32):
            for x in range(32):
                dx, dy = x - cx, y - cy
                r = math.hypot(dx, dy)
                if r < 7 or r > 15.5:
                    continue
                a = (math.atan2(dy, dx) - turn) % (math.pi / 4)
                off = min(a, math.pi / 4 - a) * r  # distance from the nearest ray
                if off > (1.3 if r < 11 else 0.8):
                    continue
                # Solid near the chest, broken up further out: XPM alpha is on or off.
                if r < 11 or (x + y) % 2 == 0:
                    img.set(x, y, "7" if r < 10 else "y")
        glow_sheet.add("TreasureGlow_%d" % f, img)


# ---------------------------------------------------------------- sword


def sword_colour(u, v):
    """The sword along u (hilt to tip) and across v (positive: the lit side), or None."""
    # blade and tip
    if -1 <= u <= 9 and abs(v) <= 1.5:
        return "w" if v > 0.5 else ("l" if v > -0.5 else "S")
    if 9 < u <= 11.5 and abs(v) <= 1.5 * (11.5 - u) / 2.5 + 0.3:
        return "w" if v > 0.2 else "l"
    if -3 <= u < -1 and abs(v) <= 4.5:
        return "y" if u >= -1.8 else "o"
    if -6.5 <= u < -3 and abs(v) <= 1.1:
        return "b"
    if (u + 7.5) ** 2 + v * v <= 2.6:
        return "y" if v > 0 else "o"
    return None


def sword_img(size, angle_deg, offset, trail=False):
    """The sword drawn at angle (clockwise from up) with its hilt offset from the cell's centre."""
    img = Img(size, size)
    a = math.radians(angle_deg)
    d = (math.sin(a), -math.cos(a))  # along the blade, on screen (y down)
    p = (-math.cos(a), -math.sin(a))  # the blade's left: towards the upper-left light at angle 0
    c = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            dx, dy = x - c, y - c
            u = dx * d[0] + dy * d[1] - offset
            v = dx * p[0] + dy * p[1]
            col = sword_colour(u, v)
            if col:
                img.set(x, y, col)
    img.outline("k")
    if trail:
        # The swish behind the turning blade (it turns clockwise, so the trail lies counter-clockwise).
        for r in (offset + 6, offset + 9, offset + 12):
            for s in range(8, 40):
                b = a - math.radians(s)
                x, y = int(round(c + r * math.sin(b))), int(round(c - r * math.cos(b)))
                if not img.opaque(x, y) and (s < 20 or (x + y) % 2 == 0):
                    img.set(x, y, "C" if s < 24 else "w")
    return img


def swords(sheet, spin_sheet):
    # Drawing i is drawing 0 turned clockwise by 22.5 degrees i times; the game adds quarter turns.
    for i in range(4):
        sheet.add("Sword_%d" % i, sword_img(24, 22.5 * i, -2))
    for i in range(4):
        spin_sheet.add("SwordSpin_%d" % i, sword_img(48, 22.5 * i, 13, trail=True))


def main():
    small = Sheet(16, 16)
    gems(small)
    hearts(small)
    keys(small)
    small.write(os.path.join(OUT, "Pickups"))

    chest_sheet, glow = Sheet(20, 20), Sheet(32, 32)
    treasures(chest_sheet, glow)
    chest_sheet.write(os.path.join(OUT, "Treasure"))
    glow.write(os.path.join(OUT, "TreasureGlow"))

    sword, spin = Sheet(24, 24, columns=4), Sheet(48, 48, columns=4)
    swords(sword, spin)
    sword.write(os.path.join(OUT, "Sword"))
    spin.write(os.path.join(OUT, "SwordSpin"))


if __name__ == "__main__":
    main()
