#pragma once
// The tiles of one Tiled tile layer, as data for the tile-layer renderer. The grid lies in the
// layer object's space: cell (c, r) covers x from tileWidth * c and has its top edge at
// TiledMap::MAP_TOP_Y - tileHeight * r (row 0 is the top row, rows grow downward).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/TiledTileset.h"

namespace eng {

template <class T>
class ClassBuilder;

class TileLayer : public Component {
public:
    // Per-cell flip bits. Tiled applies the diagonal flip (swap x and y) first, then x, then y.
    static constexpr int TILE_FLIP_X = 1;
    static constexpr int TILE_FLIP_Y = 2;
    static constexpr int TILE_FLIP_DIAGONAL = 4;

    int width = 0, height = 0;  // in tiles
    int tileWidth = 16, tileHeight = 16;
    std::vector<int> tiles;  // global tile ids without flip bits, row-major from the top row; 0 is empty
    std::vector<int> flips;  // TILE_FLIP_* bits, same layout
    float opacity = 1;       // the layer's own opacity times its groups'
    Color color = Color::white();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool visible = true;  // the layer and all its groups are shown in Tiled
    // The tilesets the layer's tiles come from, by ascending first id.
    std::vector<std::shared_ptr<const TiledTileset>> tilesets;

    // 0 (and no flips) outside the grid.
    int GidAt(int column, int row) const;
    int FlipsAt(int column, int row) const;
    // The tileset holding gid, and the tile's id inside it; null for 0 or an id no tileset has.
    const TiledTileset* TilesetFor(int gid, int* localId = nullptr) const;
    static const TiledTileset* FindTileset(const std::vector<std::shared_ptr<const TiledTileset>>& sets, int gid,
                                           int* localId = nullptr);
    // Bottom-left corner of a cell in the layer object's space.
    Vector2 CellMin(int column, int row) const;

    void CopyFrom(const Component& other) override;
    static void Describe(ClassBuilder<TileLayer>& r);
};

}  // namespace eng
