#!/usr/bin/env python3
"""Level 5-2 "Plains of Combat" (level index 34): redraws assets/levels/Level-5-2.tmj.

The idea is reach. Every fighter on the plain stands below the ball's line and reaches up toward
it but falls short while the ball keeps flying: blob crawlers circle low blocks and spit upward,
gem-tube columns fire flat along their own rows, flails swing their heads in circles under the
line. Then the ball has to go in close three times, each when its fighter is turned away: up
for the blue gem over a crawler's block once the crawler has gone round under it; down on a flail
sunk in a pit under an opening in the ceiling (it waits up there out of reach for the throw to
fall short, then dives on the body while the head swings low); into a tube that plugs the line
(it strikes each gem as it turns to the front, from a bay under the tube's row where the shots
pass over it).

Cells are given in world tiles from the bottom (ty 0 the lowest row), actors in world units,
y up; the writer of level_1_6.py does the conversion, and this file swaps in the lava tilesets.

Run: python3 tools/levels/level_5_2.py
"""
import os
import sys

sys.dont_write_bytecode = True  # no cache folder left beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_1_6 import ROOT, CaveMap, centre  # noqa: E402

WIDTH = 114
ROUTE_Y = 112     # the ball's line, over every fighter's reach
FLOOR_Y = 32      # top of the plain
PIT_Y = 16        # top of the sunk flail's pit
UNDER_Y = 72      # under the rock before the gate, well clear of its foot (y 96)
NOOK_Y = 136      # inside a one-tile opening in the ceiling (its underside at y 128)

FLAIL_SIT = 6     # half its body's height, less the lift it gives itself
# A crawler's block floats two tiles over the plain: with one, it would follow the plain instead.
BLOCK_TOP = 80
BLOB_SIT = 8      # a crawler starts in the middle of the open tile above its block

def tube_column(m, name, tx, top_ty):
    """A gem-tube column whose top tube fills columns tx, tx + 1 and rows top_ty - 1, top_ty; the
    tube builds the rest down to the floor."""
    m.actor(name, "enemies/TubulonII.json", centre(tx), top_ty * 16 + 8)


def build():
    m = CaveMap(WIDTH, world="Lava")
    m.backwall(0, 1, WIDTH - 1, 8)
    m.fill(0, 8, WIDTH - 1, 10)           # the ceiling: its underside at y 128
    m.fill(0, 0, WIDTH - 1, 1)            # the plain: its top at y 32
    m.fill(0, 0, 0, 10)                   # the wall behind the start

    m.actor("GemGreen1", "pickups/Gem.json", centre(9), ROUTE_Y)

    # Taught: one of each fighter, low on the plain, flown over without a stop.
    m.fill(14, 4, 15, 4)                  # a floating block, two tiles clear of the plain
    m.actor("Blobbite1", "enemies/Blobbite.json", centre(14), BLOCK_TOP + BLOB_SIT)
    m.actor("Morningstar1", "enemies/Morningstar.json", centre(22), FLOOR_Y + FLAIL_SIT)
    tube_column(m, "TubulonII1", 28, 5)   # two tubes, its top at y 96
    m.fill(34, 4, 36, 4)                  # a longer block, a longer round
    m.actor("Blobbite2", "enemies/Blobbite.json", centre(36), BLOCK_TOP + BLOB_SIT)
    m.actor("Morningstar2", "enemies/Morningstar.json", centre(39), FLOOR_Y + FLAIL_SIT)

    # The blue gem, up in an opening in the ceiling off the line, over a crawler's block: the ball
    # waits off to the side (out of the flail's throw too) until the crawler has gone round under
    # its block, then climbs for the gem while nothing can spit up at it.
    m.clear(46, 8, 47, 8)
    m.actor("GemBlue", "pickups/Gem.json", 752, NOOK_Y, isBlue=True)
    m.fill(46, 4, 47, 4)
    m.actor("BlobbiteNook", "enemies/Blobbite.json", centre(46), BLOCK_TOP + BLOB_SIT)
    m.actor("GemGreen2", "pickups/Gem.json", centre(52), ROUTE_Y)

    # A flail sunk in a pit, under a three-tile opening in the ceiling. From up in the opening the
    # ball is beyond its throw; the green gem hangs on the way down to its body. The post on the
    # near rim stops the shots that columns behind send flat along their rows after the ball.
    m.clear(57, 1, 63, 1)
    m.fill(56, 2, 56, 5)
    m.clear(59, 8, 61, 8)
    m.actor("Morningstar3", "enemies/Morningstar.json", centre(60), PIT_Y + FLAIL_SIT)
    m.actor("GemGreen3", "pickups/Gem.json", centre(60), 72)

    # The gate: a tube plugs the line on top of a post, under the ceiling. Rock hangs to y 96
    # before it, so its shots, flat along the line, break on the rock while the ball passes under
    # at y 72. From the bay between rock and post the ball rises and strikes each gem as it turns
    # to the front; with both broken the tube falls and the line is open.
    m.fill(68, 6, 73, 7)
    m.fill(76, 2, 77, 5)
    tube_column(m, "TubulonGate", 76, 7)
    m.actor("Heart1", "pickups/Heart.json", centre(70), UNDER_Y)

    # The way out: the plain's fighters again, all below the line.
    m.fill(84, 4, 85, 4)
    m.actor("Blobbite3", "enemies/Blobbite.json", centre(85), BLOCK_TOP + BLOB_SIT)
    m.actor("Morningstar4", "enemies/Morningstar.json", centre(92), FLOOR_Y + FLAIL_SIT)
    tube_column(m, "TubulonII2", 100, 5)

    for tx in (4, 11, 19, 25, 32, 39, 44, 50, 66, 70, 81, 88, 95, 104, 109):
        m.tuft(tx)
    m.marker("BallHeight", "MapPropertiesSetterBallHeight", 40, ROUTE_Y)
    return m


if __name__ == "__main__":
    build().write(os.path.join(ROOT, "assets", "levels", "Level-5-2.tmj"))
