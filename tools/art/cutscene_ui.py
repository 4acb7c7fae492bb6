"""The story scenes' interface: the skip dialog's window and its yes and no keys, and the unlock
screen's padlock (shut, opening), its spark and the screen's backdrop.

Run to redraw assets/sprites/Cutscene/CutsceneUI.xpm and its atlas.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, sprites_dir  # noqa: E402
from hud import Mixed, panel, light_top  # noqa: E402
from menus import WINDOW, BUTTON_UP, BUTTON_DOWN, button  # noqa: E402

OUT = os.path.join(sprites_dir(), "Cutscene")


def check(img, ox, oy, body, shade):
    """A thick tick, outlined, light from the upper left."""
    mark = Img(12, 10)
    pts = [(0, 5), (1, 5), (3, 7), (9, 1), (10, 1), (11, 2), (4, 9), (3, 9), (0, 6)]
    mark.poly(pts, body)
    for x, y in [(3, 8), (4, 8), (5, 7), (6, 6), (7, 5), (8, 4), (9, 3), (10, 2)]:
        mark.set(x, y, shade)
    img.blit(mark.outline("k"), ox, oy)


def cross(img, ox, oy, body, shade):
    mark = Img(11, 11)
    for i in range(1, 10):
        for d in (-1, 0, 1):
            mark.set(i + d, i, body)
            mark.set(10 - i + d, i, body)
    for i in range(2, 9):
        mark.set(i + 1, i, shade)
        mark.set(10 - i + 1, i, shade)
    img.blit(mark.outline("k"), ox, oy)


def answer_key(kind, pressed):
    """The dialog's yes (a green tick) and no (a red cross) on the menus' blue key."""
    img = button(28, 20, BUTTON_DOWN if pressed else BUTTON_UP, pressed)
    dy = 2 if pressed else 0
    if kind == "yes":
        check(img, 7, 3 + dy, "G", "L")
    else:
        cross(img, 8, 3 + dy, "r", "8")
    return img


def skip_window():
    img = panel(32, 32, WINDOW, corner=4)
    light_top(img, "y", 1)
    return img


SHACKLE = [
    "....kkkkkk....",
    "...kllllllk...",
    "..kllkkkkllk..",
    "..klk....klk..",
    "..klk....klk..",
]
LEG_SHUT = ["..klk....klk.."] * 3
LEG_OPEN = ["..klk....kkk..", "..klk.........", "..klk........."]
BODY = [
    ".kkkkkkkkkkkk.",
    ".k7yyyyyyyyok.",
    ".kyoooooooook.",
    ".kyooo44ooo9k.",
    ".kyooo44ooo9k.",
    ".kyoooo4ooo9k.",
    ".kyoooo4ooo9k.",
    ".k9999999999k.",
    ".kkkkkkkkkkkk.",
]


def padlock(opening):
    """Gold body, steel shackle; opening, the shackle has sprung up and its right leg is free."""
    body = BODY
    if opening:
        rows = SHACKLE + LEG_OPEN + ["..klk.........", "..klk........."] + body
    else:
        rows = ["." * 14, "." * 14] + SHACKLE + LEG_SHUT + body
    return Img.parse(rows)


def spark(i):
    """A four-point glint that grows and thins."""
    img = Img(11, 11)
    reach = [2, 4, 5][i]
    for d in range(-reach, reach + 1):
        c = "w" if abs(d) < 2 else ("y" if i < 2 else "7")
        img.set(5 + d, 5, c)
        img.set(5, 5 + d, c)
    if i == 1:
        for d in (-1, 1):
            img.set(5 + d, 5 + d, "y")
            img.set(5 + d, 5 - d, "y")
    img.set(5, 5, "w")
    return img


def backdrop():
    """The unlock screen's night: a dark field whose edge frames the rows of padlocks."""
    img = panel(32, 32, ["1", "n", "1", "n", "1"], corner=3)
    return img


def main():
    sheet = Mixed()
    sheet.add("SkipWindow", skip_window(), border=[6, 6, 6, 6])
    sheet.add("SkipYes_0", answer_key("yes", False))
    sheet.add("SkipYes_1", answer_key("yes", True))
    sheet.add("SkipNo_0", answer_key("no", False))
    sheet.add("SkipNo_1", answer_key("no", True))
    sheet.add("UnlockPadlock_0", padlock(False))
    sheet.add("UnlockPadlock_1", padlock(True))
    for i in range(3):
        sheet.add("UnlockSpark_%d" % i, spark(i))
    sheet.add("UnlockBackdrop", backdrop(), border=[6, 6, 6, 6])
    os.makedirs(OUT, exist_ok=True)
    sheet.write(os.path.join(OUT, "CutsceneUI"))


if __name__ == "__main__":
    main()
