"""Level 1-3 "Chamber of Shieldlings": the walking shield bearers.

Run: python3 tools/levels/level_1_3.py  (rewrites assets/levels/Level-1-3.tmj)

The idea: a shield hurts the ball head-on; strike a bearer from above or from behind. The ball's
line (y 72) runs the length of the cave above a row of walled floor pens, each with its bearer:
first a plain one pacing safely below the line, then one in a narrow pit that the ball stops over
and drops onto while its back is turned (a green gem lies on the pit's floor under it), then the
Blue that turns after a hit, the quick Green, and at the end the Red that always turns its shield
toward the ball. The blue gem sits in a ceiling alcove above the Green's pen, off the line; the last stretch
runs past pens of the whole family at once.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "assets", "levels", "Level-1-3.tmj")

ROCK, GRASS, BACKWALL, TUFT = 13, 16, 14, 15

W, H = 96, 11
ALCOVE = 48
# '#' rock, '.' open. Rows 0-2 ceiling (an alcove cut into it at ALCOVE), 9-10 floor; bumps on
# row 8 wall the pens.
MAP = ["#" * W, "#" * W, "".join("." if c in (ALCOVE, ALCOVE + 1) else "#" for c in range(W))]
MAP += ["." * W for _ in range(3, 8)]
MAP += [None, "#" * W, "#" * W]

PIT_L, PIT_R = 25, 30  # the stomp pit's walls (columns)
BUMPS = (10, 21, PIT_L, PIT_R, 40, 51, 56, 66, 76, 86)
MAP[8] = "".join("#" if c in BUMPS else "." for c in range(W))


def tile_x(c):
    return c * 16 + 8


def tiled_y(world_y):
    return 176 - world_y


FLOOR_Y = 40  # a placed actor 8 above the floor's top (32)


def obj(oid, name, x, world_y, prefab=None, props=(), kind=""):
    o = {"height": 0, "id": oid, "name": name, "point": True, "rotation": 0, "type": kind, "visible": True,
         "width": 0, "x": x, "y": tiled_y(world_y)}
    p = []
    if prefab:
        p.append({"name": "prefab", "type": "file", "value": "../prefabs/" + prefab})
    p.extend(props)
    if p:
        o["properties"] = p
    return o


def actors():
    gem = "pickups/Gem.json"
    items = [
        ("BallHeight", 40, 72, None, (), "MapPropertiesSetterBallHeight"),
        # Taught safely: it paces its pen below the ball's line.
        ("Shielder1", tile_x(16), FLOOR_Y, "enemies/Shielder.json", (), ""),
        ("GemGreen1", tile_x(15), 72, gem, (), ""),
        # The pit: the ball stops over it and drops onto the bearer's back.
        ("Shielder2", tile_x(28), FLOOR_Y, "enemies/Shielder.json", (), ""),
        ("GemGreen2", tile_x(27) + 8, 44, gem, (), ""),
        # Past the pit the ball's line is y 88.
        ("ShielderBlue1", tile_x(35), FLOOR_Y, "enemies/ShielderBlue.json", (), ""),
        ("GemGreen3", tile_x(37), 88, gem, (), ""),
        ("ShielderGreen1", tile_x(45), FLOOR_Y, "enemies/ShielderGreen.json", (), ""),
        ("GemBlue", tile_x(ALCOVE) + 8, 136, gem, ({"name": "isBlue", "type": "bool", "value": True},), ""),
        ("Heart1", tile_x(52), 104, "pickups/Heart.json", (), ""),
        # The Red stands 2 px higher: it does not lift itself onto its feet.
        ("ShielderRed1", tile_x(60), FLOOR_Y + 2, "enemies/ShielderRed.json",
         ({"name": "health", "type": "int", "value": 3},), ""),
        # The last stretch: the family again, quicker, one pen after another.
        ("ShielderGreen2", tile_x(71), FLOOR_Y, "enemies/ShielderGreen.json", (), ""),
        ("Shielder3", tile_x(81), FLOOR_Y, "enemies/Shielder.json", (), ""),
        ("ShielderBlue2", tile_x(91), FLOOR_Y, "enemies/ShielderBlue.json", (), ""),
    ]
    return [obj(i + 1, *it) for i, it in enumerate(items)]


def layers():
    fg, bg, above = [], [], []
    for r in range(H):
        for c in range(W):
            solid = MAP[r][c] == "#"
            open_above = r > 0 and MAP[r - 1][c] != "#"
            fg.append((GRASS if open_above else ROCK) if solid else 0)
            bg.append(BACKWALL if (2 <= r <= 8 and not solid) else 0)
            above.append(TUFT if (not solid and r + 1 < H and MAP[r + 1][c] == "#" and (c * 7) % 5 == 0) else 0)

    def layer(lid, name, data, props=None):
        d = {"data": data, "height": H, "id": lid, "name": name, "opacity": 1, "type": "tilelayer",
             "visible": True, "width": W, "x": 0, "y": 0}
        if props:
            d["properties"] = props
        return d

    return [
        layer(1, "Background", bg, [{"name": "sortingOrder", "type": "int", "value": -10}]),
        layer(2, "Foreground", fg),
        layer(4, "AboveForeground", above, [{"name": "sortingOrder", "type": "int", "value": 10}]),
        {"draworder": "topdown", "id": 5, "name": "Actors", "objects": actors(), "opacity": 1,
         "type": "objectgroup", "visible": True, "x": 0, "y": 0},
    ]


def main():
    assert len(MAP) == H and all(len(row) == W for row in MAP), [len(r) for r in MAP]
    ls = layers()
    d = {"compressionlevel": -1, "height": H, "infinite": False, "layers": ls, "nextlayerid": 6,
         "nextobjectid": len(ls[-1]["objects"]) + 1, "orientation": "orthogonal", "renderorder": "right-down",
         "tiledversion": "1.10.2", "tileheight": 16,
         "tilesets": [{"firstgid": 1, "source": "../tilesets/Terrain.tsj"}, {"firstgid": 9, "source": "Cave.tsj"}],
         "tilewidth": 16, "type": "map", "version": "1.10", "width": W}
    with open(OUT, "w") as f:
        json.dump(d, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
