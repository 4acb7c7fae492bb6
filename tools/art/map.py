"""Draws the world map's sheets into assets/sprites/Map/: the six world backdrops with their
paths and title plate, the level nodes (open red, cleared green, selected, boss; two frames
each), the burst, the arrows, the treasure icons, the back button, the tutorial hand, the info
box, the leave box and the severe rules card with its icons."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))
from pixel import Img, Sheet, sprites_dir  # noqa: E402
import map as scene  # noqa: E402

OUT = os.path.join(sprites_dir(), "Map")
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
# The level name sits on a plate across the top of every backdrop (image rows, y down).
PLATE_TOP, PLATE_H = 15, 19


def gradient(img, y0, y1, colours, x0=0, x1=256):
    """Bands of the colours from top to bottom, dithered where one meets the next."""
    n = len(colours) - 1
    for y in range(y0, y1):
        t = (y - y0) / max(1, y1 - y0 - 1) * n
        i = min(int(t), n - 1) if n else 0
        f = t - i
        for x in range(x0, x1):
            c = colours[i + 1] if n and f * 16 > BAYER[y % 4][x % 4] else colours[i]
            img.set(x, y, c)


def ridge(img, base, amp, freq, phase, fill, top=None, rough=0.0):
    """A skyline filled down to the bottom; top is a one-pixel rim colour."""
    for x in range(256):
        h = base + amp * math.sin(x * freq + phase) + amp * 0.5 * math.sin(x * freq * 2.7 + phase * 1.9)
        h += rough * math.sin(x * 1.7 + phase) * math.sin(x * 0.31)
        y = int(144 - h)
        img.rect(x, y, 1, 144 - y, fill)
        if top:
            img.set(x, y, top)


def sparkle(img, n, colour, y0, y1, seed):
    for k in range(n):
        x = (seed * 37 + k * 73) % 256
        y = y0 + (seed * 11 + k * 29) % max(1, y1 - y0)
        img.set(x, y, colour)


def cave(img):
    gradient(img, 0, 144, ["1", "1", "n", "n"])
    ridge(img, 72, 8, 0.05, 1.0, "n", "D", 2)          # far rock
    for k in range(9):                                   # stalactites, long and short
        x = 8 + k * 31 + (k * 7) % 11
        ln = 12 + (k * 13) % 20
        img.poly([(x - 6, 0), (x + 6, 0), (x, ln)], "S")
        img.line(x - 3, 1, x - 1, ln - 6, "l")
    img.rect(0, 0, 256, 3, "S")
    for x, y, c in [(30, 96, "B"), (118, 108, "C"), (196, 94, "B"), (232, 112, "C")]:  # crystals
        img.poly([(x - 3, y + 6), (x, y - 4), (x + 3, y + 6)], "D")
        img.line(x, y - 3, x, y + 5, c)
    ridge(img, 34, 6, 0.043, 2.0, "S", "l", 1)            # the floor the path runs over
    for x in range(0, 256, 6):
        img.set(x + (x // 6) % 3, 144 - 22 - (x * 7) % 12, "d")
    for x in (60, 150, 220):                              # stalagmites
        img.poly([(x - 5, 116), (x + 5, 116), (x, 98)], "S")
        img.line(x - 2, 114, x, 101, "l")


def forest(img):
    gradient(img, 0, 144, ["L", "g", "3", "3"])
    for k in range(12):                                   # far trunks
        x = (k * 23 + 7) % 256
        img.rect(x, 20, 3, 124, "3")
    ridge(img, 60, 6, 0.06, 0.5, "g", "L", 2)             # undergrowth
    for k in range(6):                                    # near trunks with roots
        x = 14 + k * 46
        img.rect(x, 0, 7, 120, "4")
        img.rect(x + 1, 0, 2, 120, "b")
        img.poly([(x - 5, 122), (x + 12, 122), (x + 7, 108), (x, 108)], "4")
    for k in range(40):                                   # canopy
        cx = (k * 29) % 270 - 7
        cy = 4 + (k * 17) % 10
        img.ellipse(cx, cy, 14, 8, "g" if k % 3 else "L")
    for k in range(25):
        img.set((k * 41) % 256, 6 + (k * 13) % 9, "T")
    ridge(img, 30, 4, 0.05, 1.4, "4", "L", 1)             # the forest floor
    for x in range(0, 256, 3):
        img.set(x, 144 - 30 - int(4 * math.sin(x * 0.05 + 1.4)) - 1, "T" if x % 2 else "L")
    for x, y in [(40, 130), (100, 126), (170, 132), (230, 128)]:  # mushrooms
        img.rect(x, y, 2, 4, "f")
        img.ellipse(x + 1, y, 4, 2, "r")
        img.set(x, y - 1, "w")
    for k in range(6):                                    # light shafts in the canopy gaps
        x = 30 + k * 40
        for y in range(36, 100, 2):
            img.set(x + (y - 36) // 4, y, "T")


def sea(img):
    gradient(img, 0, 40, ["C", "B"])
    gradient(img, 40, 144, ["B", "D", "3", "n"])
    for y in (40, 41):
        for x in range(256):
            if (x + 3 * y) % 12 < 7:
                img.set(x, y + int(1.5 * math.sin(x * 0.2)), "w")
    for k in range(4):                                    # wave lines below the surface
        y = 50 + k * 10
        for x in range(k * 5, 256, 24):
            img.line(x, y, x + 8, y, "C" if k < 2 else "B")
    ridge(img, 28, 5, 0.035, 0.2, "6", "f", 2)            # sand
    for x in range(5, 256, 9):
        img.set(x, 144 - 14 - (x * 5) % 8, "b")
    for x in (22, 64, 140, 204, 244):                     # kelp
        for y in range(96, 124):
            img.set(x + int(2 * math.sin(y * 0.3 + x)), y, "L" if y % 3 else "3")
    # the sunken ship's mast and hull
    img.poly([(150, 122), (214, 122), (204, 132), (160, 132)], "4")
    img.rect(180, 80, 2, 42, "4")
    img.line(170, 90, 192, 90, "4")
    for k in range(8):                                    # bubbles
        img.set(30 + k * 29, 60 + (k * 17) % 40, "C")


def sky(img):
    gradient(img, 0, 144, ["B", "B", "C", "C"])
    for cx, cy, rx in [(30, 50, 22), (120, 36, 28), (210, 56, 24), (80, 110, 30), (190, 118, 34)]:
        img.ellipse(cx, cy + 2, rx, 6, "l")
        img.ellipse(cx, cy, rx - 2, 6, "w")
    # floating island with the city on it
    img.poly([(20, 118), (236, 118), (200, 144), (56, 144)], "S")
    img.rect(20, 114, 216, 5, "l")
    img.rect(20, 114, 216, 1, "w")
    for k, (x, h) in enumerate([(34, 26), (64, 40), (100, 30), (150, 46), (186, 32), (218, 24)]):
        img.rect(x, 114 - h, 14, h, "l")
        img.rect(x, 114 - h, 2, h, "w")
        img.rect(x + 12, 114 - h, 2, h, "S")
        img.ellipse(x + 7, 114 - h, 7, 4, "o")
        img.ellipse(x + 6, 114 - h - 1, 5, 3, "y")
        img.rect(x + 6, 114 - h - 9, 1, 5, "y")
        for wy in range(114 - h + 6, 112, 8):
            img.rect(x + 5, wy, 3, 4, "D")
    for k in range(10):
        img.set((k * 53) % 256, 20 + (k * 19) % 60, "w")


def lava(img):
    gradient(img, 0, 144, ["2", "k", "k", "4"])
    img.poly([(112, 52), (148, 52), (206, 144), (54, 144)], "2")  # the volcano far off
    img.poly([(116, 52), (144, 52), (140, 58), (120, 58)], "9")
    img.line(126, 58, 118, 90, "8")
    img.line(136, 58, 146, 84, "8")
    ridge(img, 64, 8, 0.03, 2.5, "5", "2", 2)             # nearer ridge
    ridge(img, 36, 5, 0.05, 0.8, "k", "5", 3)             # black rock the path crosses
    for x in range(256):                                  # glowing cracks
        if x % 19 < 9:
            img.set(x, 144 - 16 - int(3 * math.sin(x * 0.3)), "9")
    img.rect(0, 136, 256, 8, "r")
    for x in range(0, 256, 2):
        img.set(x, 135 + (x // 2) % 2, "o")
    for x in range(3, 256, 11):
        img.set(x, 138 + (x % 3), "y")
    sparkle(img, 24, "o", 40, 120, 5)
    sparkle(img, 12, "y", 50, 110, 9)


def castle(img):
    gradient(img, 0, 144, ["1", "2", "V", "V"])
    img.disc(232, 50, 9, "7")
    img.disc(229, 48, 8, "w")
    sparkle(img, 30, "v", 0, 60, 3)
    sparkle(img, 12, "w", 0, 50, 7)
    ridge(img, 60, 4, 0.04, 0.3, "2", None, 1)
    for x, w, h in [(8, 28, 70), (46, 20, 54), (90, 40, 84), (142, 22, 60), (178, 30, 76), (222, 26, 62)]:
        img.rect(x, 144 - h, w, h, "5")
        for bx in range(x, x + w, 6):                     # battlements
            img.rect(bx, 144 - h - 4, 4, 4, "5")
        img.poly([(x - 2, 144 - h - 4), (x + w + 2, 144 - h - 4), (x + w // 2, 144 - h - 20)], "V")
        for wy in range(144 - h + 8, 120, 12):
            img.rect(x + w // 2 - 1, wy, 3, 5, "y")
    ridge(img, 28, 3, 0.05, 1.1, "S", "l", 1)             # stone road
    for x in range(0, 256, 8):
        for y in range(120, 144, 6):
            img.set(x + (y // 6) % 2 * 4, y, "d")


SCENERY = [cave, forest, sea, sky, lava, castle]
# The path's dots: light on the dark worlds, dark on the bright ones.
PATH = [("C", "D"), ("7", "4"), ("w", "D"), ("o", "4"), ("y", "4"), ("7", "2")]


def backdrop(w):
    img = Img(256, 144)
    SCENERY[w](img)
    # a dark plate behind the level name, so the title reads on any world
    img.rect(44, PLATE_TOP, 168, PLATE_H, "1")
    img.rect(44, PLATE_TOP, 168, 1, "n")
    img.rect(44, PLATE_TOP + PLATE_H - 1, 168, 1, "k")
    for x in (44, 211):
        img.rect(x, PLATE_TOP, 1, PLATE_H, "k")
    # the path through the nodes (scene y is up; image y is down)
    light, dark = PATH[w]
    pts = [(x - 256 * w, 144 - y) for _, x, y in scene.node_positions(w)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)))
        for s in range(0, steps, 4):
            px, py = x0 + (x1 - x0) * s / steps, y0 + (y1 - y0) * s / steps
            img.rect(int(px), int(py) + 1, 2, 2, dark)
            img.rect(int(px), int(py), 2, 2, light)
    return img


def node(fill, light, boss=False, selected=None, phase=0):
    """A level node; phase 1 is the other frame of its pulse (the glint slides, the ring swells)."""
    img = Img(16, 16)
    r = 6 if boss else 5
    if phase and not selected:
        img.disc(7.5, 7.5, r + 1, light)
    img.disc(7.5, 7.5, r, fill)
    img.disc(6 + phase, 6, 1.5, light)
    img.set(5 + phase, 5, "w")
    if boss:  # a crown: the world's last level
        img.poly([(3, 4), (5, 0), (7, 3), (8, 0), (9, 3), (11, 0), (13, 4)], "y")
        img.rect(4, 3, 9, 2, "o")
    img.outline("k")
    if selected:
        img.outline(selected)
    return img


def burst(frame):
    """The node opening: a flash that throws out eight rays and thins away."""
    img = Img(16, 16)
    inner, outer = [(1, 3), (2, 5), (4, 7), (6, 8)][frame]
    colour = ["w", "y", "o", "9"][frame]
    for a in range(8):
        t = a * math.pi / 4 + frame * 0.2
        img.line(7.5 + inner * math.cos(t), 7.5 + inner * math.sin(t),
                 7.5 + outer * math.cos(t), 7.5 + outer * math.sin(t), colour)
    if frame < 2:
        img.disc(7.5, 7.5, 3 - frame, "7" if frame == 0 else "y")
    return img


def hand(pressing):
    """A pointing hand, finger up; pressing, the finger bends and the tap shows."""
    img = Img(16, 16)
    top = 5 if pressing else 2
    img.rect(5, top, 3, 9 - top + 1, "f")
    img.rect(4, 9, 9, 6, "f")
    img.rect(8, 8, 2, 2, "f")
    img.rect(10, 8, 2, 2, "f")
    img.set(6, top, "w")
    img.rect(4, 14, 9, 1, "6")
    img.outline("k")
    if pressing:
        for x, y in [(2, 2), (10, 2), (6, 0)]:
            img.set(x, y, "w")
    return img


def icon(kind):
    img = Img(16, 16)
    if kind == "Clock":  # the time limit
        img.disc(7.5, 8.5, 6, "w")
        img.disc(7.5, 8.5, 6, "l")
        img.disc(7, 8, 5, "w")
        img.line(7.5, 8.5, 7.5, 4.5, "k")
        img.line(7.5, 8.5, 10, 8.5, "r")
        img.rect(6, 1, 4, 2, "o")
    elif kind == "Gem":  # every gem and the treasure
        img.poly([(2, 6), (5, 2), (10, 2), (13, 6), (7.5, 14)], "G")
        img.poly([(2, 6), (13, 6), (7.5, 14)], "L")
        img.line(5, 3, 4, 6, "T")
        img.set(6, 3, "w")
    else:  # every enemy beaten: a waddler's head, crossed out
        img.disc(7.5, 8, 6, "8")
        img.disc(5, 7, 1.5, "w")
        img.disc(10, 7, 1.5, "w")
        img.set(5, 7, "k")
        img.set(10, 7, "k")
        img.rect(5, 11, 6, 1, "k")
    img.outline("k")
    return img


def card():
    """The severe card's 9-slice: a dark plum panel with a red rim."""
    img = Img(24, 24)
    img.rect(1, 1, 22, 22, "2")
    img.rect(2, 2, 20, 1, "8")
    img.rect(2, 21, 20, 1, "k")
    img.rect(2, 2, 1, 20, "8")
    img.outline("k")
    return img


