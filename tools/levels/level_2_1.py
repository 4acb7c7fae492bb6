#!/usr/bin/env python3
"""Level 2-1 "Outside the Cave" (level index 8): redraws assets/levels/Level-2-1.tmj.

The first level of the forest, and its idea is the leaf folk: creatures that fire at the ball
from below. They are met one at a time, each in a walled pen under the ball's line, so the player
learns that a moving ball leaves their aimed shots behind: a Leaf Meelone, a Shlug that curls up
and throws itself at the ball, a Leaf Meelone hiding in a bush on a stump, a Mulchy; then a
clearing on raised ground holds several at once. The twist is the canopy: it hangs low over the
last stretch, so the ball drops to a lower line, close over the heads of two more Leaf Meelones
and past a second hidden one, for the last green gem, and climbs back to its line over a last
Mulchy before the way out. The blue gem waits up in a gap in the canopy.

Uses the map writer of level_1_6.py, pointed at the forest's tilesets.

Run: python3 tools/levels/level_2_1.py
"""
import os
import sys

sys.dont_write_bytecode = True  # no cache folder left beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_1_6 import ROOT, CaveMap, centre  # noqa: E402

WIDTH = 136
ROUTE_Y = 112      # the ball's line, 16 under the canopy
LOW_Y = 72         # the line under the hanging canopy, halfway from the pens' heads to it
FLOOR_Y = 32       # top of the floor
RISE_Y = 48        # top of the raised ground in the clearing
CANOPY_TX = (92, 107)  # the canopy hangs down to y 96 over these columns
CANOPY_LOW_TY = 6
# Where each walker is placed over the floor: half its collider, less what its set-up lifts it.
MEELONE_SIT = 9    # 16 tall, lowered 1
MULCHY_SIT = 9     # 32 tall, lifted 7
SHLUG_SIT = 8      # 22 tall, lifted 3
SNEAKY_SIT = 8     # 16 tall, stays where it is put


def pen(m, tx0, tx1, ty=2):
    """Walls a pen in: one-tile walls at tx0 and tx1, in the row over the floor."""
    m.fill(tx0, ty, tx0, ty)
    m.fill(tx1, ty, tx1, ty)


def build():
    m = CaveMap(WIDTH, world="Forest")
    m.backwall(0, 1, 4, 7)                # the undergrowth at the cave mouth; then the open forest
    m.fill(0, 9, WIDTH - 1, 10)           # the canopy above the view
    m.fill(0, 8, WIDTH - 1, 8)            # the canopy's underside at y 128
    m.fill(0, 0, WIDTH - 1, 1)            # the floor: its top at y 32
    m.fill(0, 0, 0, 10)                   # the cave mouth behind the start

    # One at a time: a Leaf Meelone pacing its pen, the first green gem over it.
    pen(m, 10, 20)
    m.actor("LeafMeelone1", "enemies/LeafMeelone.json", centre(15), FLOOR_Y + MEELONE_SIT)
    m.actor("GemGreen1", "pickups/Gem.json", centre(16), ROUTE_Y)

    # A Shlug: it curls up and throws itself at the ball, and rebounds off the canopy.
    pen(m, 23, 32)
    m.actor("Shlug1", "enemies/Shlug.json", centre(28), FLOOR_Y + SHLUG_SIT)

    # A stump with a Leaf Meelone hiding in its bush; the blue gem up in a gap in the canopy past it.
    m.fill(36, 2, 37, 4)                  # the stump's top at y 80
    m.actor("LeafMeeloneSneaky1", "enemies/LeafMeeloneSneaky.json", centre(36) + 8, 80 + SNEAKY_SIT)
    m.clear(40, 8, 43, 8)
    m.actor("GemBlue", "pickups/Gem.json", centre(41) + 8, 132, isBlue=True)

    # A Mulchy, slow and tough, in a wider pen; the second green gem over it.
    pen(m, 46, 60)
    m.actor("Mulchy1", "enemies/Mulchy.json", centre(53), FLOOR_Y + MULCHY_SIT)
    m.actor("GemGreen2", "pickups/Gem.json", centre(55), ROUTE_Y)
    m.actor("Heart1", "pickups/Heart.json", centre(62), ROUTE_Y)

    # A clearing on raised ground: the folk met so far, together, a little nearer the line.
    m.fill(64, 2, 89, 2)
    pen(m, 65, 79, 3)
    m.actor("LeafMeelone4", "enemies/LeafMeelone.json", centre(68), RISE_Y + MEELONE_SIT)
    m.actor("Shlug2", "enemies/Shlug.json", centre(76), RISE_Y + SHLUG_SIT)
    m.fill(83, 3, 84, 4)                  # a stump on the rise, its top at y 80 again
    m.actor("LeafMeeloneSneaky3", "enemies/LeafMeeloneSneaky.json", centre(83) + 8, 80 + SNEAKY_SIT)

    # The twist: the canopy hangs down to y 96, and the ball flies its low line under it, close
    # over two Leaf Meelones in their pens and a second hidden one in the bushes between them.
    m.fill(CANOPY_TX[0], CANOPY_LOW_TY, CANOPY_TX[1], 7)
    pen(m, 91, 97)
    m.actor("LeafMeelone2", "enemies/LeafMeelone.json", centre(94), FLOOR_Y + MEELONE_SIT)
    m.actor("LeafMeeloneSneaky2", "enemies/LeafMeeloneSneaky.json", centre(99), FLOOR_Y + SNEAKY_SIT)
    pen(m, 101, 108)
    m.actor("LeafMeelone3", "enemies/LeafMeelone.json", centre(105), FLOOR_Y + MEELONE_SIT)
    m.actor("GemGreen3", "pickups/Gem.json", centre(103), LOW_Y)

    # Back up to the line, over a last Mulchy, and out.
    pen(m, 113, 125)
    m.actor("Mulchy2", "enemies/Mulchy.json", centre(119), FLOOR_Y + MULCHY_SIT)

    for tx in (3, 6, 8, 34, 39, 44, 62, 70, 86, 110, 128, 131, 134):
        m.tuft(tx)
    m.marker("BallHeight", "MapPropertiesSetterBallHeight", 40, ROUTE_Y)
    return m


if __name__ == "__main__":
    build().write(os.path.join(ROOT, "assets", "levels", "Level-2-1.tmj"))
