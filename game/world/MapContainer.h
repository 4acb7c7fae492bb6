#pragma once
// The level's terrain as a grid of tile codes, sampled once from the terrain colliders of the
// "Map" object when the level is created. Every terrain question of gameplay is answered from it.
//
// Tiles are 16 x 16 units; column 0 starts at x = 0, row 0 is the top row with its top edge at
// y = 176. Tile (c, r) has its centre at (16c + 8, 168 - 16r). Positions outside the grid read
// as SOLID.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/world/MapRay.h"

namespace eng {
class GameObject;
class TiledMap;
}  // namespace eng

class MapContainer : public eng::Behaviour {
public:
    // Tile codes. The empty code is NULL in the level notes; that name belongs to the C macro.
    static constexpr int EMPTY = 0;
    static constexpr int SOLID = 1;
    static constexpr int SLOPE_UL = 2;  // solid half in the upper left
    static constexpr int SLOPE_UR = 3;
    static constexpr int SLOPE_DL = 4;
    static constexpr int SLOPE_DR = 5;
    static constexpr int HITTABLE = 6;  // held by a breakable block, a lock or a block-like enemy
    static constexpr int DAMAGE = 7;    // spikes or lava

    static constexpr int MAP_TILE = 16;
    static constexpr float MAP_TOP = 176;
    static constexpr int MAP_TERRAIN_MASK = 1 << 8;

    // Indexed [column][row]. Level objects write their own cells while the level runs.
    std::vector<std::vector<int>> map;
    // Indexed [column][row]; true inside a waterfall. Empty until created.
    std::vector<std::vector<bool>> waterfallOverlay;
    int mapHeight = 0, mapWidth = 0;
    bool mapParsed = false;
    eng::Ref<eng::GameObject> mapObject;
    eng::Ref<eng::TiledMap> mapScript;

    // Builds the grid, before any other object of the level is set up.
    void Awake() override;
    // Samples every tile's centre into map.
    void ParseMap();

    // The tile code at a position; SOLID outside the grid.
    int MapContents(float x, float y) const;
    // Walks tile by tile along one axis (exactly one of xDir, yDir is +1 or -1) to the first
    // blocking tile; the origin's own tile is never sampled.
    MapRay CastMapRay(float x, float y, int xDir, int yDir, bool treatSlopesAsSolid, bool treatDamageAsSolid) const;
    // SOLID or the slope whose empty corners the four probes one unit from the centre find.
    int TestForSlope(float xp, float yp) const;

    static int XtoTilePos(float x);
    static int YtoTilePos(float y);
    static eng::Vector3 CenterOfCurrentTile(eng::Vector3 position);
    static int XOffset(float x);
    static int YOffset(float y);

    void CreateWaterfallOverlay();
    void SetWaterfallOverlay(eng::Vector3 position);
    bool InWaterfallOverlay(eng::Vector3 position) const;

    // The cell's code, or SOLID outside the grid.
    int TileAt(int column, int row) const;
    // Writes one cell; a cell outside the grid is left alone.
    void SetTile(int column, int row, int code);
    bool InGrid(int column, int row) const;
};
