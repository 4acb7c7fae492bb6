#!/usr/bin/env python3
"""Level 5-1 "Lava Field" (level index 33): redraws assets/levels/Level-5-1.tmj.

The idea is fire from below: everything in the field erupts up out of the ground, and the ball
waits for the fire to pass before it crosses. A salamander first leaps from a floor pool well
below the ball's line; a short fuse paces a walled pen and bursts, and the ball waits out of
reach of the ring, then dips into the spent pen for a gem; a spiked walker in the next pen shoots
its spikes straight up, the pen's walls catching the slanted ones, and two more in pens side by
side fire out of step while the ball waits over the wall between them. Then the twist: a pool
raised on a ledge, whose salamander throws its fire drops through the line, so the ball stops in
its reach, lets it leap, and crosses while it hides; then two such pools in a row. Last, a fire
flask on a pillar lobs its flasks at the ball from below the line, and the ball drops onto it
between two lobs for the gem above its head.

Lava is a collision layer tagged "Lava" (one row deep, drawn by the bubbling lava tiles laid
over it; the layer itself sits behind the sky), so the grid reads it as damage and the ball
burns in it.

Run: python3 tools/levels/level_5_1.py
"""
import os
import sys

sys.dont_write_bytecode = True  # no cache folder left beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_1_6 import GRASS, ROCK, ROOT, CaveMap, centre  # noqa: E402

WIDTH = 116
ROUTE_Y = 112      # the ball's line: under the ceiling (128) by more than the ball's radius
FLOOR_Y = 32
PEN_TOP_TY = 4     # pen walls stand to y 80: under the line, over a slanted shot from the floor
LAVA_BLOCK = 2     # LavaTerrain's block: the lava's collision shape

FLOOR_POOL = (10, 12)     # the lesson: a floor pool (its lava row is ty 1)
FUSE_PEN = (22, 26)       # walls at both ends, the fuse paces the three tiles between
BUG_PEN = (38, 43)      # walls to y 96: they catch its slanted spikes from anywhere inside
TWIN_PENS = (47, 52, 57)  # two such pens sharing a wall, the ball's harbour between them
LEDGE = (63, 71)          # the raised pool's ledge, a tile high (top at y 48) but for its pool
LEDGE_POOL = (66, 68)
TWIN_LEDGE = (78, 96)     # two raised pools nine tiles apart, each leaping in turn
TWIN_POOLS = (82, 91)     # the salamanders' columns, each in a pool three tiles wide
PILLAR_TX = 102           # the flask's pillar, top at y 64
SHIELD = (105, 106)


class LavaMap(CaveMap):
    """Every top open to the air wears the crust, walls and pillars too; the floor under a pool is
    bedrock, as the lava lies on it."""

    def __init__(self, width, height=11):
        super().__init__(width, height, world="Lava", grass_rows=height)
        self.lava = set()

    def pool(self, tx0, tx1, ty):
        """A row of lava from tx0 to tx1 at row ty, each cell with its bubbling tile over it."""
        for tx in range(tx0, tx1 + 1):
            self.solid[ty][tx] = False
            self.lava.add((tx, ty))
            self.actor("Lava%d_%d" % (tx, ty), "ambient/LavaBubble.json", centre(tx), ty * 16 + 8)

    def tmj(self):
        tmj = super().tmj()
        lava = self._layer(5, "Lava", {cell: LAVA_BLOCK for cell in self.lava},
                           [{"name": "sortingOrder", "type": "int", "value": -40},
                            {"name": "tag", "type": "string", "value": "Lava"}])
        tmj["layers"].insert(3, lava)
        fore = next(layer for layer in tmj["layers"] if layer["name"] == "Foreground")
        for tx, ty in self.lava:
            i = self._row(ty - 1) * self.width + tx
            if fore["data"][i] == GRASS:
                fore["data"][i] = ROCK
        tmj["nextlayerid"] = 6
        return tmj


