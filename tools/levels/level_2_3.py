#!/usr/bin/env python3
"""Level 2-3 "Dueling Grounds" (level index 10): redraws assets/levels/Level-2-3.tmj.

The idea is the duel. Eight fields of open ground, each behind a rock hanging from the ceiling
across the ball's line; the way on is a low line under each rock, level with the foes' heads. The
ball waits behind the rock, drops and strikes its foe between two throws: any touch beats these
foes, and the ball rebounds off each one it beats. First a plain lizard, slow to throw, then a
standing green one, quick to throw, guarding a gem on the low line, then a yellow one whose fans
reach the line and fly under the rock. The twist is the dragons: each sleeps until it is seen,
then breathes aimed fire within a second and a half and never stops, so the ball must reach it
first. The last three fields hold the foes in pairs.

Run: python3 tools/levels/level_2_3.py
"""
import os
import sys

sys.dont_write_bytecode = True  # no cache folder left beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_1_6 import ROOT, CaveMap, centre  # noqa: E402

WIDTH = 144
ROUTE_Y = 104    # the ball's line, 24 under the ceiling
SKIM_Y = 56      # the low line under the cover rock, over the kerbs, level with the foes' heads
FLOOR_Y = 32     # top of the floor
KERB_Y = 48      # top of the one-tile kerbs that keep each foe in its field
COVER_Y = 80     # underside of the rock hanging before each field
NOOK_Y = 136     # the blue gem, in a nook cut into the ceiling (its underside at y 128)
SIT = 8          # half a tile; their set-up lifts them 3 more, flush on the floor

# Each field: the first of the two columns of the cover rock before it; the field runs from the
# column after the cover to the column before the next one, with a kerb a tile into each end that
# turns its foe's walk, low enough for the ball to pass over it on the low line.
COVERS = [12, 28, 44, 60, 76, 92, 108, 124]
FIELD_TILES = 14


def build():
    m = CaveMap(WIDTH, world="Forest")
    m.backwall(0, 1, WIDTH - 1, 8)
    m.fill(0, 8, WIDTH - 1, 10)           # the ceiling: its underside at y 128
    m.fill(0, 0, WIDTH - 1, 1)            # the floor: its top at y 32
    m.fill(0, 0, 0, 10)                   # the wall behind the start
    for cover in COVERS:
        m.fill(cover, COVER_Y // 16, cover + 1, 7)
        m.fill(cover + 3, KERB_Y // 16 - 1, cover + 3, KERB_Y // 16 - 1)
        m.fill(cover + FIELD_TILES, KERB_Y // 16 - 1, cover + FIELD_TILES, KERB_Y // 16 - 1)

    m.actor("GemGreen1", "pickups/Gem.json", centre(7), ROUTE_Y)

    # The lesson: a plain lizard, slow to throw, its arcs well below the line.
    m.actor("HammerLizard1", "enemies/HammerLizard.json", centre(21), FLOOR_Y + SIT)

    # A standing green lizard, quick to throw, guards a gem on the low line; the blue gem is up
    # in a nook over its field.
    m.actor("HammerLizardGreen1", "enemies/HammerLizardGreen.json", centre(35), FLOOR_Y + SIT)
    m.actor("GemGreen2", "pickups/Gem.json", centre(37), SKIM_Y)
    m.clear(38, 8, 39, 8)
    m.actor("GemBlue", "pickups/Gem.json", 624, NOOK_Y, isBlue=True)

    # A yellow lizard, whose highest hammer of each fan crosses the line in front of it.
    m.actor("HammerLizardYellow1", "enemies/HammerLizardYellow.json", centre(51), FLOOR_Y + SIT)
    m.actor("Heart1", "pickups/Heart.json", centre(57), SKIM_Y)

    # The green dragon: single shots aimed at the ball, one after another, for a second.
    m.actor("Draggorn1", "enemies/Draggorn.json", centre(69), FLOOR_Y + SIT)

    # The blue dragon: fans of three at where the ball was.
    m.actor("DraggornBlue1", "enemies/DraggornBlue.json", centre(85), FLOOR_Y + SIT)

    # The test: foes in pairs. Two green lizards, the far one throwing over the near one.
    m.actor("HammerLizardGreen2", "enemies/HammerLizardGreen.json", centre(98), FLOOR_Y + SIT)
    m.actor("HammerLizardGreen3", "enemies/HammerLizardGreen.json", centre(103), FLOOR_Y + SIT)

    # A blue dragon with a plain lizard behind it: the dragon first, before it breathes.
    m.actor("DraggornBlue2", "enemies/DraggornBlue.json", centre(117), FLOOR_Y + SIT)
    m.actor("HammerLizard2", "enemies/HammerLizard.json", centre(121), FLOOR_Y + SIT)

    # Last, a yellow lizard with a green dragon behind it, out of sight from the cover: once the
    # lizard is beaten the dragon has seen the ball, and the ball must be at it before it breathes.
    m.actor("HammerLizardYellow2", "enemies/HammerLizardYellow.json", centre(130), FLOOR_Y + SIT)
    m.actor("Draggorn2", "enemies/Draggorn.json", centre(134), FLOOR_Y + SIT)
    m.actor("GemGreen3", "pickups/Gem.json", centre(139), SKIM_Y)

    for tx in (3, 6, 10, 20, 37, 54, 70, 86, 100, 113, 130, 141):
        m.tuft(tx)
    m.marker("BallHeight", "MapPropertiesSetterBallHeight", 40, ROUTE_Y)
    return m


if __name__ == "__main__":
    build().write(os.path.join(ROOT, "assets", "levels", "Level-2-3.tmj"))
