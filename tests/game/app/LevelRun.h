#pragma once
// What every level's end-to-end test does: load the level's scene and read its map the way the
// game reads it, and run the real executable headless on the scene, playing it to its exit with
// its own input script.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/GameMaster.h"
#include "game/state/GameStateFixture.h"
#include "game/world/MapContainer.h"
#include "support/RunProcess.h"

// The loaded level's grid and master.
MapContainer& LevelGrid();
GameMaster& LevelMaster();
// Half the height, and half the width, of the box collider on c's object.
float HalfHeight(const eng::Component* c);
float HalfWidth(const eng::Component* c);
// The x of the middle of a map column.
float ColumnCentre(int column);
// How far a jump or a throw launched up at v against the fall g rises: v^2 / 2g.
float Apex(float v, float g);

// A level scene reached through the game's own flow and stepped twice: by then its map is read
// into the grid, and its objects have marked their cells and set the level up.
template <int Scene>
class LevelScene : public FlowTest {
protected:
    void SetUp() override {
        StartAt(Scene);
        Step(2);
    }
    MapContainer& grid() { return LevelGrid(); }
    GameMaster& master() { return LevelMaster(); }
    bool Solid(float x, float y) { return grid().MapContents(x, y) == MapContainer::SOLID; }
    bool Empty(float x, float y) { return grid().MapContents(x, y) == MapContainer::EMPTY; }
    // The top of the rock under (x, y), scanning down a unit at a time; 0 when there is none.
    float FloorBelow(float x, float y) {
        for (float v = std::floor(y); v >= 0; v -= 1)
            if (Solid(x, v)) return v + 1;
        return 0;
    }
    // The underside of the rock over (x, y), scanning up a unit at a time; the map's top when there
    // is none.
    float CeilingAbove(float x, float y) {
        const float top = grid().mapHeight * static_cast<float>(MapContainer::MAP_TILE);
        for (float v = std::ceil(y); v < top; v += 1)
            if (Solid(x, v)) return v;
        return top;
    }
};

// In a loaded level scene: its map is `source`, `columns` x `rows` tiles, read into the grid, and
// the level frame's right bound is the map's right edge.
void ExpectOwnMap(const std::string& source, int columns, int rows);
// The sources of the loaded map's tilesets, in the map's order.
std::vector<std::string> LoadedTilesets();
// The way out of a map `columns` wide: its last column open from `bottom` up to `top`.
void ExpectWayOutOpen(int columns, float bottom, float top);

// Where a level placed one of its actors, by name, and half its collider's height.
struct Placed {
    std::string name;
    eng::Vector3 at;
    float halfHeight;
};
// Every actor of each of the given kinds in the loaded scene, kind by kind.
template <class... Kinds>
std::vector<Placed> PlacedOf() {
    std::vector<Placed> out;
    auto add = [&out](eng::Component* c) {
        out.push_back({c->gameObject()->name, c->transform()->position(), HalfHeight(c)});
    };
    (..., [&] {
        for (Kinds* k : eng::GameObject::FindObjectsOfType<Kinds>()) add(k);
    }());
    return out;
}

// 60 frames of the scene on an empty store, at `logLevel`.
ProcessResult RunLevelBriefly(int scene, const std::string& logLevel);
// The same: a clean exit, and not a line printed at `logLevel` or above.
void ExpectRunsBrieflyWithoutLines(int scene, const std::string& logLevel);
// The same at warnings: a clean exit, and everything the scene uses found (no placeholder).
void ExpectRunsBrieflyWithoutPlaceholders(int scene);
// The scene played by `script` for `frames` frames, printing the store at the end; errors only.
ProcessResult RunLevelScript(int scene, const std::string& script, int frames);
// The same: a clean exit and no error line; the store it printed.
std::string PlayLevelScript(int scene, const std::string& script, int frames);
// A clear of level `level` with all four gems and no death, and the next level open.
void ExpectClearedWithEveryGem(const std::string& dump, int level);
