"""The flail enemy with its spiked head and chain links, and the gem-tube turret with its gems.

Run: python3 tools/art/flail_gemtube.py  (redraws their sheets in assets/sprites/enemies/)

Actors face right; the game mirrors them. Cells are centred on the object.

The flail (collider 16 x 16, feet at the cell's bottom rows) holds the chain in its back hand,
4 units behind its centre. The head is a hot iron ball with sharp spikes (it is what hurts);
the body is soft lavender and dies to one touch.

The tube (collider 32 x 32) is a green drum seen from the side, turning about its upright axis.
It carries two mouths on opposite sides and, on the two sides between, two pink gems (separate
sprites, so each can break on its own). Angles are measured from the side facing the viewer
toward the left edge (the front, where the ball breaks a gem and the shots leave): position p
of the tube's four quarter turns is at 90 p degrees.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, Sheet, sprites_dir  # noqa: E402


def out(name):
    return os.path.join(sprites_dir(), "enemies", name)


def shade(img, cx, cy, rx, ry, body, dark, light, cut=0.62, glint=0.55):
    """Light from the upper left over the pixels of colour body inside the ellipse's frame."""
    for y in range(img.h):
        for x in range(img.w):
            if img.get(x, y) != body:
                continue
            u, v = (x - cx) / rx, (y - cy) / ry
            if u * 0.45 + v * 0.9 > cut:
                img.set(x, y, dark)
            elif u * -0.6 + v * -0.8 > glint:
                img.set(x, y, light)
    return img


# ------------------------------------------------------------------ the flail

def flail_body(pose):
    """pose: idle0, idle1, turn, throw (wound back), wait (arm out), catch, die."""
    img = Img(20, 20)
    lean = {"throw": -1, "wait": 1, "catch": 0}.get(pose, 0)
    bob = 1 if pose == "idle1" else 0
    cx, cy = 10 + lean, 11 + bob
    # Feet.
    img.rect(6, 18, 3, 2, "d")
    img.rect(11, 18, 3, 2, "d")
    # Round body.
    img.ellipse(cx, cy, 6.2, 5.8, "v")
    shade(img, cx, cy, 6.2, 5.8, "v", "V", "C")
    # Helmet with a visor slit.
    img.ellipse(cx + 0.5, cy - 4, 5, 3.6, "S")
    shade(img, cx + 0.5, cy - 4, 5, 3.6, "S", "d", "l")
    img.rect(cx - 1, int(cy - 7.5), 3, 1, "8")  # crest
    if pose == "die":
        img.set(cx + 2, cy - 4, "k")
        img.set(cx + 4, cy - 4, "k")
        img.set(cx + 3, cy - 3, "k")
    elif pose == "turn":
        img.rect(cx - 2, cy - 4, 5, 1, "y")
    else:
        img.rect(cx + 1, cy - 4, 4, 1, "y")
    # Front hand (toward the ball).
    fx = {"wait": cx + 7, "throw": cx + 4, "catch": cx + 5}.get(pose, cx + 5)
    img.disc(fx, cy + 2, 1.4, "f")
    # Back hand, holding the chain 4 behind the centre at mid height.
    hy = {"throw": cy - 3, "wait": cy - 1}.get(pose, cy)
    img.disc(6, hy, 1.5, "f")
    img.set(6, hy - 1, "6")
    img.outline("k")
    if pose == "die":
        img = img.flip_v()
    return img


def flail_head(turn):
    """The spiked head, 15 x 15: turn 0 or 1 (spikes turned half a step)."""
    img = Img(15, 15)
    c = 7
    for i in range(8):
        a = (i * 45 + turn * 22.5) * math.pi / 180
        x0, y0 = c + 3.5 * math.cos(a), c + 3.5 * math.sin(a)
        x1, y1 = c + 6.6 * math.cos(a), c + 6.6 * math.sin(a)
        img.line(x0, y0, x1, y1, "o")
        img.set(round(x1), round(y1), "y")
    img.disc(c, c, 3.8, "9")
    shade(img, c, c, 3.8, 3.8, "9", "4", "o", cut=0.5, glint=0.4)
    img.set(c - 2, c - 2, "y")
    img.outline("k")
    return img


def chain_link():
    img = Img(5, 5)
    img.rect(1, 1, 3, 3, "S")
    img.set(2, 2, ".")
    img.set(1, 1, "l")
    img.outline("k")
    return img


