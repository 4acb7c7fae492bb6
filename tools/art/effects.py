"""Effect particles: splashes, impact stars and sparks, puffs, bubbles, falling foliage, rubble.

Run to redraw assets/sprites/effects/:
    python3 tools/art/effects.py [--preview DIR]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import TRANSPARENT, Img, Sheet, read_xpm, sprites_dir, write_png  # noqa: E402

EFFECTS = os.path.join(sprites_dir(), "effects")


def star(size, points, r_out, r_in, body, core, edge="k", rot=0.0):
    """A pointed star centred in a size x size image, with a dark edge and a bright core.
    The recolouring of impact stars maps these three tone classes onto its palettes."""
    c = (size - 1) / 2
    pts = []
    for i in range(points * 2):
        a = rot + i * math.pi / points - math.pi / 2
        r = r_out if i % 2 == 0 else r_in
        pts.append((c + 0.5 + math.cos(a) * r, c + 0.5 + math.sin(a) * r))
    img = Img(size, size)
    img.poly(pts, body)
    img.disc(c, c, r_in * 0.7, core)
    img.outline(edge)
    return img


def splash_big():
    """The crown of water thrown up where something breaks the surface; its foot is the surface."""
    img = Img(32, 16)
    # Sheets of water leaning out from the middle.
    img.poly([(13, 16), (19, 16), (17.5, 4), (16, 2), (14.5, 4)], "B")
    img.poly([(6, 16), (12, 16), (9, 8), (5, 6)], "B")
    img.poly([(20, 16), (26, 16), (27, 6), (23, 8)], "B")
    img.poly([(1, 16), (31, 16), (29, 13), (3, 13)], "B")
    # Light on the upper left of each sheet.
    lit = img.copy()
    for y in range(16):
        for x in range(32):
            if img.opaque(x, y) and (not img.opaque(x - 1, y) or not img.opaque(x, y - 1)):
                lit.set(x, y, "C")
    img = lit
    for x, y in ((16, 2), (5, 6), (27, 6), (15, 5), (8, 9)):
        img.set(x, y, "w")
    # Drops flung off the crown.
    for x, y in ((10, 2), (22, 3), (3, 3), (29, 2), (12, 6), (20, 5)):
        img.set(x, y, "C")
        img.set(x, y + 1, "B")
    img.outline("D")
    # The foot is under the surface line: leave its bottom row open.
    for x in range(32):
        if img.get(x, 15) == "D":
            img.set(x, 15, TRANSPARENT)
    return img


def splash_small():
    """A small splash whose middle is the surface: drops above, a ripple on the line."""
    img = Img(16, 8)
    img.poly([(6.5, 5), (9.5, 5), (8.5, 1.5), (7.5, 1.5)], "B")
    img.rect(2, 4, 12, 1, "B")
    for x, y in ((7, 2), (3, 4), (4, 4)):
        img.set(x, y, "C")
    for x, y in ((3, 1), (12, 2), (5, 2)):
        img.set(x, y, "w")
    img.set(8, 1, "w")
    img.outline("D")
    return img


def impact_orb():
    """A flash ring where a hit lands (a ring, so it never reads as the eye)."""
    img = Img(16, 16)
    bands = ((6.6, "9"), (5.6, "o"), (4.0, "y"), (2.6, "7"), (-1, TRANSPARENT))
    img.radial(7.5, 7.5, lambda d, x, y: next(c for r, c in bands if d > r) if d <= 7.6 else None)
    return img


def neutral_impact():
    """A hit that hurts nobody: a pale puff with four short rays."""
    img = Img(16, 16)
    img.disc(7.5, 7.5, 3.3, "l")
    img.disc(7.5, 7.5, 1.6, TRANSPARENT)
    img.set(6, 6, "w")
    img.set(5, 7, "w")
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        for r in (5, 6):
            img.set(7.5 + dx * r + (0.5 if dx == 0 else 0), 7.5 + dy * r + (0.5 if dy == 0 else 0), "C")
    img.outline("d")
    return img


def air_puff():
    """A puff of air; nearly white so the tint it is given shows."""
    img = Img(16, 16)
    img.disc(6, 8, 3.3, "l")
    img.disc(10, 7, 2.6, "l")
    img.disc(12.5, 9, 1.8, "l")
    img.disc(5.5, 7.5, 2.2, "w")
    img.disc(9.5, 6.5, 1.6, "w")
    # A soft, light rim instead of a dark outline: it is air, not a thing.
    img.outline("C")
    return img


def bubble(d):
    """An air bubble d pixels across: a ring with a glint, hollow inside."""
    img = Img(8, 8)
    c = 3.5
    r = d / 2
    img.radial(c, c, lambda dist, x, y: ("C" if dist > r - 1.1 else TRANSPARENT) if dist <= r else None)
    g = int(round(c - r / 2))
    img.set(g, g, "w")
    if d >= 6:
        img.set(g + 1, g, "w")
    img.outline("D")
    return img


def leaf_pose(i, body, hi, edge, vein):
    """Four poses of a tumbling leaf: flat, turning, edge-on, turning back (mirrored)."""
    img = Img(8, 8)
    if i == 0:
        img.poly([(1, 6.5), (3, 2.5), (7, 1), (5.5, 5)], body)
        img.line(2, 6, 5, 3, vein)
        img.set(3, 3, hi)
        img.set(4, 2, hi)
    elif i == 1:
        img.poly([(2, 6.5), (3.5, 2), (6.5, 1.5), (5, 5.5)], body)
        img.line(3, 5, 5, 2, vein)
        img.set(4, 2, hi)
    elif i == 2:
        img.line(2, 5, 6, 2, body)
        img.set(3, 4, hi)
    else:
        img.poly([(1, 1.5), (4.5, 2), (6.5, 6.5), (3, 5)], body)
        img.line(3, 3, 5, 5, vein)
        img.set(2, 2, hi)
    img.outline(edge)
    return img


def petal_pose(i):
    img = Img(8, 8)
    if i == 0:
        img.ellipse(3.5, 3.5, 2.6, 1.6, "p")
        img.set(2, 3, "f")
    elif i == 1:
        img.ellipse(3.5, 3.5, 1.8, 1.8, "p")
        img.set(3, 3, "f")
    elif i == 2:
        img.ellipse(3.5, 3.5, 1.6, 2.6, "p")
        img.set(3, 2, "f")
    else:
        img.ellipse(3.5, 3.5, 2.2, 1.2, "p")
        img.set(4, 3, "f")
    img.outline("m")
    return img


def rubble():
    """A chunk of pale stone knocked loose in the Colossus fight."""
    img = Img(8, 8)
    img.poly([(1, 2.5), (4, 0.5), (7, 2), (6.5, 6.5), (2, 7)], "S")
    for x, y in ((2, 2), (3, 1), (4, 1), (2, 3), (5, 2)):
        img.set(x, y, "l")
    for x, y in ((5, 5), (4, 6), (6, 4), (3, 6)):
        img.set(x, y, "d")
    img.outline("k")
    return img


def build():
    sheets = {}
    s = Sheet(32, 16)
    s.add("Splash", splash_big())
    sheets["Splash"] = s
    s = Sheet(16, 8)
    s.add("SplashSmall", splash_small())
    sheets["SplashSmall"] = s

    s = Sheet(16, 16)
    s.add("ImpactStar", star(16, 4, 5.0, 1.9, "9", "y"))
    s.add("EnemyHitSpark", star(16, 6, 6.5, 2.4, "r", "w", rot=0.25))
    s.add("ImpactOrb", impact_orb())
    s.add("NeutralImpactEffect", neutral_impact())
    s.add("AirPuff", air_puff())
    sheets["Impacts"] = s

    s = Sheet(8, 8)
    for i, d in enumerate((3, 5, 7)):
        s.add("Bubble_%d" % i, bubble(d))
    sheets["Bubble"] = s

    s = Sheet(8, 8, columns=4)
    for i in range(4):
        s.add("Leaf_%d" % i, leaf_pose(i, "L", "T", "k", "g"))
    for i in range(4):
        # Behind the terrain: duller, so it reads as further away.
        s.add("LeafBG_%d" % i, leaf_pose(i, "g", "L", "3", "3"))
    for i in range(4):
        s.add("FlowerBG_%d" % i, petal_pose(i))
    sheets["Foliage"] = s

    s = Sheet(8, 8)
    s.add("ColossusRubble", rubble())
    sheets["ColossusRubble"] = s
    return {os.path.join(EFFECTS, k): v for k, v in sheets.items()}


def main():
    preview = None
    if "--preview" in sys.argv:
        preview = sys.argv[sys.argv.index("--preview") + 1]
        os.makedirs(preview, exist_ok=True)
    for path, sheet in build().items():
        sheet.write(path)
        if preview:
            write_png(os.path.join(preview, os.path.basename(path) + ".png"), read_xpm(path + ".xpm"), 8,
                      (96, 96, 112))


if __name__ == "__main__":
    main()
