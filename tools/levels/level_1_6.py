#!/usr/bin/env python3
"""Level 1-6 "Cave of Spiny Toadles" (level index 5): redraws assets/levels/Level-1-6.tmj.

The idea is the hoppers. First they hop in their floors below the ball's line, where the ball
flies over them untouched; then two raised ledges lift a Toadle's jumps into that line, and the
ball waits above each ledge's wall for its Toadle to land before it crosses; a field of Pogogos
below the line again and a gem low by the floor close the level.

Also holds the small map writer that the other levels use: cells are given in world tiles, tx
from the left and ty from the bottom (ty 0 is the lowest row), and actors in world units (y up),
the way the game places them; the writer turns both into Tiled's rows and y-down pixels. Every
world's tileset pair has the cave's tile ids, so one writer serves them all.

Run: python3 tools/levels/level_1_6.py
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# Tile ids: Terrain.tsj from 1, Cave.tsj from 9.
ROCK = 13
BACKWALL = 14
TUFT = 15
GRASS = 16

PREFAB_DIR = "../prefabs/"

# Each world's pair: its terrain set from gid 1, its own set (named after the world) from gid 9.
TERRAIN_SETS = {"Cave": "Terrain", "Forest": "ForestTerrain", "Sea": "SeaTerrain", "Sky": "SkyTerrain",
                "Lava": "LavaTerrain"}


class CaveMap:
    def __init__(self, width, height=11, world="Cave", grass_rows=None):
        """grass_rows: floors open to the air below this row wear grass, higher ones bare rock
        (by default the lower half of the map)."""
        self.width = width
        self.height = height
        self.world = world
        self.grass_rows = height // 2 if grass_rows is None else grass_rows
        self.solid = [[False] * width for _ in range(height)]  # [ty][tx]
        self.back = [[False] * width for _ in range(height)]
        self.tufts = set()
        self.actors = []

    def fill(self, tx0, ty0, tx1, ty1, value=True):
        """Sets the solid cells of the box from (tx0, ty0) to (tx1, ty1), both included."""
        for ty in range(ty0, ty1 + 1):
            for tx in range(tx0, tx1 + 1):
                self.solid[ty][tx] = value

    def clear(self, tx0, ty0, tx1, ty1):
        self.fill(tx0, ty0, tx1, ty1, False)

    def backwall(self, tx0, ty0, tx1, ty1):
        for ty in range(ty0, ty1 + 1):
            for tx in range(tx0, tx1 + 1):
                self.back[ty][tx] = True

    def tuft(self, tx):
        self.tufts.add(tx)

    def actor(self, name, prefab, x, y, **props):
        """An actor at world (x, y); prefab is relative to assets/prefabs."""
        self.actors.append((name, prefab, x, y, props))

    def marker(self, name, kind, x, y):
        """A level marker: a plain object of its class, no prefab."""
        self.actors.append((name, None, x, y, {"__type": kind}))

    def _row(self, ty):
        return self.height - 1 - ty

    def _layer(self, lid, name, cells, props=None):
        data = [0] * (self.width * self.height)
        for (tx, ty), gid in cells.items():
            data[self._row(ty) * self.width + tx] = gid
        layer = {"data": data, "height": self.height, "id": lid, "name": name, "opacity": 1,
                 "type": "tilelayer", "visible": True, "width": self.width, "x": 0, "y": 0}
        if props:
            layer["properties"] = props
        return layer

    def tmj(self):
        fore, back, above = {}, {}, {}
        for ty in range(self.height):
            for tx in range(self.width):
                if self.solid[ty][tx]:
                    # Grass on a floor open to the air above, bare rock everywhere else.
                    top_open = ty + 1 < self.height and not self.solid[ty + 1][tx]
                    fore[(tx, ty)] = GRASS if top_open and ty < self.grass_rows else ROCK
                elif self.back[ty][tx]:
                    back[(tx, ty)] = BACKWALL
        for tx in self.tufts:
            for ty in range(self.height - 1):
                if self.solid[ty][tx] and not self.solid[ty + 1][tx]:
                    above[(tx, ty + 1)] = TUFT
                    break
        objects = []
        for i, (name, prefab, x, y, props) in enumerate(self.actors, start=1):
            kind = props.get("__type", "") if prefab is None else ""
            obj = {"height": 0, "id": i, "name": name, "point": True, "rotation": 0, "type": kind,
                   "visible": True, "width": 0, "x": x, "y": self.height * 16 - y}
            plist = []
            if prefab:
                plist.append({"name": "prefab", "type": "file", "value": PREFAB_DIR + prefab})
            for key, value in props.items():
                if key == "__type":
                    continue  # a marker's class, not a property; tmj() may be built more than once
                kind_name = {bool: "bool", int: "int", float: "float"}.get(type(value), "string")
                plist.append({"name": key, "type": kind_name, "value": value})
            if plist:
                obj["properties"] = plist
            objects.append(obj)
        return {
            "compressionlevel": -1, "height": self.height, "infinite": False,
            "layers": [
                self._layer(1, "Background", back, [{"name": "sortingOrder", "type": "int", "value": -10}]),
                self._layer(2, "Foreground", fore),
                self._layer(3, "AboveForeground", above, [{"name": "sortingOrder", "type": "int", "value": 10}]),
                {"draworder": "topdown", "id": 4, "name": "Actors", "objects": objects, "opacity": 1,
                 "type": "objectgroup", "visible": True, "x": 0, "y": 0},
            ],
            "nextlayerid": 5, "nextobjectid": len(objects) + 1, "orientation": "orthogonal",
            "renderorder": "right-down", "tiledversion": "1.10.2", "tileheight": 16,
            "tilesets": [{"firstgid": 1, "source": "../tilesets/%s.tsj" % TERRAIN_SETS[self.world]},
                         {"firstgid": 9, "source": "%s.tsj" % self.world}],
            "tilewidth": 16, "type": "map", "version": "1.10", "width": self.width,
        }

    def write(self, path):
        with open(path, "w") as f:
            json.dump(self.tmj(), f, indent=1)
            f.write("\n")


def centre(tx):
    return tx * 16 + 8


WIDTH = 76
ROUTE_Y = 112  # the ball's line: above every hop from a floor at y 32 or a pit at y 16
FLOOR_Y = 32   # top of the plain floor
PIT_Y = 16
LEDGE_Y = 64   # top of the raised ledge, whose Toadle jumps through the ball's line
TOADLE_SIT = 6   # half its collider's height
BLADEBUG_SIT = 5
POGOGO_SIT = 8


def build():
    m = CaveMap(WIDTH)
    m.backwall(0, 1, WIDTH - 1, 8)
    m.fill(0, 9, WIDTH - 1, 10)           # the rock above the view
    m.fill(0, 8, WIDTH - 1, 8)            # the ceiling: its underside at y 128
    m.fill(0, 0, WIDTH - 1, 1)            # the floor: its top at y 32
    m.fill(0, 0, 0, 10)                   # the wall behind the start

    # The first field: two Toadles on the plain floor, hopping at the ball from below its line.
    m.actor("Toadle1", "enemies/Toadle.json", centre(13), FLOOR_Y + TOADLE_SIT)
    m.actor("Toadle2", "enemies/Toadle.json", centre(18), FLOOR_Y + TOADLE_SIT)
    m.actor("GemGreen1", "pickups/Gem.json", centre(16), ROUTE_Y)
    m.fill(22, 2, 22, 4)                  # a low wall that keeps each field's hoppers in it

    # The second field, sunk a tile: a Bladebug and a Pogogo, whose hops also stay below the line.
    m.clear(23, 1, 33, 1)
    m.actor("Bladebug1", "enemies/Bladebug.json", centre(25), PIT_Y + BLADEBUG_SIT)
    m.actor("Pogogo1", "enemies/Pogogo.json", centre(31), PIT_Y + POGOGO_SIT)
    m.actor("GemGreen2", "pickups/Gem.json", centre(26), ROUTE_Y)
    # A nook in the ceiling over the Pogogo holds the blue gem: up, off the nook's top, and down.
    m.clear(29, 8, 30, 8)
    m.actor("GemBlue", "pickups/Gem.json", 480, 136, isBlue=True)
    m.fill(34, 1, 35, 5)                  # the ledge's wall, top at y 96: the ball waits over it

    # The twist: a ledge lifts a Toadle's jumps into the ball's line.
    m.fill(36, 1, 41, 3)
    m.actor("Toadle3", "enemies/Toadle.json", centre(39), LEDGE_Y + TOADLE_SIT)
    m.fill(42, 1, 43, 5)
    m.actor("Heart1", "pickups/Heart.json", 688, ROUTE_Y)

    # A second ledge and its Toadle.
    m.fill(44, 1, 49, 3)
    m.actor("Toadle4", "enemies/Toadle.json", centre(47), LEDGE_Y + TOADLE_SIT)
    m.fill(50, 1, 51, 5)

    # A breather: two Pogogos on the plain floor, below the line again, walled in so that their
    # hops never reach the last stretch, where the last gem lies low by the floor before the exit.
    m.actor("Pogogo2", "enemies/Pogogo.json", centre(55), FLOOR_Y + POGOGO_SIT)
    m.actor("Pogogo3", "enemies/Pogogo.json", centre(60), FLOOR_Y + POGOGO_SIT)
    m.fill(64, 1, 64, 5)
    m.actor("GemGreen3", "pickups/Gem.json", 1128, 48)
    for tx in (3, 8, 11, 20, 53, 58, 62, 67, 72):
        m.tuft(tx)
    m.marker("BallHeight", "MapPropertiesSetterBallHeight", 40, ROUTE_Y)
    return m


if __name__ == "__main__":
    build().write(os.path.join(ROOT, "assets", "levels", "Level-1-6.tmj"))