def draw_flail():
    body = Sheet(20, 20, columns=7)
    for pose in ("idle0", "idle1", "turn", "throw", "wait", "catch", "die"):
        body.add("Morningstar_" + {"idle0": "Idle_0", "idle1": "Idle_1", "turn": "Turn_0", "throw": "Throw_0",
                                   "wait": "Wait_0", "catch": "Catch_0", "die": "Die_0"}[pose], flail_body(pose))
    body.write(out("Morningstar"))
    head = Sheet(15, 15, columns=2)
    head.add("MorningstarStar_0", flail_head(0))
    head.add("MorningstarStar_1", flail_head(1))
    head.write(out("MorningstarStar"))
    link = Sheet(5, 5, columns=1)
    link.add("MorningstarChain_0", chain_link())
    link.write(out("MorningstarChain"))


# ------------------------------------------------------------------ the gem tube

TUBE_R = 11  # half the drum's width
CX = 15.5


def drum(img):
    """The drum: rims top and bottom, lit from the left."""
    for x in range(int(CX - TUBE_R), int(CX + TUBE_R) + 1):
        u = (x + 0.5 - CX) / TUBE_R
        c = "L" if u < -0.45 else ("g" if u < 0.5 else "3")
        img.rect(x, 3, 1, 26, c)
        img.rect(x, 1, 1, 3, "S" if u < 0.4 else "d")
        img.rect(x, 28, 1, 3, "S" if u < 0.4 else "d")
    img.rect(int(CX - TUBE_R) + 2, 2, 2, 1, "l")
    for y in (9, 22):
        img.rect(int(CX - TUBE_R), y, 2 * TUBE_R + 1, 1, "3")


def mouth(img, theta):
    """A mouth at angle theta (degrees from the viewer's side toward the left edge)."""
    a = theta * math.pi / 180
    if math.cos(a) < -0.05:
        return  # round the back
    x = CX - TUBE_R * math.sin(a)
    w = max(1.2, 4.2 * math.cos(a))
    img.ellipse(x, 15.5, w + 1, 5, "S")
    img.ellipse(x, 15.5, w, 3.8, "1")
    if abs(math.sin(a)) > 0.8:
        # Near the edge the nozzle stands out of the drum.
        side = -1 if math.sin(a) > 0 else 1
        x0 = int(round(x + side * 1))
        for dx in range(3):
            img.rect(x0 + side * dx, 12, 1, 8, "S")
        img.rect(x0 + side * 3, 13, 1, 6, "1")


def tube_body(theta, cracked=False):
    img = Img(32, 32)
    drum(img)
    mouth(img, theta)
    mouth(img, theta + 180)
    if cracked:
        img.line(8, 4, 14, 13, "1")
        img.line(14, 13, 11, 20, "1")
        img.line(22, 27, 19, 17, "1")
    img.outline("k")
    return img


def gem(theta, broken):
    """A gem on the drum at angle theta; behind the drum it is hidden by the body's sorting."""
    img = Img(32, 32)
    a = theta * math.pi / 180
    x = CX - (TUBE_R + 1) * math.sin(a)
    w = max(1.5, 4.5 * abs(math.cos(a))) if abs(math.sin(a)) < 0.9 else 2.5
    # Standing off the drum at the edges, so the front gem can be touched.
    x += -1.5 * math.sin(a)
    y = 15.5
    if broken:
        img.ellipse(x, y, max(1.2, w * 0.8), 3, "2")
        img.set(int(x), int(y) - 3, "p")
        img.set(int(x) + 1, int(y) + 3, "m")
    else:
        img.poly([(x, y - 6), (x + w, y), (x, y + 6), (x - w, y)], "p")
        if math.sin(a) < 0:
            img.poly([(x, y - 6), (x + w, y), (x, y + 1)], "m")
        img.poly([(x - w * 0.1, y - 4.5), (x - w * 0.9, y), (x - w * 0.1, y)], "w")
    img.outline("k")
    return img


def draw_tube():
    body = Sheet(32, 32, columns=7)
    for k in range(6):
        body.add("TubulonII_A%d" % (30 * k), tube_body(30 * k))
    body.add("TubulonII_Die_0", tube_body(0, cracked=True))
    body.write(out("TubulonII"))
    gems = Sheet(32, 32, columns=12)
    for broken in (False, True):
        for j in range(12):
            gems.add("TubulonGem_A%d%s" % (30 * j, "B" if broken else ""), gem(30 * j, broken))
    gems.write(out("TubulonGem"))


if __name__ == "__main__":
    draw_flail()
    draw_tube()
