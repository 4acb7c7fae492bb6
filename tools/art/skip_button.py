"""The skip key in a story scene's corner: a fast-forward mark on the menus' blue key, up and
pressed. A press opens the skip dialog.

Run to redraw assets/sprites/Cutscene/SkipCorner.xpm and its atlas.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, sprites_dir  # noqa: E402
from hud import Mixed  # noqa: E402
from menus import BUTTON_UP, BUTTON_DOWN, button  # noqa: E402

OUT = os.path.join(sprites_dir(), "Cutscene")


def fast_forward():
    """Two triangles and a bar: skip to the end."""
    mark = Img(10, 7)
    for x in range(4):
        for y in range(x, 7 - x):
            mark.set(x, y, "w")
            mark.set(x + 4, y, "w")
        # the lower edge in shade, lit from the upper left
        mark.set(x, 6 - x, "l")
        mark.set(x + 4, 6 - x, "l")
    mark.rect(8, 0, 2, 7, "w")
    mark.rect(9, 0, 1, 7, "l")
    return mark.outline("k")


def skip_key(pressed):
    img = button(20, 14, BUTTON_DOWN if pressed else BUTTON_UP, pressed)
    img.blit(fast_forward(), 4, 2 + (2 if pressed else 0))
    return img


def main():
    sheet = Mixed()
    sheet.add("SkipCorner_0", skip_key(False))
    sheet.add("SkipCorner_1", skip_key(True))
    sheet.write(os.path.join(OUT, "SkipCorner"))


if __name__ == "__main__":
    main()
