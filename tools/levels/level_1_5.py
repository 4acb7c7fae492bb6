#!/usr/bin/env python3
"""Level 1-5 "Rockslide" (level index 4): redraws assets/levels/Level-1-5.tmj.

The idea is the rock droppers in the ceiling. A single dropper first, on open ground, where the
ball can watch a rock or two fall before it crosses; then a row of four that rains in a ripple
from left to right, which the ball follows across once the wave has passed; then the twist, a row
of fast droppers far enough apart that the ball hops from gap to gap between their rocks. The
blue gem sits in a rock that one dropper in the underside of a shelf lets fall every third time,
in a low gallery off the line: the ball dips in, breaks the rock as it falls and climbs out
again. A last pair of droppers guards the way out.

Run: python3 tools/levels/level_1_5.py
"""
import os
import sys

sys.dont_write_bytecode = True  # no cache folder left beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_1_6 import ROOT, CaveMap, centre  # noqa: E402

WIDTH = 72
ROUTE_Y = 104      # the ball's line
CEILING_TY = 8     # the ceiling's lowest row: its underside at y 128
DROPPER_Y = CEILING_TY * 16 + 8   # a dropper sits in the ceiling tile its rocks fall out of
SHELF_TY = 4       # the shelf over the blue gem's gallery: y 64 to 80
GALLERY_Y = 48     # the ball's line in the gallery, between the floor (32) and the shelf (64)

FIRST = 12                     # the lone dropper that teaches them
RIPPLE = [22, 23, 24, 25]      # a row whose drops run from left to right
FAST = [32, 35, 38, 41]        # the fast ones, three tiles apart: a two-tile gap to stop in
SHELF = (46, 56)               # the shelf's columns
OVER_SHELF = [49, 53]          # plain droppers over the shelf, on the line
GEM_DROPPER = 51               # in the shelf's underside
LAST = [62, 63]


def build():
    m = CaveMap(WIDTH)
    m.backwall(0, 1, WIDTH - 1, CEILING_TY - 1)
    m.fill(0, CEILING_TY, WIDTH - 1, 10)  # the ceiling
    m.fill(0, 0, WIDTH - 1, 1)            # the floor: its top at y 32
    m.fill(0, 0, 0, 10)                   # the wall behind the start

    def dropper(name, tx, y=DROPPER_Y, **props):
        m.actor(name, "enemies/RockDropper.json", centre(tx), y, **props)

    # The lesson: one dropper on open ground, the first gem beyond it.
    dropper("Dropper0", FIRST)
    m.actor("GemGreen1", "pickups/Gem.json", centre(16), ROUTE_Y)

    # The ripple: four side by side, the second gem in the middle of them.
    for i, tx in enumerate(RIPPLE):
        dropper("Ripple%d" % i, tx)
    m.actor("GemGreen2", "pickups/Gem.json", centre(27), ROUTE_Y)

    # The twist: fast droppers with room between them to stop in; the third gem in a gap.
    for i, tx in enumerate(FAST):
        dropper("Fast%d" % i, tx, W5=True)
    m.actor("GemGreen3", "pickups/Gem.json", centre(FAST[1]) + 24, ROUTE_Y)

    # The shelf and the low gallery under it, open at both ends; the gem rock's dropper hangs
    # under the shelf, plain ones over it on the line.
    m.fill(SHELF[0], SHELF_TY, SHELF[1], SHELF_TY)
    dropper("GemDropper", GEM_DROPPER, SHELF_TY * 16 + 8, dropsBlueGem=True)
    for i, tx in enumerate(OVER_SHELF):
        dropper("Shelf%d" % i, tx)
    m.actor("Heart1", "pickups/Heart.json", centre(SHELF[1] + 2), ROUTE_Y)

    # The way out.
    for i, tx in enumerate(LAST):
        dropper("Last%d" % i, tx)

    for tx in (3, 8, 18, 28, 44, 58, 67):
        m.tuft(tx)
    m.marker("BallHeight", "MapPropertiesSetterBallHeight", 40, ROUTE_Y)
    return m


if __name__ == "__main__":
    build().write(os.path.join(ROOT, "assets", "levels", "Level-1-5.tmj"))
