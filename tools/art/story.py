"""The story: the prologue's four picture panels with their parallax layers, and the intro's
cast (the witch at home, the knight with his bag, the bat, the chest and the flying treasures).

Run to redraw assets/sprites/Prologue/ and assets/sprites/Intro/. The knight and the witch keep
their title look (tools/art/actors.py draws their runs, reused here); the new poses are drawn in
the same style. Panels are pictures, not actors: muted, darker backgrounds, with the figures on
the right half so the captions can stand on the left.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import actors  # noqa: E402
from pixel import Img, Sheet, sprites_dir  # noqa: E402

PROLOGUE = os.path.join(sprites_dir(), "Prologue")
INTRO = os.path.join(sprites_dir(), "Intro")
W, H = 256, 144


def gradient(im, bands, x0=0, y0=0, w=None, h=None):
    """Horizontal bands top to bottom, dithered one row at each seam."""
    w = im.w if w is None else w
    h = im.h if h is None else h
    n = len(bands)
    for y in range(h):
        f = y * n / h
        i = min(n - 1, int(f))
        c = bands[i]
        if i + 1 < n and f - i > 0.85:
            for x in range(w):
                im.set(x0 + x, y0 + y, bands[i + 1] if (x + y) % 2 else c)
        else:
            for x in range(w):
                im.set(x0 + x, y0 + y, c)


def stars(im, count, seed, colours=("w", "l", "C"), y_max=None):
    rnd = random.Random(seed)
    y_max = im.h if y_max is None else y_max
    for _ in range(count):
        im.set(rnd.randrange(im.w), rnd.randrange(y_max), rnd.choice(colours))


def ridge(w, h, seed, base, amp, colour, top_colour=None, fill=None):
    """A hill line across w: heights from a few sines, filled below."""
    im = Img(w, h)
    rnd = random.Random(seed)
    phases = [rnd.uniform(0, 6.28) for _ in range(3)]
    for x in range(w):
        t = x / w * 2 * math.pi
        y = base + amp * (0.5 * math.sin(t * 2 + phases[0]) + 0.3 * math.sin(t * 5 + phases[1]) +
                          0.2 * math.sin(t * 11 + phases[2]))
        y = int(round(y))
        for yy in range(max(0, y), h):
            im.set(x, yy, fill or colour)
        if top_colour:
            im.set(x, max(0, y), top_colour)
    return im


# ================================================================ prologue panel 0: the tower


def p0_sky():
    im = Img(W, H)
    gradient(im, ["1", "1", "n", "n", "D"])
    stars(im, 70, 1, y_max=90)
    im.disc(158, 24, 11, "7")  # the moon, lit from the upper left like everything else
    im.disc(162, 27, 8, "y")
    im.disc(154, 20, 3, "w")
    return im


def p0_hills():
    return ridge(320, 56, 2, 22, 14, "1", top_colour="D")


def p0_tower():
    im = Img(56, 128)
    # Shaft: stone with a lit left edge and rows of blocks.
    im.rect(14, 34, 28, 94, "S")
    im.rect(14, 34, 4, 94, "l")
    im.rect(36, 34, 6, 94, "d")
    for y in range(38, 128, 8):
        for x in range(14 + (y // 8 % 2) * 4, 42, 8):
            im.set(x, y, "d")
    # Balcony and the lit window of the wizard's room.
    im.rect(10, 30, 36, 5, "d")
    im.rect(10, 30, 36, 1, "l")
    im.rect(23, 48, 10, 14, "o")
    im.rect(24, 49, 4, 6, "y")
    im.rect(27, 48, 1, 14, "4")
    im.rect(22, 84, 6, 8, "o")
    im.rect(32, 104, 6, 8, "9")
    # Pointed roof with a pennant.
    im.poly([(8, 31), (48, 31), (28, 4)], "V")
    im.poly([(28, 4), (48, 31), (34, 31)], "2")
    im.line(28, 4, 28, 0, "l")
    im.poly([(29, 0), (36, 2), (29, 4)], "r")
    im.outline("k")
    return im


def p0_cliff():
    """The crag the tower stands on, in front of the hills."""
    im = ridge(320, 40, 3, 14, 10, "5", top_colour="d")
    return im


def p0_cloud(seed):
    im = Img(80, 20)
    rnd = random.Random(seed)
    for i in range(6):
        im.ellipse(12 + i * 11, 11 + rnd.randint(-2, 2), 10, 5, "v")
    for i in range(5):
        im.ellipse(16 + i * 11, 8 + rnd.randint(-1, 1), 6, 3, "l")
    return im


# ================================================================ prologue panel 1: the chamber


def p1_chamber():
    im = Img(W, H)
    # Stone wall, bricks in courses, darker toward the floor.
    gradient(im, ["5", "5", "2"], h=112)
    for y in range(4, 112, 10):
        for x in range((y // 10 % 2) * 12, W, 24):
            im.rect(x, y, 1, 10, "k")
        im.rect(0, y, W, 1, "k")
    # Arched window with the night outside.
    im.rect(146, 20, 44, 56, "1")
    im.disc(168, 22, 22, "1")
    stars(im, 0, 0)
    rnd = random.Random(4)
    for _ in range(16):
        x, y = rnd.randrange(148, 188), rnd.randrange(4, 74)
        if im.get(x, y) == "1":
            im.set(x, y, "w")
    im.rect(167, 2, 2, 74, "d")
    im.rect(146, 46, 44, 2, "d")
    im.rect(142, 76, 52, 4, "S")
    im.rect(142, 76, 52, 1, "l")
    # Shelf of books behind the wizard; the left wall stays plain under the captions.
    im.rect(200, 30, 54, 3, "4")
    im.rect(200, 60, 54, 3, "4")
    books = "rDgoVbBm"
    for i, x in enumerate(range(202, 252, 5)):
        hgt = 14 + (i * 7) % 9
        im.rect(x, 30 - hgt, 4, hgt, books[i % len(books)])
        im.rect(x, 30 - hgt, 1, hgt, "l" if i % 3 == 0 else books[(i + 1) % len(books)])
        hgt2 = 12 + (i * 5) % 11
        im.rect(x, 60 - hgt2, 4, hgt2, books[(i + 3) % len(books)])
    # Floor: a rug in front of the wizard.
    im.rect(0, 112, W, 32, "4")
    for x in range(0, W, 16):
        im.rect(x, 112, 1, 32, "k")
    im.ellipse(186, 126, 54, 9, "8")
    im.ellipse(186, 126, 46, 6, "m")
    # A candle on the sill.
    im.rect(180, 66, 4, 10, "w")
    im.set(181, 64, "o")
    im.set(181, 63, "y")
    return im


def wizard(pose, talk=0):
    """The wise wizard Senexis in his chamber, 40x64, facing left: a blue robe with stars, a tall hat,
    a white beard and a staff. pose: "talk" (arm raised, talk 0/1 opens the mouth) or "stop"."""
    im = Img(40, 64)
    # Robe.
    im.poly([(8, 63), (34, 63), (28, 24), (16, 24)], "D")
    im.poly([(20, 63), (34, 63), (28, 24), (24, 24)], "n")
    for x, y in ((14, 50), (22, 40), (18, 58), (26, 54)):
        im.set(x, y, "y")
    # Staff in the far hand.
    im.line(33, 12, 33, 63, "b")
    im.line(34, 12, 34, 63, "4")
    im.disc(33, 10, 3, "B")
    im.set(32, 9, "C")
    # Face, beard, hat.
    im.disc(20, 19, 5, "f")
    im.poly([(13, 20), (27, 20), (23, 38), (17, 38)], "w")
    im.poly([(20, 22), (27, 20), (23, 38)], "l")
    im.set(17, 18, "k")
    if talk:
        im.rect(17, 23, 3, 1, "4")
    im.rect(10, 13, 22, 3, "D")
    im.poly([(13, 13), (29, 13), (24, 0)], "D")
    im.poly([(22, 13), (29, 13), (24, 0)], "n")
    im.set(20, 8, "y")
    # The near arm: raised to the guest while he speaks, down at rest.
    if pose == "talk":
        im.line(16, 28, 8, 24 - talk * 2, "D")
        im.line(16, 29, 8, 25 - talk * 2, "D")
        im.disc(6, 23 - talk * 2, 2, "f")
    else:
        im.line(16, 28, 14, 40, "D")
        im.line(17, 28, 15, 40, "D")
        im.disc(14, 41, 2, "f")
    im.outline("k")
    return im


def kneeling_knight():
    """The adventurer on one knee before the wizard, 32x36, facing right."""
    im = Img(32, 36)
    im.rect(6, 30, 12, 4, "d")  # the shin on the floor
    im.rect(4, 32, 5, 3, "5")
    im.line(16, 22, 18, 33, "S")
    im.line(17, 22, 19, 33, "S")
    im.rect(17, 32, 5, 3, "5")
    im.ellipse(14, 18, 7, 8, "S")
    im.ellipse(12, 15, 3, 3, "l")
    im.rect(8, 23, 13, 2, "4")
    # The sword planted point down before him, both hands on the hilt.
    im.line(24, 12, 24, 34, "l")
    im.rect(21, 12, 7, 1, "o")
    im.disc(22, 17, 2, "S")
    im.disc(16, 7, 5, "S")
    im.disc(14, 5, 2, "l")
    im.rect(17, 6, 5, 1, "1")
    im.line(12, 2, 5, 2, "r")
    im.line(12, 3, 4, 5, "8")
    im.outline("k")
    return im


# ================================================================ prologue panel 2: the request


def p2_backdrop():
    im = Img(W, H)
    gradient(im, ["2", "2", "m", "2", "1"])
    stars(im, 40, 5, colours=("v", "p", "l"))
    # Swirls of the wizard's magic.
    for k in range(3):
        for a in range(0, 600, 3):
            r = 20 + a * 0.12 + k * 14
            x = 176 + r * math.cos(math.radians(a + k * 120))
            y = 70 + r * 0.6 * math.sin(math.radians(a + k * 120))
            im.set(int(x), int(y), "V")
    return im


def wizard_head(mouth, blink=False):
    """Senexis close up, 96x100, facing left; mouth 0 shut, 1 open."""
    im = Img(96, 100)
    # Hat.
    im.poly([(10, 40), (90, 40), (62, 0)], "D")
    im.poly([(50, 40), (90, 40), (62, 0)], "n")
    im.rect(6, 38, 88, 6, "D")
    im.rect(6, 38, 88, 1, "B")
    for x, y in ((40, 24), (60, 14), (70, 32)):
        im.set(x, y, "y")
        im.set(x + 1, y, "7")
    # Face.
    im.ellipse(50, 56, 26, 16, "f")
    im.ellipse(62, 58, 12, 12, "6")
    im.ellipse(44, 52, 10, 6, "w") if False else None
    # Brows and eyes under them: looking to the viewer's left.
    im.rect(28, 48, 14, 3, "l")
    im.rect(50, 48, 14, 3, "l")
    if blink:
        im.rect(31, 54, 8, 1, "k")
        im.rect(53, 54, 8, 1, "k")
    else:
        im.rect(31, 52, 8, 4, "w")
        im.rect(53, 52, 8, 4, "w")
        im.rect(31, 53, 3, 3, "D")
        im.rect(53, 53, 3, 3, "D")
    # Nose.
    im.ellipse(44, 62, 5, 5, "6")
    im.set(42, 60, "f")
    # Beard, long and white, lit on the left.
    im.poly([(20, 64), (82, 64), (70, 92), (53, 99), (36, 92)], "l")
    im.poly([(20, 64), (50, 64), (50, 97), (36, 92)], "w")
    for x in range(38, 70, 6):
        im.disc(x, 93 + (x // 6) % 2, 3, "l" if x > 50 else "w")
    im.ellipse(34, 66, 12, 4, "w")
    im.ellipse(62, 66, 12, 4, "l")
    if mouth:
        im.ellipse(48, 72, 6, 3, "4")
        im.rect(44, 71, 8, 1, "k")
    else:
        im.rect(42, 71, 12, 1, "d")
    for y in range(76, 98, 5):
        im.line(40 + (y % 3), y, 46 + (y % 3), y + 3, "S")
    im.outline("k")
    return im


def hand(frame):
    """The wizard's hand, raised and turning as he describes the journey, 28x32."""
    im = Img(28, 32)
    tilt = [0, 3][frame]
    im.rect(9 + tilt // 2, 20, 11, 12, "D")  # sleeve, running off the bottom of the view
    im.rect(9 + tilt // 2, 20, 11, 2, "B")
    im.ellipse(14 + tilt, 14, 6, 7, "f")
    for i in range(4):
        im.line(9 + i * 3 + tilt, 10, 8 + i * 3 + tilt * 2, 2 + (i % 2), "f")
    im.line(20 + tilt, 14, 24 + tilt, 9, "f")  # thumb
    im.set(12 + tilt, 12, "w")
    im.outline("k")
    return im


def witch_vision():
    """A round vision of the witch Vuvez at her cauldron, 64x64: the picture that fades in."""
    im = Img(64, 64)
    im.disc(32, 32, 30, "3")
    im.disc(32, 32, 27, "1")
    im.disc(26, 24, 8, "3")
    # Cauldron and its green steam.
    im.ellipse(38, 50, 12, 8, "5")
    im.rect(26, 42, 24, 2, "d")
    for i, (x, y) in enumerate(((34, 36), (40, 32), (36, 28))):
        im.disc(x, y, 3 - i // 2, "L")
    im.set(39, 31, "T")
    # The witch: hat, pale face, grin.
    im.poly([(10, 58), (26, 58), (22, 32), (14, 32)], "V")
    im.disc(18, 27, 5, "f")
    im.set(20, 26, "1")
    im.rect(18, 30, 4, 1, "4")
    im.rect(8, 22, 20, 2, "V")
    im.poly([(11, 22), (25, 22), (10, 6)], "V")
    im.line(12, 21, 11, 8, "v")
    im.line(14, 28, 12, 36, "o")
    # A glint on the glass of the vision.
    im.radial(32, 32, lambda d, x, y: "C" if 28 <= d < 30 and x < 24 and y < 24 else None)
    im.outline("k")
    return im


# ================================================================ prologue panel 3: setting out


def p3_sky():
    im = Img(W, H)
    gradient(im, ["n", "V", "P", "9", "o"])
    im.disc(190, 104, 16, "y")
    im.disc(190, 104, 12, "7")
    stars(im, 14, 7, colours=("l",), y_max=24)
    return im


def p3_far():
    return ridge(320, 60, 8, 26, 16, "V", top_colour="v")


def p3_near():
    im = ridge(320, 44, 9, 10, 6, "3", top_colour="g")
    # The road winding off to the right.
    for x in range(320):
        y = int(24 + 6 * math.sin(x / 40.0))
        im.rect(x, y, 1, 5, "6")
        im.set(x, y, "f")
    return im


def walking_knight(phase):
    """The knight small on the road, walking away to the right with a pack: the title's runner."""
    im = actors.knight(phase)
    im.rect(4, 12, 4, 8, "b")  # the pack
    im.rect(4, 12, 4, 1, "6")
    im.outline("k")
    return im


# ================================================================ the intro: the witch's home


def room():
    im = Img(W, H)
    # Cave walls of rough rock, the house cut into them.
    gradient(im, ["5", "5", "2", "5"], h=116)
    rnd = random.Random(11)
    for _ in range(60):
        x, y = rnd.randrange(W), rnd.randrange(112)
        im.ellipse(x, y, rnd.randint(4, 10), rnd.randint(2, 4), rnd.choice("2d5"))
    # A round window onto the forest night.
    im.disc(204, 46, 18, "1")
    im.disc(204, 46, 18, "1")
    for x, y in ((196, 40), (212, 36), (206, 54)):
        im.set(x, y, "g")
    im.radial(204, 46, lambda d, x, y: "4" if 17 <= d < 20 else None)
    im.rect(203, 28, 2, 36, "4")
    # Shelves of jars.
    for sy in (36, 62):
        im.rect(118, sy, 56, 3, "4")
        im.rect(118, sy, 56, 1, "b")
        for i, x in enumerate(range(121, 170, 9)):
            c = "LpBoTr"[(i + sy) % 6]
            im.rect(x, sy - 9, 6, 9, c)
            im.rect(x + 1, sy - 11, 4, 2, "6")
            im.set(x + 1, sy - 7, "w")
    # Hanging herbs and a cauldron by the far wall.
    for x in range(20, 60, 8):
        im.line(x, 0, x, 14 + (x % 3) * 3, "6")
        im.disc(x, 16 + (x % 3) * 3, 2, "L")
    im.ellipse(232, 104, 16, 10, "k")
    im.ellipse(232, 100, 15, 4, "3")
    im.rect(224, 112, 3, 6, "k")
    im.rect(238, 112, 3, 6, "k")
    im.disc(232, 119, 4, "9")
    im.disc(232, 120, 2, "y")
    # Floor boards.
    im.rect(0, 116, W, 28, "4")
    im.rect(0, 116, W, 1, "b")
    for y in range(122, 144, 7):
        im.rect(0, y, W, 1, "k")
        for x in range((y // 7 % 2) * 20, W, 40):
            im.rect(x, y, 1, 7, "k")
    # A reading chair.
    im.rect(176, 92, 22, 5, "8")
    im.rect(194, 76, 5, 24, "8")
    im.rect(178, 97, 3, 19, "4")
    im.rect(193, 97, 3, 19, "4")
    return im


def chest(open_frame):
    """The treasure chest, 32x24; open_frame 0 shut, 1 lid lifting, 2 wide open with a glow."""
    im = Img(32, 24)
    im.rect(3, 11, 26, 12, "b")
    im.rect(3, 11, 26, 2, "6")
    im.rect(3, 16, 26, 1, "4")
    im.rect(14, 12, 4, 5, "o")
    im.set(15, 14, "k")
    for x in (3, 27):
        im.rect(x, 11, 2, 12, "o")
    if open_frame == 0:
        im.rect(2, 5, 28, 6, "b")
        im.rect(2, 5, 28, 2, "6")
        im.rect(14, 7, 4, 4, "o")
    elif open_frame == 1:
        im.poly([(2, 10), (30, 10), (28, 2), (4, 2)], "b")
        im.rect(4, 8, 24, 2, "y")
    else:
        # The lid thrown back on its hinge: its dark inside faces us above the glowing hoard.
        im.poly([(2, 10), (30, 10), (28, 1), (4, 1)], "4")
        im.rect(4, 1, 24, 1, "b")
        im.rect(5, 9, 22, 3, "y")
        im.rect(7, 8, 4, 2, "7")
        im.set(20, 7, "w")
    im.outline("k")
    return im


# The witch at home: 24x32 like the title's; her chest stands to her left.


def vuvez(pose, phase=0):
    """pose: read, putaway, smile, turn, walk, open, throw, lookup, swat, look, shout, aggravated."""
    if pose == "walk":
        return actors.witch("run", phase).flip_h()
    if pose == "run":
        return actors.witch("run", phase)
    im = Img(24, 32)
    facing_left = pose in ("open", "throw", "look", "swat", "putaway", "read", "smile")
    top = 4
    if pose == "look":
        top = 7
    if pose == "aggravated":
        top = 4 + (phase % 2)
    ox = 1 if pose == "aggravated" and phase % 2 else 0
    robe_top = top + 10
    im.poly([(7 + ox, 30), (17 + ox, 30), (14 + ox, robe_top), (10 + ox, robe_top)], "V")
    im.poly([(12 + ox, 30), (17 + ox, 30), (14 + ox, robe_top)], "m")
    im.rect(8 + ox, 30, 9, 2, "5")
    im.disc(13 + ox, top + 7, 3, "f")
    eye_dx = 1
    if pose in ("lookup", "shout"):
        im.set(14 + ox, top + 6, "1")
    else:
        im.set(13 + ox + eye_dx, top + 7, "1")
    if pose in ("smile", "read"):
        im.set(14, top + 9, "4")
        im.set(15, top + 8, "4")
    if pose in ("shout", "aggravated"):
        im.rect(15 + ox, top + 8, 2, 2, "4")  # mouth wide
    im.rect(8 + ox, top + 4, 11, 1, "V")
    im.poly([(10 + ox, top + 4), (16 + ox, top + 4), (9 + ox, top - 2)], "V")
    im.line(10 + ox, top + 3, 9 + ox, top - 1, "v")
    im.line(10 + ox, top + 6, 8 + ox, top + 11, "o")
    # Arms and what they hold.
    if pose == "read":
        im.rect(16, top + 12, 6, 5, "r")  # the book, open in front of her
        im.rect(18, top + 12, 1, 5, "w")
        im.rect(16, top + 12 + phase, 2, 1, "w")
    elif pose == "putaway":
        im.rect(8, top + 13, 4, 5, "r")
        im.line(14, top + 12, 10, top + 15, "f")
    elif pose == "turn":
        im.line(13, top + 12, 13, top + 17, "f")
    elif pose == "open":
        im.line(14, top + 12, 19, top + 16 - phase * 3, "f")
    elif pose == "throw":
        # Reaching into the chest, then flinging over her shoulder.
        if phase == 0:
            im.line(13, top + 12, 18, top + 18, "f")
        elif phase == 1:
            im.line(13, top + 12, 16, top + 5, "f")
        else:
            im.line(12, top + 12, 8, top + 3, "f")
    elif pose == "lookup":
        im.line(12, top + 12, 10, top + 17, "f")
    elif pose == "swat":
        im.line(12, top + 11, 6 + phase * 4, top - 2 + phase * 3, "f")
    elif pose == "look":
        im.line(14, top + 12, 19, top + 18, "f")
    elif pose == "shout":
        im.line(12, top + 11, 20, top + 4 + phase, "f")  # fist shaken after him
    elif pose == "aggravated":
        im.line(11 + ox, top + 12, 8 + ox, top + 9, "f")
        im.line(15 + ox, top + 12, 19 + ox, top + 9, "f")
    im.outline("k")
    # Drawn facing right; the poses at the chest face left.
    return im.flip_h() if facing_left else im


# The knight of the intro: drawn facing right, flipped for his run in from the right.


def knight_pose(pose, phase=0):
    """pose: skid, bag, catch, close, turn."""
    im = Img(24, 32)
    lean = {"skid": -3}.get(pose, 0)
    # Legs braced for the skid, apart for the rest.
    if pose == "skid":
        im.line(11, 21, 6, 29, "S")
        im.line(12, 21, 7, 29, "S")
        im.line(13, 21, 17, 29, "d")
        im.rect(4, 29, 5, 2, "5")
        im.rect(16, 29, 5, 2, "5")
    else:
        for x, c in ((9, "S"), (14, "d")):
            im.line(x, 21, x, 29, c)
            im.line(x + 1, 21, x + 1, 29, c)
            im.rect(x - 1, 29, 4, 2, "5")
    im.ellipse(12 + lean, 15, 6, 7, "S")
    im.ellipse(10 + lean, 13, 3, 3, "l")
    im.rect(7 + lean, 19, 10, 2, "4")
    im.disc(13 + lean, 6, 5, "S")
    im.disc(11 + lean, 4, 2, "l")
    im.rect(14 + lean, 5, 5, 1, "1")
    im.line(10 + lean, 1, 5 + lean, 0 + phase % 2, "r")
    im.line(10 + lean, 2, 4 + lean, 2 + phase % 2, "8")
    # Arms: out in front holding the bag open (the bag itself is the overlay in front of him).
    if pose in ("bag", "catch"):
        jolt = 1 if pose == "catch" and phase == 0 else 0
        im.line(12, 14, 19, 16 + jolt, "d")
        im.line(12, 15, 19, 17 + jolt, "d")
    elif pose == "skid":
        im.line(10, 13, 15, 9, "d")
    elif pose == "close":
        im.line(12, 14, 18, 12 - phase * 2, "d")
        im.rect(17, 8 - phase * 2, 4, 5, "b")  # the tied bag in his fist
    elif pose == "turn":
        im.line(11, 14, 7, 10, "d")
        im.rect(3, 4, 6, 8, "b")
    im.outline("k")
    return im


def knight_runout(phase):
    """Running off to the right with the stuffed bag over his shoulder."""
    im = actors.knight(phase)
    im.ellipse(5, 9, 5, 5, "b")
    im.ellipse(4, 8, 2, 2, "6")
    im.set(6, 6, "o")
    im.outline("k")
    return im


def bag_overlay(frame):
    """The open bag held in front of the knight, 16x16; frame 1 bulges as an item drops in."""
    im = Img(16, 16)
    bulge = 1 if frame == 1 else 0
    im.ellipse(8, 10, 6 + bulge, 5 + bulge, "b")
    im.ellipse(6, 9, 2, 2, "6")
    im.rect(3, 4, 10, 2, "4")  # the mouth held open
    im.rect(3, 4, 10, 1, "6")
    if frame == 1:
        im.set(8, 3, "y")
        im.set(6, 2, "w")
    im.outline("k")
    return im


def bat(pose, phase=0, angry=False):
    """The witch's bat, 16x16, facing left: wings up and down."""
    im = Img(16, 16)
    body = "v" if not angry else "V"
    im.ellipse(8, 9, 3, 3, body)
    im.set(6, 6, body)
    im.set(10, 6, body)  # ears
    if pose == "surprise":
        wings = [(1, 3), (15, 3)]
    else:
        wings = [(1, 5), (15, 5)] if phase == 0 else [(1, 12), (15, 12)]
    for wx, wy in wings:
        im.poly([(8, 8), (wx, wy), (wx + (2 if wx < 8 else -2), wy + 4), (8, 11)], "2")
    eye = "r" if angry else "y"
    im.set(7, 8, eye)
    im.set(9, 8, eye)
    if pose == "surprise":
        im.rect(7, 10, 2, 2, "k")
    elif pose == "freakout":
        im.set(8, 10, "w")
    im.outline("k")
    return im


def squeak(angry):
    """The squeak bubble by the bat's head, 12x10: a little zigzag."""
    im = Img(12, 10)
    c = "r" if angry else "w"
    pts = [(1, 6), (3, 3), (5, 6), (7, 3), (9, 6), (10, 3)]
    for a, b in zip(pts, pts[1:]):
        im.line(a[0], a[1], b[0], b[1], c)
    im.outline("k")
    return im


def surprise_icon():
    im = Img(8, 12)
    im.rect(3, 1, 2, 7, "y")
    im.rect(3, 9, 2, 2, "y")
    im.set(3, 1, "w")
    im.outline("k")
    return im


def puff(frame):
    im = Img(16, 16)
    r = [3, 5, 6][frame]
    for dx, dy in ((-3, 1), (0, -1), (3, 1)):
        im.disc(8 + dx * (frame + 1) // 2, 10 + dy, max(1, r - 2 - frame // 2), "l" if frame < 2 else "S")
    im.outline("d")
    return im


def treasure(n):
    """The twelve treasures of the worlds, 12x12 each, bright with a glint."""
    im = Img(12, 12)
    if n == 0:  # crown
        im.poly([(1, 10), (11, 10), (11, 3), (8, 6), (6, 2), (4, 6), (1, 3)], "o")
        im.set(6, 7, "r")
    elif n == 1:  # ring with a gem
        im.disc(6, 7, 4, "y")
        im.disc(6, 7, 2, ".")
        im.disc(6, 2, 2, "B")
    elif n == 2:  # goblet
        im.poly([(2, 1), (10, 1), (8, 6), (4, 6)], "o")
        im.rect(5, 6, 2, 3, "o")
        im.rect(3, 9, 6, 2, "o")
    elif n == 3:  # amulet
        im.line(2, 1, 6, 6, "y")
        im.line(10, 1, 6, 6, "y")
        im.disc(6, 8, 3, "r")
    elif n == 4:  # pearl in a shell
        im.ellipse(6, 8, 5, 3, "p")
        im.disc(6, 5, 2, "w")
    elif n == 5:  # golden feather
        im.line(2, 10, 9, 1, "o")
        im.line(3, 10, 10, 2, "y")
    elif n == 6:  # star gem
        im.poly([(6, 0), (8, 4), (12, 5), (8, 7), (9, 11), (6, 8), (3, 11), (4, 7), (0, 5), (4, 4)], "y")
    elif n == 7:  # scroll
        im.rect(2, 3, 8, 6, "7")
        im.rect(1, 2, 2, 8, "6")
        im.rect(9, 2, 2, 8, "6")
    elif n == 8:  # emerald
        im.poly([(6, 1), (11, 6), (6, 11), (1, 6)], "G")
        im.poly([(6, 1), (6, 11), (1, 6)], "L")
    elif n == 9:  # fire opal
        im.disc(6, 6, 4, "9")
        im.disc(5, 5, 2, "o")
    elif n == 10:  # golden egg
        im.ellipse(6, 7, 4, 5, "o")
        im.ellipse(5, 5, 1, 2, "y")
    else:  # crystal orb on a stand
        im.disc(6, 5, 4, "C")
        im.rect(3, 9, 6, 2, "o")
    im.set(3, 3, "w")  # the glint
    im.outline("k")
    return im


def ingredient(n):
    """The odds the witch flings out in a flurry: a mushroom (12) and a bone (13)."""
    im = Img(12, 12)
    if n == 0:
        im.ellipse(6, 5, 5, 3, "r")
        im.set(4, 4, "w")
        im.set(8, 5, "w")
        im.rect(5, 7, 2, 4, "f")
    else:
        im.line(2, 9, 9, 2, "w")
        for x, y in ((1, 9), (2, 10), (9, 1), (10, 2)):
            im.disc(x, y, 1, "l")
    im.outline("k")
    return im


# ================================================================ sheets


def main():
    os.makedirs(PROLOGUE, exist_ok=True)
    os.makedirs(INTRO, exist_ok=True)

    # Full-view pictures; pivot at the centre so a panel stands at the camera's position.
    big = Sheet(W, H, columns=2)
    big.add("Panel0_Sky", p0_sky())
    big.add("Panel1_Chamber", p1_chamber())
    big.add("Panel2_Backdrop", p2_backdrop())
    big.add("Panel3_Sky", p3_sky())
    big.write(os.path.join(PROLOGUE, "Panels"))

    layers = Sheet(320, 60, columns=1, pivot=(0.5, 0.0))
    for name, im in (("Panel0_Hills", p0_hills()), ("Panel0_Cliff", p0_cliff()), ("Panel3_Far", p3_far()),
                     ("Panel3_Near", p3_near())):
        padded = Img(320, 60)
        padded.blit(im, 0, 60 - im.h)
        layers.add(name, padded)
    layers.write(os.path.join(PROLOGUE, "Layers"))

    tower = Sheet(56, 128, pivot=(0.5, 0.0))
    tower.add("Panel0_Tower", p0_tower())
    tower.write(os.path.join(PROLOGUE, "Tower"))

    clouds = Sheet(80, 20, columns=2)
    clouds.add("Panel0_Cloud_0", p0_cloud(1))
    clouds.add("Panel0_Cloud_1", p0_cloud(2))
    clouds.write(os.path.join(PROLOGUE, "Clouds"))

    wiz = Sheet(40, 64, columns=3, pivot=(0.5, 0.0))
    wiz.add("ChamberWizard_Talk_0", wizard("talk", 0))
    wiz.add("ChamberWizard_Talk_1", wizard("talk", 1))
    wiz.add("ChamberWizard_Stop_0", wizard("stop"))
    wiz.write(os.path.join(PROLOGUE, "ChamberWizard"))

    kn = Sheet(32, 36, pivot=(0.5, 0.0))
    kn.add("KneelingKnight", kneeling_knight())
    kn.write(os.path.join(PROLOGUE, "KneelingKnight"))

    head = Sheet(96, 100, columns=3)
    head.add("WizardHead_Talk_0", wizard_head(0))
    head.add("WizardHead_Talk_1", wizard_head(1))
    head.add("WizardHead_Wait_0", wizard_head(0))
    head.add("WizardHead_Wait_1", wizard_head(0, blink=True))
    head.write(os.path.join(PROLOGUE, "WizardHead"))

    hs = Sheet(28, 32, columns=2)
    hs.add("WizardHand_0", hand(0))
    hs.add("WizardHand_1", hand(1))
    hs.write(os.path.join(PROLOGUE, "WizardHand"))

    vis = Sheet(64, 64)
    vis.add("WitchVision", witch_vision())
    vis.write(os.path.join(PROLOGUE, "WitchVision"))

    wk = Sheet(24, 32, columns=4, pivot=(0.5, 0.0))
    for i in range(4):
        wk.add(f"WalkingKnight_{i}", walking_knight(i))
    wk.write(os.path.join(PROLOGUE, "WalkingKnight"))

    # ---- intro
    rm = Sheet(W, H)
    rm.add("Room", room())
    rm.write(os.path.join(INTRO, "Room"))

    ch = Sheet(32, 24, columns=3, pivot=(0.5, 0.0))
    for i in range(3):
        ch.add(f"Chest_{i}", chest(i))
    ch.write(os.path.join(INTRO, "Chest"))

    vz = Sheet(24, 32, columns=8, pivot=(0.5, 0.0))
    frames = [("Read", "read", 2), ("PutAwayBook", "putaway", 1), ("Smile", "smile", 1), ("Turn", "turn", 1),
              ("Walk", "walk", 4), ("Open", "open", 2), ("Throw", "throw", 3), ("LookUp", "lookup", 1),
              ("Swat", "swat", 2), ("LookInChest", "look", 1), ("Shout", "shout", 2),
              ("Aggravated", "aggravated", 2), ("Run", "run", 4)]
    for name, pose, count in frames:
        for i in range(count):
            vz.add(f"IntroVuvez_{name}_{i}", vuvez(pose, i))
    vz.write(os.path.join(INTRO, "IntroVuvez"))

    kt = Sheet(24, 32, columns=8, pivot=(0.5, 0.0))
    for i in range(4):
        kt.add(f"IntroKnight_Run_{i}", actors.knight(i).flip_h())
    kt.add("IntroKnight_Skid_0", knight_pose("skid").flip_h())
    kt.add("IntroKnight_Bag_0", knight_pose("bag").flip_h())
    kt.add("IntroKnight_Catch_0", knight_pose("catch", 0).flip_h())
    kt.add("IntroKnight_Catch_1", knight_pose("catch", 1).flip_h())
    kt.add("IntroKnight_Close_0", knight_pose("close", 0).flip_h())
    kt.add("IntroKnight_Close_1", knight_pose("close", 1).flip_h())
    kt.add("IntroKnight_Turn_0", knight_pose("turn"))
    for i in range(4):
        kt.add(f"IntroKnight_RunOut_{i}", knight_runout(i))
    kt.write(os.path.join(INTRO, "IntroKnight"))

    small = Sheet(16, 16, columns=8)
    small.add("BagOverlay_0", bag_overlay(0))
    small.add("BagOverlay_1", bag_overlay(1))
    for i in range(2):
        small.add(f"Bat_Flutter_{i}", bat("flutter", i))
    small.add("Bat_Surprise_0", bat("surprise"))
    for i in range(2):
        small.add(f"Bat_Freakout_{i}", bat("freakout", i))
    for i in range(2):
        small.add(f"Bat_FreakoutAngry_{i}", bat("freakout", i, angry=True))
    for i in range(2):
        small.add(f"Bat_FlutterAngry_{i}", bat("flutter", i, angry=True))
    for i in range(3):
        small.add(f"IntroPuff_{i}", puff(i))
    small.write(os.path.join(INTRO, "IntroSmall"))

    bits = Sheet(12, 12, columns=7)
    for i in range(12):
        bits.add(f"Treasure_{i:02d}", treasure(i))
    bits.add("Ingredient_0", ingredient(0))
    bits.add("Ingredient_1", ingredient(1))
    bits.write(os.path.join(INTRO, "Treasures"))

    icons = Sheet(12, 12, columns=3)
    icons.add("BatSqueaky_0", pad(squeak(False), 12, 12))
    icons.add("BatSqueakyAngry_0", pad(squeak(True), 12, 12))
    icons.add("SurpriseIcon", pad(surprise_icon(), 12, 12))
    icons.write(os.path.join(INTRO, "Icons"))


def pad(img, w, h):
    out = Img(w, h)
    out.blit(img, (w - img.w) // 2, (h - img.h) // 2)
    return out


if __name__ == "__main__":
    main()
