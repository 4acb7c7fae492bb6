#pragma once
// Terrain colliders of a collision tile layer: each tile's collision shapes from its tileset,
// flipped as the tile is and placed in map space; a tile without shapes is a full box.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/TiledTileset.h"

namespace eng {

class GameObject;

class TiledColliders {
public:
    struct Shape {
        TiledShape::Kind kind = TiledShape::Kind::Box;
        Vector2 center, size;         // Box (upright)
        std::vector<Vector2> points;  // Polygon
        float radius = 0;             // Circle, around center
    };

    struct Grid {
        int width = 0, height = 0;
        int tileWidth = 16, tileHeight = 16;
        const std::vector<int>* tiles = nullptr;  // gids, row-major from the top row, every one known
        const std::vector<int>* flips = nullptr;
        const std::vector<std::shared_ptr<const TiledTileset>>* tilesets = nullptr;  // by ascending first id
    };

    // The shapes in map space (y up, top edge of row 0 at TiledMap::MAP_TOP_Y). With mergeBoxes,
    // full-tile boxes that touch are joined into larger upright boxes covering exactly the same
    // points; every other shape stays one per tile.
    static std::vector<Shape> ForLayer(const Grid& grid, bool mergeBoxes);

    // Adds one collider component per shape to holder.
    static void AddTo(GameObject* holder, const std::vector<Shape>& shapes);
};

}  // namespace eng