def main():
    os.makedirs(OUT, exist_ok=True)
    worlds = Sheet(256, 144, columns=3)
    for w in range(6):
        worlds.add("World%d" % (w + 1), backdrop(w))
    worlds.write(os.path.join(OUT, "Worlds"))

    small = Sheet(16, 16, columns=8)
    looks = [("Red", "r", "p", False), ("Green", "G", "T", False)]
    for kind, boss in (("LevelButton", False), ("BossButton", True)):
        fill = {"Red": ("8", "r") if boss else ("r", "p"), "Green": ("L", "G") if boss else ("G", "T")}
        for look, _, _, _ in looks:
            f, lt = fill[look]
            for ph in (0, 1):
                small.add("%s_%s_%d" % (kind, look, ph), node(f, lt, boss, None, ph))
            for ph, ring in ((0, "w"), (1, "y")):
                small.add("%s_%sSelected_%d" % (kind, look, ph), node(f, lt, boss, ring, ph))
    for i in range(4):
        small.add("Burst_%d" % i, burst(i))
    right = Img(16, 16)
    right.poly([(4, 2), (12, 8), (4, 14)], "o")
    right.line(5, 4, 9, 7, "7")
    right.outline("k")
    small.add("ArrowRight_0", right)
    small.add("ArrowLeft_0", right.flip_h())
    gems = ["y", "B", "G", "p", "o", "C", "T", "r", "v", "7", "P", "w"]
    for i, c in enumerate(gems):
        t = Img(16, 16)
        t.rect(3, 6, 10, 7, "b")
        t.rect(3, 4, 10, 3, "4")
        t.disc(7.5, 9, 2, c)
        t.set(7, 8, "w")
        t.outline("k")
        small.add("Treasure_%d" % i, t)
    for i, c in enumerate(["S", "d"]):
        b = Img(16, 16)
        b.disc(7.5, 7.5, 6, c)
        b.poly([(9, 4), (5, 7.5), (9, 11)], "w")
        b.outline("k")
        small.add("BackButton_%d" % i, b)
    small.add("Hand_0", hand(False))
    small.add("Hand_1", hand(True))
    for kind in ("Clock", "Gem", "Enemy"):
        small.add("SevereIcon_" + kind, icon(kind))
    small.write(os.path.join(OUT, "Nodes"))

    def frame(w, h, fill, edge):
        img = Img(w, h)
        img.rect(1, 1, w - 2, h - 2, fill)
        img.rect(2, 2, w - 4, 1, edge)
        img.outline("k")
        return img

    for name, w, h, fill, edge in [("InfoBox_0", 128, 24, "n", "D"), ("QuitBox_0", 112, 48, "n", "B"),
                                   ("BoxButtonYes_0", 36, 14, "L", "G"),
                                   ("BoxButtonNo_0", 36, 14, "8", "r")]:
        s = Sheet(w, h, columns=1)
        s.add(name, frame(w, h, fill, edge))
        s.write(os.path.join(OUT, name.split("_")[0]))
    severe = Sheet(24, 24, columns=1)
    severe.add("SevereCard_0", card(), border=[6, 6, 6, 6])
    severe.write(os.path.join(OUT, "SevereCard"))
    blocker = Sheet(256, 144, columns=1)
    b = Img(256, 144)
    b.rect(0, 0, 256, 144, "1")
    blocker.add("Blocker_0", b)
    blocker.write(os.path.join(OUT, "Blocker"))


if __name__ == "__main__":
    main()
