/*
 * Answers lookups on a grid of tile ids: a cell gives an id and flip bits, an id gives its tileset
 * and local tile, and a cell gives a position. TiledColliders shares the static tileset lookup.
 */
#include "engine/data/TileLayer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/data/TiledMap.h"

namespace eng {

GLANCE_COMPONENT(TileLayer, Component) { TileLayer::Describe(r); }

void TileLayer::Describe(ClassBuilder<TileLayer>& r) {
    r.Field("width", &TileLayer::width)
        .Field("height", &TileLayer::height)
        .Field("tileWidth", &TileLayer::tileWidth)
        .Field("tileHeight", &TileLayer::tileHeight)
        .Field("tiles", &TileLayer::tiles)
        .Field("flips", &TileLayer::flips)
        .Field("opacity", &TileLayer::opacity)
        .Field("color", &TileLayer::color)
        .Field("sortingLayerName", &TileLayer::sortingLayerName)
        .Field("sortingOrder", &TileLayer::sortingOrder)
        .Field("visible", &TileLayer::visible);
}

int TileLayer::GidAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) return 0;
    // Row-major index: with width 10, column 3 of row 2 is 23. A tiles list shorter than the grid
    // reads as empty cells.
    size_t i = static_cast<size_t>(row) * width + column;
    return i < tiles.size() ? tiles[i] : 0;
}

int TileLayer::FlipsAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) return 0;
    size_t i = static_cast<size_t>(row) * width + column;
    return i < flips.size() ? flips[i] : 0;
}

const TiledTileset* TileLayer::TilesetFor(int gid, int* localId) const { return FindTileset(tilesets, gid, localId); }

const TiledTileset* TileLayer::FindTileset(const std::vector<std::shared_ptr<const TiledTileset>>& sets, int gid,
                                           int* localId) {
    if (gid <= 0) return nullptr;
    const TiledTileset* owner = nullptr;
    // The last tileset starting at or below gid wins, so the list must ascend: with first ids 1
    // and 101, gid 150 is local tile 49 of the second.
    for (auto& ts : sets)
        if (ts && ts->firstGid <= gid) owner = ts.get();
    if (!owner || !owner->HasTile(gid - owner->firstGid)) return nullptr;
    if (localId) *localId = gid - owner->firstGid;
    return owner;
}

Vector2 TileLayer::CellMin(int column, int row) const {
    // Row 0 is the top and y grows upward, so the bottom edge of a row is the top edge of row + 1.
    return {static_cast<float>(tileWidth * column), TiledMap::MAP_TOP_Y - static_cast<float>(tileHeight * (row + 1))};
}

void TileLayer::CopyFrom(const Component& other) {
    Component::CopyFrom(other);
    // Describe does not register tilesets, so it is copied here; both layers then share the same
    // tileset objects.
    tilesets = static_cast<const TileLayer&>(other).tilesets;
}

}  // namespace eng
