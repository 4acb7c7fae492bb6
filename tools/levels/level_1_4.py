#!/usr/bin/env python3
"""Level 1-4 "Flooded Grotto" (level index 3): redraws assets/levels/Level-1-4.tmj.

The idea is the water. The grotto is flooded to y 72: the ball flies its line over the water,
and under the surface its rise (the water lifts it) carries it back out. The Underwaddlers swim
up from the basins' floors and fire at it; the Whelks pace the sunken ledges in their shells.
First the ball only crosses the water, out of the swimmers' reach, and may dive straight down
for the blue gem in the first basin and come back up by itself. Then a wall of rock hangs into
the water and the only way on is a dive under it, past two Underwaddlers, for the second gem.

Run: python3 tools/levels/level_1_4.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_1_6 import ROOT, CaveMap, centre  # noqa: E402

WIDTH = 64
ROUTE_Y = 112    # the ball's line, 16 under the ceiling
WATER_Y = 72     # the surface
LEDGE_Y = 64     # top of the sunken ledges, a half tile under the surface
BASIN_Y = 16     # top of the basins' floors
CURTAIN_Y = 64   # underside of the rock hanging into the second basin, 8 under the surface
UNDERWADDLER_SIT = 8
WHELK_SIT = 8    # maps place it half a tile up; its set-up lifts it onto the floor


def build():
    m = CaveMap(WIDTH)
    m.backwall(0, 1, WIDTH - 1, 8)
    m.fill(0, 9, WIDTH - 1, 10)          # the rock above the view
    m.fill(0, 8, WIDTH - 1, 8)           # the ceiling: its underside at y 128
    m.fill(0, 0, WIDTH - 1, 0)           # the basins' floor: its top at y 16
    m.fill(0, 0, 0, 10)                  # the wall behind the start

    # The start: a dry ledge, then the first basin, open water under the ball's line.
    m.fill(1, 1, 5, 3)
    m.actor("GemGreen1", "pickups/Gem.json", centre(9), ROUTE_Y)
    m.actor("Underwaddler1", "enemies/Underwaddler.json", centre(10), BASIN_Y + UNDERWADDLER_SIT)
    # Off the line: straight down through the water at the basin's far end.
    m.actor("GemBlue", "pickups/Gem.json", centre(15), 32, isBlue=True)

    # A sunken ledge with a Whelk pacing it below the line.
    m.fill(18, 1, 25, 3)
    m.actor("Whelk1", "enemies/Whelk.json", centre(22), LEDGE_Y + WHELK_SIT)

    # The twist: the second basin, with rock hanging from the ceiling into the water. The ball
    # dives under it, past its two swimmers, through the gem below it.
    m.fill(32, CURTAIN_Y // 16, 33, 8)
    m.actor("Underwaddler2", "enemies/Underwaddler.json", centre(29), BASIN_Y + UNDERWADDLER_SIT)
    m.actor("Underwaddler3", "enemies/Underwaddler.json", centre(37), BASIN_Y + UNDERWADDLER_SIT)
    m.actor("GemGreen2", "pickups/Gem.json", centre(33) - 8, CURTAIN_Y - 20)
    m.actor("Heart1", "pickups/Heart.json", centre(39), ROUTE_Y)

    # A second ledge and Whelk, then the last basin and the way out.
    m.fill(42, 1, 47, 3)
    m.actor("Whelk2", "enemies/Whelk.json", centre(45), LEDGE_Y + WHELK_SIT)
    m.actor("Underwaddler4", "enemies/Underwaddler.json", centre(52), BASIN_Y + UNDERWADDLER_SIT)
    m.actor("GemGreen3", "pickups/Gem.json", centre(52), ROUTE_Y)
    m.fill(56, 1, WIDTH - 1, 3)

    for tx in (3, 20, 24, 44, 58, 61):
        m.tuft(tx)
    m.marker("BallHeight", "MapPropertiesSetterBallHeight", 40, ROUTE_Y)
    m.marker("WaterLevel", "MapPropertiesSetterWaterLevel", 8, WATER_Y)
    return m


if __name__ == "__main__":
    build().write(os.path.join(ROOT, "assets", "levels", "Level-1-4.tmj"))