def wall(m, tx, top=PEN_TOP_TY):
    m.fill(tx, 2, tx, top)


def build():
    m = LavaMap(WIDTH)
    m.fill(0, 8, WIDTH - 1, 10)           # the ceiling: its underside at y 128
    m.fill(0, 0, WIDTH - 1, 1)            # the floor: its top at y 32
    m.fill(0, 0, 0, 10)                   # the wall behind the start

    # The lesson: a salamander in a floor pool leaps well below the line, drops and all.
    m.pool(FLOOR_POOL[0], FLOOR_POOL[1], 1)
    m.actor("Salamander1", "enemies/Salamander.json", centre(11), 24)
    m.actor("GemGreen1", "pickups/Gem.json", centre(15), ROUTE_Y)

    # The fuse's pen: it walks, lights and bursts; the walls stop the flattest shots of its ring.
    wall(m, FUSE_PEN[0])
    wall(m, FUSE_PEN[1])
    m.actor("ShortFuse1", "enemies/ShortFuse.json", centre(24), FLOOR_Y + 8)
    m.actor("GemGreen2", "pickups/Gem.json", centre(24), 48)

    # The spiked walker's pen: its slanted spikes hit the walls, the upright one flies at the line.
    wall(m, BUG_PEN[0], PEN_TOP_TY + 1)
    wall(m, BUG_PEN[1], PEN_TOP_TY + 1)
    m.actor("SpikeBug1", "enemies/SpikeBug.json", centre(41), FLOOR_Y + 8)

    # Two walkers in pens side by side, out of step: the ball waits over a wall till the next
    # one has fired. Over a wall it is out of any upright spike's way, wherever the walker stands.
    for wall_tx in TWIN_PENS:
        wall(m, wall_tx, PEN_TOP_TY + 1)
    for i, left_wall in enumerate(TWIN_PENS[:-1]):
        m.actor("SpikeBug%d" % (i + 2), "enemies/SpikeBug.json", centre(left_wall + 3), FLOOR_Y + 8)
    m.actor("Heart1", "pickups/Heart.json", centre(60), ROUTE_Y)

    # The twist: a pool raised on a ledge, whose drops reach the line.
    m.fill(LEDGE[0], 2, LEDGE[1], 2)
    m.pool(LEDGE_POOL[0], LEDGE_POOL[1], 2)
    m.actor("Salamander2", "enemies/Salamander.json", centre(67), 40)
    # The blue gem in a nook in the ceiling past the pool, off the line.
    m.clear(73, 8, 76, 8)
    m.actor("GemBlue", "pickups/Gem.json", 75 * 16, 136, isBlue=True)

    # Twice more, out of step: the ball crosses the first pool while its salamander hides and
    # stops short of the second, whose drops fall back before they reach it.
    m.fill(TWIN_LEDGE[0], 2, TWIN_LEDGE[1], 2)
    for i, tx in enumerate(TWIN_POOLS):
        m.pool(tx - 1, tx + 1, 2)
        m.actor("Salamander%d" % (i + 3), "enemies/Salamander.json", centre(tx), 40)

    # The flask on its pillar, the last gem between it and the line.
    m.fill(PILLAR_TX, 2, PILLAR_TX, 3)
    m.actor("Frask1", "enemies/Frask.json", centre(PILLAR_TX), 72)
    m.actor("GemGreen3", "pickups/Gem.json", centre(PILLAR_TX), 92)
    # On hard a touch only knocks it, and it bursts where it lands: the block past the pillar
    # takes the flattest shots of that ring while the ball flies on over it.
    m.fill(SHIELD[0], 2, SHIELD[1], 5)

    for tx in (3, 7, 17, 30, 33, 45, 60, 76, 98, 108, 112):
        m.tuft(tx)
    m.marker("BallHeight", "MapPropertiesSetterBallHeight", 40, ROUTE_Y)
    return m


if __name__ == "__main__":
    build().write(os.path.join(ROOT, "assets", "levels", "Level-5-1.tmj"))
