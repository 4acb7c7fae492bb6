"""The movement tutorial and the hint panels: the instruction board's background, the success
crystals and their holder, the panels with their hand gestures and the quit box's face.

Run to redraw assets/sprites/Tutorial/. Helping things are bright with a glint; the board is a
dark navy window like the other message boxes, so white text reads on it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, Sheet, sprites_dir  # noqa: E402

OUT = os.path.join(sprites_dir(), "Tutorial")


def board():
    """A 24x24 nine-slice window with 8-pixel corners."""
    im = Img(24, 24)
    im.rect(1, 1, 22, 22, "n")
    im.rect(2, 2, 20, 1, "D")
    im.rect(2, 2, 1, 20, "D")
    im.rect(2, 21, 20, 1, "1")
    im.rect(21, 2, 1, 20, "1")
    for x, y in ((0, 0), (23, 0), (0, 23), (23, 23)):
        im.set(x, y, ".")
    im.outline("k")
    return im


CRYSTAL = [
    "...wC...",
    "..wCCB..",
    ".wCCBBD.",
    "wCCBBBDD",
    "CCBBBBDD",
    ".CBBBDD.",
    "..BBDD..",
    "...BD...",
]
DARK = {"w": "S", "C": "d", "B": "5", "D": "1"}
TEASE = {"w": "l", "C": "v", "B": "D", "D": "1"}


def crystal(mode, frame=0):
    im = Img(12, 14)
    c = Img.parse(CRYSTAL)
    if mode == "dark":
        c.recolour(DARK)
    elif mode == "tease":
        c.recolour(TEASE if frame == 0 else DARK)
    im.blit(c, 2, 2)
    im.outline("k")
    if mode == "ignite":
        # The lighting burst, then the glint.
        r = [6, 5, 0][frame]
        if r:
            for dx, dy in ((-r, 0), (r, 0), (0, -r), (0, r)):
                im.set(6 + dx, 6 + dy, "7" if frame == 0 else "w")
        if frame == 2:
            im.set(4, 3, "w")
    return im


def holder():
    """The little bracket the three crystals hang from: 48x6."""
    im = Img(48, 6)
    im.rect(1, 1, 46, 2, "6")
    im.rect(1, 1, 46, 1, "f")
    for x in (8, 24, 40):
        im.rect(x - 1, 3, 2, 2, "b")
    im.outline("k")
    return im


def panel_frame():
    im = Img(64, 56)
    im.rect(1, 1, 62, 54, "n")
    im.rect(2, 2, 60, 1, "D")
    im.rect(2, 2, 1, 52, "D")
    im.outline("k")
    return im


def hand(im, x, y, pressed=False):
    """A pointing hand, fingertip at (x, y)."""
    im.rect(x - 1, y, 3, 6, "f")
    im.rect(x - 3, y + 5, 8, 7, "f")
    im.rect(x + 2, y + 5, 3, 1, "6")
    im.rect(x + 3, y + 8, 2, 1, "6")
    if pressed:
        for dx, dy in ((-4, -2), (4, -2), (0, -4)):
            im.set(x + dx, y + dy, "w")


def ball(im, x, y, web=False):
    im.disc(x, y, 5, "w")
    im.disc(x + 1, y, 2, "B")
    im.set(x + 1, y, "1")
    im.set(x - 2, y - 2, "l")
    if web:
        for d in range(-7, 8, 3):
            im.line(x - 7, y + d, x + 7, y - d, "l")


def panel(kind, frame):
    im = panel_frame()
    if kind == "swipe":
        ball(im, 16, 24)
        hx = 20 + frame * 8
        for t in range(20, hx, 2):
            im.set(t, 38, "C")  # the trail of the swipe
        hand(im, hx, 36)
        im.line(44, 24, 52, 24, "y")
        im.line(50, 22, 52, 24, "y")
        im.line(50, 26, 52, 24, "y")
    elif kind == "stop":
        ball(im, 24 + (0 if frame else 6), 24)
        hand(im, 44, 30, pressed=frame == 1)
    elif kind == "shake":
        ball(im, 32 + (-2 if frame == 0 else 2), 24, web=True)
        im.line(16, 44, 24, 40, "y")
        im.line(40, 40, 48, 44, "y")
    else:  # thumbs up with a shine
        im.rect(26, 26, 12, 12, "f")
        im.rect(28, 16, 4, 11, "f")
        im.rect(26, 29, 12, 1, "6")
        im.rect(26, 33, 12, 1, "6")
        for i, (dx, dy) in enumerate(((-10, -8), (10, -10), (12, 6), (-12, 4))):
            if (i + frame) % 2 == 0:
                im.set(32 + dx, 28 + dy, "7")
                im.set(32 + dx + 1, 28 + dy, "w")
    im.outline("k")
    return im


def main():
    os.makedirs(OUT, exist_ok=True)
    s = Sheet(24, 24, columns=1)
    s.add("MessageBG", board(), border=[8, 8, 8, 8])
    s.write(os.path.join(OUT, "TutorialBoard"))

    c = Sheet(12, 14, columns=8)
    c.add("TutorialCrystal_Dark_0", crystal("dark"))
    for i in range(3):
        c.add(f"TutorialCrystal_Ignite_{i}", crystal("ignite", i))
    c.add("TutorialCrystal_Lit_0", crystal("lit"))
    for i in range(2):
        c.add(f"TutorialCrystal_Tease_{i}", crystal("tease", i))
    c.write(os.path.join(OUT, "TutorialCrystal"))

    h = Sheet(48, 6, columns=1)
    h.add("CrystalHolder", holder())
    h.write(os.path.join(OUT, "CrystalHolder"))

    p = Sheet(64, 56, columns=4)
    for i in range(3):
        p.add(f"TutorialPanel_Swipe_{i}", panel("swipe", i))
    for i in range(2):
        p.add(f"TutorialPanel_Stop_{i}", panel("stop", i))
    for i in range(2):
        p.add(f"TutorialPanel_Shake_{i}", panel("shake", i))
    for i in range(2):
        p.add(f"TutorialPanel_ThumbsUpShine_{i}", panel("thumbs", i))
    p.write(os.path.join(OUT, "TutorialPanel"))


if __name__ == "__main__":
    main()
