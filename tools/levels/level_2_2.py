#!/usr/bin/env python3
"""Level 2-2 "Leafy Glade" (level index 9): redraws assets/levels/Level-2-2.tmj.

The glade's plants fight back, and its idea is the thorn vine: a curtain of thorns from the floor
to the ceiling that hurts the ball and bars the way, climbed by a vine crawler. The crawler dies
at a touch and the whole vine withers with it, so the ball waits in front of the vine until the
crawler climbs past its height and then flies into it.

The first vine stands alone. The twist is the second: a niche turret in the rock hanging before
it fires along the ball's line, so the ball cannot wait there; it drops under the rock to a lower
line, out of the turret's row, and takes the crawler when it climbs down to that line. The third
stands under a low ceiling with a pop-up weed in front of it, whose shots reach the low line: the
ball drops onto the weed while it is up before it waits for the crawler.

Before that the other plants are met where they cannot hurt a ball that keeps its line: weeds
whose shots fall short of it, and snapping lures, one under a green gem that tempts the ball down
to the floor.

Uses the map writer of level_1_6.py, pointed at the forest's tilesets.

Run: python3 tools/levels/level_2_2.py
"""
import os
import sys

sys.dont_write_bytecode = True  # no cache folder left beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_1_6 import ROOT, CaveMap, centre  # noqa: E402

WIDTH = 90
ROUTE_Y = 96       # the ball's line: above the weeds' short shots, under the ceiling (y 128)
LOW_Y = 56         # the line under the rock that hangs before the second vine
FLOOR_Y = 32       # top of the floor
WEEDLER_Y = FLOOR_Y + 8  # placed in the cell over the floor, it hides inside the floor
CRAW_Y = FLOOR_Y - 9     # lies in the floor, showing its lure
VINE_TY = (2, 7)   # a vine fills its column from the floor to the ceiling
VINE1_TX = 22
LURE2_X = 560      # the second lure and the gem over it
VINE2_TX = 53       # its whole approach lies within the turret's reach (112)
ROCK_TX = (44, 46)  # the rock hanging before the second vine, down to y 80
NICHE_TX = 46       # the turret's niche, cut into the rock's lower right corner
LOW_TX = (60, 76)   # the ceiling comes down to y 80 over these columns
VINE3_TX = 74       # from the floor to the low ceiling
GUARD_TX = 71       # the weed in front of the third vine


def vine(m, name, tx, crawler_y, top_ty=VINE_TY[1]):
    """A vine from the floor up to row top_ty, its crawler on the near side (the ball's left)."""
    for ty in range(VINE_TY[0], top_ty + 1):
        m.actor("%sTile%d" % (name, ty), "objects/SpikyVine.json", centre(tx), centre(ty))
    m.actor("%sCrawler" % name, "enemies/Beeder.json", centre(tx), crawler_y)


def build():
    m = CaveMap(WIDTH, world="Forest")
    m.fill(0, 9, WIDTH - 1, 10)           # the canopy above the view
    m.fill(0, 8, WIDTH - 1, 8)            # its underside at y 128
    m.fill(0, 0, WIDTH - 1, 1)            # the floor: its top at y 32
    m.fill(0, 0, 0, 10)                   # the wall behind the start

    # The meadow: two weeds pop up from the floor and fire, short of the line.
    m.actor("Weedler1", "enemies/Weedler.json", centre(9), WEEDLER_Y)
    m.actor("Weedler2", "enemies/Weedler.json", centre(15), WEEDLER_Y)
    m.actor("GemGreen1", "pickups/Gem.json", centre(12), ROUTE_Y)

    # The first vine, alone: wait in front of it for its crawler.
    vine(m, "Vine1", VINE1_TX, centre(3))

    # The lures: one under the line, then one under a green gem that tempts the ball down to the
    # floor; the ball stops at the gem and goes back up.
    m.actor("Craw1", "enemies/Craw.json", centre(28), CRAW_Y)
    m.actor("Craw2", "enemies/Craw.json", LURE2_X, CRAW_Y)
    m.actor("GemGreen2", "pickups/Gem.json", LURE2_X, 64)
    # The blue gem waits up in a gap in the canopy.
    m.clear(38, 8, 39, 8)
    m.backwall(38, 8, 39, 8)          # the forest's backdrop ends at the canopy
    m.actor("GemBlue", "pickups/Gem.json", 624, 136, isBlue=True)

    # The rock hanging before the second vine, with the turret's niche in its lower right corner:
    # it fires along the line, so the ball passes under the rock and waits on the low line.
    m.fill(ROCK_TX[0], 5, ROCK_TX[1], 7)
    m.clear(NICHE_TX, 5, NICHE_TX, 5)
    m.actor("Niche1", "enemies/Niche.json", centre(NICHE_TX), centre(5))
    vine(m, "Vine2", VINE2_TX, centre(6))
    m.actor("Heart1", "pickups/Heart.json", centre(49), LOW_Y)

    # The last stretch: the ceiling comes down to y 80 and the ball flies the low line between
    # weeds, through the last green gem, to the third vine. A weed guards the spot in front of it,
    # close enough to reach a waiting ball with its shots: the ball drops onto it while it is up,
    # and then waits for the crawler.
    m.fill(LOW_TX[0], 5, LOW_TX[1], 7)
    m.actor("Weedler3", "enemies/Weedler.json", centre(63), WEEDLER_Y)
    m.actor("GemGreen3", "pickups/Gem.json", centre(66), LOW_Y)
    m.actor("Weedler4", "enemies/Weedler.json", centre(GUARD_TX), WEEDLER_Y)
    vine(m, "Vine3", VINE3_TX, centre(2), top_ty=4)

    for tx in (3, 6, 18, 26, 31, 41, 58, 75, 79):
        m.tuft(tx)
    m.marker("BallHeight", "MapPropertiesSetterBallHeight", 40, ROUTE_Y)
    return m


if __name__ == "__main__":
    build().write(os.path.join(ROOT, "assets", "levels", "Level-2-2.tmj"))
