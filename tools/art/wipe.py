"""The screen wipe's cover: a dark body with a glowing trim on both sides, drawn 9-sliced to the
whole view (the trim only stretches along its length, so it keeps its look at every size)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, Sheet, sprites_dir

EDGE = 16
TRIM = "..kCBBDDnn111111"  # outermost column first


def cover():
    img = Img(48, 48, "1")
    for i, c in enumerate(TRIM):
        for y in range(48):
            img.set(i, y, c)
            img.set(47 - i, y, c)
    return img


if __name__ == "__main__":
    s = Sheet(48, 48, columns=1)
    s.add("ScreenWipe", cover(), border=(EDGE, 0, EDGE, 0))
    s.write(os.path.join(sprites_dir(), "UI", "ScreenWipe"))
