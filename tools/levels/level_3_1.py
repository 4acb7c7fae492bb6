#!/usr/bin/env python3
"""Level 3-1 "Rocky Coast" (level index 17): redraws assets/levels/Level-3-1.tmj.

The idea is the coast's sea pools: dry rock ledges above the water, and between them pools flooded
to y 72, where the ball dips under the surface and the water lifts it back out. Urchins float in
the pools and sunken Doubloons walk their beds. First the ball only crosses a pool high over its
urchin and its Doubloon, whose shots burn out below the line. Then a sea arch hangs into the
second pool and the way on dives under it for a gem, past an urchin; in the third pool the blue
gem lies on the bed between two urchins, a straight dive down the gap. A fisherman sits on the
cliff beyond, his line and old boot hanging into that pool, and the ball passes high over him and a
second Doubloon. Last, a wider arch over the last pool asks for a longer dive under it.

Run: python3 tools/levels/level_3_1.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_1_6 import ROOT, CaveMap, centre  # noqa: E402

WIDTH = 100
ROUTE_Y = 112    # the ball's line, 16 under the arches' ceiling
WATER_Y = 72     # the sea's surface
LEDGE_Y = 80     # top of the dry rock ledges, just above the water
HIGH_LEDGE_Y = 96  # the two ledges with no dive beside them stand higher
BED_Y = 16       # top of the pools' beds
ARCH_Y = 64      # underside of the sea arch, 8 under the surface
DOUBLOON_SIT = 8   # placed half a tile up; its set-up lifts it onto the bed
FISHER_SIT = 8
URCHIN_Y = 40    # urchins float mid-pool: their spikes stay well under the line


def pool(m, tx0, tx1):
    """Clears a pool from its bed up to the arches' ceiling."""
    m.clear(tx0, 1, tx1, 7)


def build():
    m = CaveMap(WIDTH, world="Sea", grass_rows=8)  # weed on every ledge, the high ones too
    m.backwall(0, 1, WIDTH - 1, 3)
    m.fill(0, 9, WIDTH - 1, 10)          # the rock above the view
    m.fill(0, 0, WIDTH - 1, 4)           # the coast's rock, its ledges' top at y 80
    m.fill(0, 0, 0, 10)                  # the cliff behind the start
    m.fill(1, 5, 5, HIGH_LEDGE_Y // 16 - 1)    # the start stands higher,
    m.fill(18, 5, 21, HIGH_LEDGE_Y // 16 - 1)  # and so does the ledge between the first two pools
    # Overhangs along the top, with the sky showing between them.
    for tx0, tx1 in ((0, 8), (13, 33), (38, 44), (55, 63)):
        m.fill(tx0, 8, tx1, 8)

    # The first pool: crossed high on the line, over its urchin and its Doubloon.
    pool(m, 6, 17)
    m.actor("GemGreen1", "pickups/Gem.json", centre(9), ROUTE_Y)
    m.actor("Durrchin1", "enemies/Durrchin.json", centre(11), URCHIN_Y)
    m.actor("Doubloon1", "enemies/Doubloon.json", centre(15), BED_Y + DOUBLOON_SIT)

    # The twist: a sea arch hangs into the second pool across the line. The ball dives under it,
    # past the urchin beyond its foot, through the gem below it.
    pool(m, 22, 37)
    m.fill(30, ARCH_Y // 16, 31, 8)
    m.actor("GemGreen2", "pickups/Gem.json", centre(31) - 8, ARCH_Y - 20)
    # Set low and back from the foot, so its spike clears the ball climbing out past the arch.
    m.actor("Durrchin2", "enemies/Durrchin.json", centre(36), URCHIN_Y - 6)

    # The third pool: the blue gem on its bed, off the line, straight down between two urchins.
    pool(m, 42, 57)
    m.actor("Durrchin3", "enemies/Durrchin.json", centre(46), URCHIN_Y)
    m.actor("Durrchin4", "enemies/Durrchin.json", centre(50), URCHIN_Y)
    m.actor("GemBlue", "pickups/Gem.json", centre(48), 32, isBlue=True)

    # The fisherman on the last cliff's edge, facing the pool: his line hangs over it.
    m.actor("FishinWaddler1", "enemies/FishinWaddler.json", centre(58), LEDGE_Y + FISHER_SIT)

    # The last pool by the way out: a second Doubloon on its bed, its shots short of the line.
    pool(m, 64, 69)
    m.actor("Doubloon2", "enemies/Doubloon.json", centre(67), BED_Y + DOUBLOON_SIT)

    # The test: a wider arch over the last pool, a longer dive under it for the last gem, with an
    # urchin waiting beyond its foot again.
    pool(m, 74, 93)
    m.fill(82, ARCH_Y // 16, 84, 8)
    m.actor("GemGreen3", "pickups/Gem.json", centre(84) - 8, ARCH_Y - 22)
    m.actor("Durrchin5", "enemies/Durrchin.json", centre(90), URCHIN_Y - 6)
    m.fill(70, 8, 72, 8)

    for tx in (3, 19, 39, 60, 62, 71, 95, 98):
        m.tuft(tx)
    m.marker("BallHeight", "MapPropertiesSetterBallHeight", 40, ROUTE_Y)
    m.marker("WaterLevel", "MapPropertiesSetterWaterLevel", 8, WATER_Y)
    return m


if __name__ == "__main__":
    build().write(os.path.join(ROOT, "assets", "levels", "Level-3-1.tmj"))
