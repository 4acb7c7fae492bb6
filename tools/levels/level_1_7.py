#!/usr/bin/env python3
"""Level 1-7 "Araknoid Lair" (level index 6): redraws assets/levels/Level-1-7.tmj.

A dark lair of tunnels: under a hanging curtain of rock over a floor of spikes, down a pit for the
key, along a low gallery over more spikes, up into a nook for the blue gem, through the lock. The ball carries its own light and candles
mark the turns (the scene adds the darkness).

Webs hang in the top corners on both sides of each dip, under the curtain and along the gallery,
so the ball has to drop and climb in the narrow gap between them; they never close the route.

Run: python3 tools/levels/level_1_7.py
"""
import os
import sys

sys.dont_write_bytecode = True  # no cache folder left beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_1_6 import ROOT, CaveMap, centre  # noqa: E402

WIDTH = 76
ROUTE_Y = 104      # the ball's line, the lock's middle row
UNDER_Y = 64       # the line under the curtain, between its foot (y 80) and the spikes (top 48)
SPIKE_Y = 40       # a floor spike sits on the floor (top 32) in the cell above it
LOCK_TX = 60

WEB_Y = 112        # the middle of a 2x2 corner under the ceiling (its underside at y 128)
# A web sits in the corner beside each side of the curtain and the gallery: the wall it hangs from
# and the ceiling above it.
WEB_SPOTS = [(176, WEB_Y), (240, WEB_Y), (464, WEB_Y), (624, WEB_Y)]


def build():
    m = CaveMap(WIDTH)
    m.backwall(0, 1, WIDTH - 1, 8)
    m.fill(0, 8, WIDTH - 1, 10)           # the ceiling: its underside at y 128
    m.fill(0, 0, WIDTH - 1, 1)            # the floor: its top at y 32
    m.fill(0, 0, 0, 10)                   # the wall behind the start

    m.actor("GemGreen1", "pickups/Gem.json", centre(6), ROUTE_Y)
    m.actor("Candle0", "ambient/DarknessLight.json", centre(6), 88)

    # The curtain: rock hanging to y 80 over a floor of spikes; the ball dips under it.
    m.fill(12, 5, 13, 7)
    for i, tx in enumerate(range(11, 15)):
        m.actor("SpikeFloor%d" % i, "objects/BreakableSpike.json", centre(tx), SPIKE_Y)
    m.actor("GemGreen2", "pickups/Gem.json", 208, UNDER_Y)
    m.actor("Candle1", "ambient/DarknessLight.json", 208, 60)

    # The key's pit, a tile deep, with spikes on both rims.
    m.clear(23, 1, 24, 1)
    m.actor("Key", "pickups/Key.json", 384, 40)
    for i, tx in enumerate((21, 22, 25, 26)):
        m.actor("SpikeRim%d" % i, "objects/BreakableSpike.json", centre(tx), SPIKE_Y)
    m.actor("Candle2", "ambient/DarknessLight.json", 384, 56)

    # The gallery: a long low tunnel under the rock, spikes all along its floor.
    m.fill(30, 5, 37, 7)
    for i, tx in enumerate(range(29, 39)):
        m.actor("SpikeGallery%d" % i, "objects/BreakableSpike.json", centre(tx), SPIKE_Y)
    m.actor("Candle6", "ambient/DarknessLight.json", 456, 88)
    m.actor("Candle7", "ambient/DarknessLight.json", 632, 88)

    # The blue gem's nook in the ceiling, off the line.
    m.clear(53, 8, 54, 8)
    m.actor("GemBlue", "pickups/Gem.json", 856, 136, isBlue=True)
    m.actor("Candle3", "ambient/DarknessLight.json", 856, 112)

    # The lock seals its column: rock below and above its three cells.
    m.fill(LOCK_TX, 0, LOCK_TX, 4)
    m.actor("Lock", "objects/Lock.json", centre(LOCK_TX), ROUTE_Y)
    m.actor("Candle4", "ambient/DarknessLight.json", centre(LOCK_TX), 84)

    # Past the lock: the last gem, spikes along the floor, the exit.
    m.actor("GemGreen3", "pickups/Gem.json", centre(66), ROUTE_Y)
    for i, tx in enumerate(range(64, 72)):
        m.actor("SpikeFloorEnd%d" % i, "objects/BreakableSpike.json", centre(tx), SPIKE_Y)
    m.actor("Candle5", "ambient/DarknessLight.json", centre(73), 88)

    for i, (x, y) in enumerate(WEB_SPOTS):
        m.actor("Web%d" % i, "enemies/Web.json", x, y)

    for tx in (3, 8, 17, 19, 41, 45, 49, 57, 73):
        m.tuft(tx)
    m.marker("BallHeight", "MapPropertiesSetterBallHeight", 40, ROUTE_Y)
    return m


if __name__ == "__main__":
    build().write(os.path.join(ROOT, "assets", "levels", "Level-1-7.tmj"))
