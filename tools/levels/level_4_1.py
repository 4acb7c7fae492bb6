#!/usr/bin/env python3
"""Level 4-1 "City Gates" (level index 24): redraws assets/levels/Level-4-1.tmj.

The idea is the garrison that throws at where the ball is. The ball's line runs high over the
walls, and every thrower on them aims at the ball's place when it lets go: a ball that keeps
moving leaves each javelin and each thrown shield behind it. First the outer wall's soldier and
the moat's shield thrower, both far below the line, throw up at the ball and miss behind it. The
gates are where the ball must stop and go down: each is walled up to the top of the view but for
a passage at the road, and each stop is kept out of the throwers' reach, the first gate more than
a shield's throw from the moat, the second over its own sentry, which the ball breaks by landing
on it. Between them the courtyard holds a hopping soldier and a retreating one under the line,
and the tower row's Shieldwings circle in the gaps below it, one of them beside the blue gem at
the foot of the first gap; the red one waits past the inner gate and dashes at where the ball is.

Built on the cave level's writer (tools/levels/level_1_6.py), on the sky city's tileset pair.

Run: python3 tools/levels/level_4_1.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_1_6 import ROOT, CaveMap, centre  # noqa: E402


WIDTH = 135
ROUTE_Y = 120  # the ball's line: the roof's underside (y 144) less the ball and a little room
FLOOR_Y = 32   # the road
WALK_Y = 64    # the wall walks, 56 under the line
MOAT_Y = 16    # the moat's floor: its thrower stands 96 under the line, nearly out of range
POST_Y = 48    # the sentry's post before the inner gate
PASSAGE_TOP = 6  # the gatehouses are solid from this row up: their passages end at y 96
SIT = 8        # a walker is placed a half tile above the floor it stands on


def build():
    m = CaveMap(WIDTH, world="Sky")
    m.fill(0, 9, WIDTH - 1, 10)           # the roof, just above the view
    m.fill(0, 0, WIDTH - 1, 1)            # the road
    m.fill(0, 0, 0, 10)                   # the wall behind the start

    m.actor("GemGreen1", "pickups/Gem.json", centre(9), ROUTE_Y)
    # The outer wall: a soldier pacing its walk between two merlons.
    m.fill(12, 2, 18, 3)
    m.fill(12, 4, 12, 4)
    m.fill(18, 4, 18, 4)
    m.actor("Langston1", "enemies/Langston.json", centre(15), WALK_Y + SIT)
    # The barbican, then the moat and its shield thrower. Its reach is 100: the ball on the line
    # passes 96 over it, so it throws once, late, up and back at where the ball was.
    m.fill(21, 2, 25, 3)
    m.fill(21, 4, 21, 4)
    m.fill(25, 4, 25, 4)
    m.clear(26, 1, 32, 1)
    m.actor("ShielderOrange1", "enemies/ShielderOrange.json", centre(28), MOAT_Y + SIT)
    # The gatehouse, walled to the roof but for its passage. The ball goes down before it, more
    # than 100 from the thrower, through the second gem.
    m.fill(37, PASSAGE_TOP, 46, 8)
    m.backwall(37, 2, 46, PASSAGE_TOP - 1)
    m.actor("GemGreen2", "pickups/Gem.json", 560, 80)
    # The courtyard: a hopping soldier far enough on that it sleeps while the ball climbs back to
    # the line, a heart, and a retreating soldier on a wall open to the right, off which it jumps.
    m.actor("Tribune1", "enemies/Tribune.json", centre(58), FLOOR_Y + SIT)
    m.actor("Heart1", "pickups/Heart.json", centre(60), ROUTE_Y)
    m.fill(64, 2, 72, 3)
    m.fill(64, 4, 64, 4)
    m.actor("Centurion1", "enemies/Centurion.json", centre(68), WALK_Y + SIT)
    # The tower row: Shieldwings circle in the gaps, below the line. The first gap is wide: the
    # blue gem lies at the foot of its left side, its Shieldwing circles its right side.
    for tx in (75, 85, 92, 99):
        m.fill(tx, 2, tx + 1, 4)
    m.actor("Shieldwing1", "enemies/Shieldwing.json", 1320, 64)
    m.actor("GemBlue", "pickups/Gem.json", 1264, 48, isBlue=True)
    m.actor("ShieldwingGreen1", "enemies/ShieldwingGreen.json", centre(89), 60)
    # Its wide circle (42) keeps under the line with 4 to spare.
    m.actor("ShieldwingBlue1", "enemies/ShieldwingBlue.json", centre(96), 52)
    # The inner gate: a sentry standing still on a one-tile post before it, the third gem over
    # the post, so the ball takes both on one dive.
    m.fill(114, 2, 114, 2)
    m.actor("Langston2", "enemies/Langston.json", centre(114), POST_Y + SIT)
    m.actor("GemGreen3", "pickups/Gem.json", centre(114), 100)
    m.fill(117, PASSAGE_TOP, 124, 8)
    m.backwall(117, 2, 124, PASSAGE_TOP - 1)
    # Past the inner gate the red Shieldwing wakes as the ball comes out and dashes at it.
    m.actor("ShieldwingRed1", "enemies/ShieldwingRed.json", centre(130), 100)
    for tx in (3, 6, 10, 20, 35, 49, 57, 73, 102, 107, 111, 127, 131):
        m.tuft(tx)
    m.marker("BallHeight", "MapPropertiesSetterBallHeight", 40, ROUTE_Y)
    return m


if __name__ == "__main__":
    build().write(os.path.join(ROOT, "assets", "levels", "Level-4-1.tmj"))
