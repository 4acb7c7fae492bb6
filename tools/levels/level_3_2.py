#!/usr/bin/env python3
"""Level 3-2 "Shallow Sea" (level index 18): redraws assets/levels/Level-3-2.tmj.

The idea is the tide. The sea swings between an ebb at y 8, under the floor's top, and a flood at
y 104, just under the ball's line, once every 5.6 s: whatever the water covers it lifts, and the
tidal urchins bristle while it covers them and pull their spikes in when the ebb leaves them dry.
First the ball flies its line high and dry over the urchins of the sandbars, which show the tide at
work, and over a face column whose shots fly along the rows below the line. A field of trap bubbles
rises into spikes hung from the ceiling, and the ball slips between them. The twist is the
channels under spiked curtains of rock: while the water is over the ball it lifts it into the
spikes, so the ball goes through at the ebb and waits stopped (a stopped ball does not float) while
the flood passes. The first channel is short enough for one ebb; the second is not, and an urchin
clinging under a tooth of rock closes it, to be knocked out while it lies dry. Out of it, over a
second face column, the blue gem lies at the column's foot: a dive reaches the floor only at the
ebb, since deep water stops a falling ball.

Run: python3 tools/levels/level_3_2.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_1_6 import ROOT, CaveMap, centre  # noqa: E402

WIDTH = 104
ROUTE_Y = 112     # the ball's line, always above the flood
FLOOD_Y = 104     # the tide's high point, from its marker
EBB_Y = 8         # the still water's level: the tide's low point, under the floor's top
CHANNEL_Y = 56    # the line through the channels under the curtains
CURTAIN_Y = 96    # underside of the curtains' rock; their spikes hang in the cell below
URCHIN_SIT = 7    # its spikes' radius: it sits on (or clings under) the rock next to it
SPIKE_SIT = 8


def curtain(m, tx0, tx1, teeth=()):
    """Rock hanging from the ceiling to CURTAIN_Y over the columns tx0..tx1, spikes under it; in the
    columns of `teeth` the rock hangs a tile lower instead, with no spikes."""
    m.fill(tx0, CURTAIN_Y // 16, tx1, 8)
    for tx in range(tx0, tx1 + 1):
        if tx in teeth:
            m.fill(tx, CURTAIN_Y // 16 - 2, tx, CURTAIN_Y // 16 - 1)
        else:
            m.actor("Spike%d" % tx, "objects/BreakableSpike.json", centre(tx),
                    CURTAIN_Y - SPIKE_SIT)


def urchin(m, name, tx, bar=0):
    """A tidal urchin on the sea floor, or on a sandbar `bar` tiles high."""
    if bar:
        m.fill(tx, 1, tx, bar)
    m.actor(name, "enemies/DurrchinTidal.json", centre(tx), 16 * (bar + 1) + URCHIN_SIT)


def build():
    m = CaveMap(WIDTH, world="Sea")
    m.backwall(0, 1, WIDTH - 1, 7)
    m.fill(0, 9, WIDTH - 1, 10)           # the rock above the view
    m.fill(0, 8, WIDTH - 1, 8)            # the ceiling: its underside at y 128
    m.fill(0, 0, WIDTH - 1, 0)            # the sea floor: its top at y 16
    m.fill(0, 0, 0, 10)                   # the wall behind the start

    # The sandbars: urchins well under the line, bristling at the flood, shells at the ebb.
    m.fill(6, 1, 9, 1)
    m.actor("DurrchinTidal1", "enemies/DurrchinTidal.json", centre(8), 32 + URCHIN_SIT)
    m.actor("GemGreen1", "pickups/Gem.json", centre(10), ROUTE_Y)
    m.fill(13, 1, 15, 2)
    m.actor("DurrchinTidal2", "enemies/DurrchinTidal.json", centre(14), 48 + URCHIN_SIT)

    # The face column stands from the floor to y 96; its faces fire along their rows, all below
    # the line.
    m.actor("TubulonColumn1", "enemies/TubulonColumn.json", centre(24), 88)

    # The bubble field: trap bubbles rise from the floor through the line into spikes hung from
    # the raised ceiling; the ball slips between them.
    m.clear(34, 8, 43, 8)
    for tx in range(34, 44):
        m.actor("Spike%d" % tx, "objects/BreakableSpike.json", centre(tx), 128 + SPIKE_SIT)
    for i, (tx, y) in enumerate(((36, 24), (39, 88), (42, 56)), start=1):
        m.actor("TrubbleBubble%d" % i, "enemies/TrubbleBubble.json", centre(tx), y)
    m.actor("GemGreen2", "pickups/Gem.json", centre(45), ROUTE_Y)

    # The twist: a channel under a spiked curtain, urchins on its floor. At the flood the water
    # lifts the ball into the spikes; it is short enough to cross in one ebb.
    curtain(m, 50, 59)
    urchin(m, "DurrchinTidal3", 53)
    urchin(m, "DurrchinTidal4", 57)
    # A gap in the curtains, open to the ceiling: the ball waits out the flood here.
    m.actor("Heart1", "pickups/Heart.json", centre(61), CHANNEL_Y)

    # The second channel is longer than an ebb: the ball stops half-way, wet but still, and waits
    # for the next ebb where the last green gem lies. Then an urchin closes the channel: the ball
    # knocks it out while it lies dry and flies on before the flood comes back.
    curtain(m, 63, 86, teeth=(79,))
    urchin(m, "DurrchinTidal5", 66)
    urchin(m, "DurrchinTidal6", 70)
    m.actor("GemGreen3", "pickups/Gem.json", centre(74), CHANNEL_Y)
    # The urchin that closes it clings under the curtain's tooth, on the line.
    m.actor("DurrchinTidal7", "enemies/DurrchinTidal.json", centre(79), CURTAIN_Y - 32 - URCHIN_SIT)
    urchin(m, "DurrchinTidal8", 83)

    # Out of the channel, a second face column: the ball climbs back to its line to pass over it.
    # Behind its foot lies the blue gem, a dive down at the ebb and back.
    m.actor("TubulonColumn2", "enemies/TubulonColumn.json", centre(94), 88)
    m.actor("GemBlue", "pickups/Gem.json", centre(97), 28, isBlue=True)

    m.marker("BallHeight", "MapPropertiesSetterBallHeight", 40, ROUTE_Y)
    m.marker("WaterLevel", "MapPropertiesSetterWaterLevel", 8, EBB_Y)
    m.marker("WaterTide", "MapPropertiesSetterWaterTide", 24, FLOOD_Y)
    m.actor("TidalWaterOverlay", "ambient/TidalWaterOverlay.json", 40, EBB_Y)
    return m


if __name__ == "__main__":
    build().write(os.path.join(ROOT, "assets", "levels", "Level-3-2.tmj"))
