"""Draws the world map's sheets into assets/sprites/Map/: the six world backdrops with their
paths, the level nodes (open red, cleared green, selected, boss), the burst, the arrows, the
treasure icons, the back button, the info box, the leave box and the severe rules card."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))
from pixel import Img, Sheet, sprites_dir  # noqa: E402
import map as scene  # noqa: E402

OUT = os.path.join(sprites_dir(), "Map")
# Per world: sky bands (top to bottom), ground, ground shade, path.
WORLDS = [
    ("1nDn", "S", "d", "C"),   # cave: cold blues and greys
    ("3gL3", "b", "4", "7"),   # forest: greens and browns
    ("DB3B", "3", "D", "C"),   # sea: blues and teals
    ("BCCC", "l", "S", "y"),   # sky city: sky blue, white stone, gold
    ("k28k", "4", "k", "o"),   # lava: reds, oranges, black rock
    ("12Vv", "S", "V", "l"),   # castle: purples and grey stone
]


def backdrop(w):
    sky, ground, shade, path = WORLDS[w]
    img = Img(256, 144)
    for i in range(6):  # the last band runs down behind the hills
        img.rect(0, i * 24, 256, 24, sky[min(i, len(sky) - 1)])
    for x in range(256):
        h = int(40 + 10 * math.sin(x / 23.0 + w) + 6 * math.sin(x / 9.0 + 2 * w))
        img.rect(x, 144 - h, 1, h, shade)
        img.rect(x, 144 - h + 4, 1, h - 4, ground)
    detail(img, w, ground, shade)
    # the path through the nodes (scene y is up; image y is down)
    pts = [(x - 256 * w, 144 - y) for _, x, y in scene.node_positions(w)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)))
        for s in range(0, steps, 3):
            px, py = x0 + (x1 - x0) * s / steps, y0 + (y1 - y0) * s / steps
            img.rect(int(px), int(py), 2, 2, path)
    return img


def detail(img, w, ground, shade):
    """One landmark kind per world, drawn along the skyline."""
    for k in range(7):
        x = 18 + k * 37
        if w == 0:  # cave: stalactites hanging from the ceiling
            img.poly([(x - 5, 0), (x + 5, 0), (x, 14 + 6 * (k % 3))], "S")
            img.line(x - 2, 1, x, 10, "l")
        elif w == 1:  # forest: pines
            img.rect(x, 92, 2, 10, "4")
            img.poly([(x - 7, 94), (x + 8, 94), (x + 1, 72 - 4 * (k % 2))], "g")
            img.line(x - 3, 88, x + 1, 78, "L")
        elif w == 2:  # sea: wave crests
            for dx in range(0, 12, 2):
                img.set(x + dx, 58 + (dx // 2) % 2 + 8 * (k % 2), "C")
        elif w == 3:  # sky city: clouds and golden spires
            img.ellipse(x, 22 + 6 * (k % 2), 9, 3, "w")
            img.rect(x - 1, 76 - 6 * (k % 3), 3, 24, "l")
            img.rect(x, 72 - 6 * (k % 3), 1, 4, "y")
        elif w == 4:  # lava: glowing pools and embers
            img.ellipse(x, 138, 8, 2, "o")
            img.set(x + 3, 40 + 9 * (k % 3), "9")
        else:  # castle: towers with lit windows
            img.rect(x - 4, 70 - 8 * (k % 2), 9, 40, "5")
            for bx in (-4, 0, 4):
                img.rect(x + bx, 67 - 8 * (k % 2), 1, 3, "5")
            img.set(x, 78 - 8 * (k % 2), "y")


def node(fill, light, boss=False, selected=False):
    img = Img(16, 16)
    r = 6 if boss else 5
    img.disc(7.5, 7.5, r, fill)
    img.disc(6, 6, 1.5, light)
    if boss:
        img.poly([(4, 3), (6, 0), (8, 3), (10, 0), (12, 3)], "y")
    img.outline("k")
    if selected:
        img.outline("w")
    return img


def main():
    os.makedirs(OUT, exist_ok=True)
    worlds = Sheet(256, 144, columns=3)
    for w in range(6):
        worlds.add("World%d" % (w + 1), backdrop(w))
    worlds.write(os.path.join(OUT, "Worlds"))

    small = Sheet(16, 16, columns=8)
    small.add("LevelButton_Red_0", node("r", "p"))
    small.add("LevelButton_RedSelected_0", node("r", "p", selected=True))
    small.add("LevelButton_Green_0", node("G", "T"))
    small.add("LevelButton_GreenSelected_0", node("G", "T", selected=True))
    small.add("BossButton_Red_0", node("8", "r", boss=True))
    small.add("BossButton_Green_0", node("L", "G", boss=True))
    burst = Img(16, 16)
    for a in range(8):
        t = a * math.pi / 4
        burst.line(7.5 + 3 * math.cos(t), 7.5 + 3 * math.sin(t), 7.5 + 7 * math.cos(t), 7.5 + 7 * math.sin(t), "y")
    burst.disc(7.5, 7.5, 2, "w")
    small.add("Burst_0", burst)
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
    hand = Img(16, 16)
    hand.rect(5, 2, 3, 8, "f")
    hand.rect(5, 8, 8, 6, "f")
    hand.outline("k")
    small.add("Hand_0", hand)
    small.write(os.path.join(OUT, "Nodes"))

    def frame(w, h, fill, edge):
        img = Img(w, h)
        img.rect(1, 1, w - 2, h - 2, fill)
        img.rect(2, 2, w - 4, 1, edge)
        img.outline("k")
        return img

    for name, w, h, fill, edge in [("InfoBox_0", 128, 24, "n", "D"), ("QuitBox_0", 112, 48, "n", "B"),
                                   ("SevereCard_0", 176, 64, "2", "8"), ("BoxButtonYes_0", 36, 14, "L", "G"),
                                   ("BoxButtonNo_0", 36, 14, "8", "r")]:
        s = Sheet(w, h, columns=1)
        s.add(name, frame(w, h, fill, edge))
        s.write(os.path.join(OUT, name.split("_")[0]))
    blocker = Sheet(256, 144, columns=1)
    b = Img(256, 144)
    b.rect(0, 0, 256, 144, "1")
    blocker.add("Blocker_0", b)
    blocker.write(os.path.join(OUT, "Blocker"))


if __name__ == "__main__":
    main()
