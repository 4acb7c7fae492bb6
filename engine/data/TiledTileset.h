#pragma once
// A Tiled tileset (.tsj file or embedded in a map), read and checked once per map load.
// Coordinates here are Tiled's: pixels, x right, y down from the top-left of a tile's image.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/data/TiledJson.h"

namespace eng {

// One collision shape of a tile, from the tile's "objectgroup".
struct TiledShape {
    enum class Kind { Box, Polygon, Circle };
    Kind kind = Kind::Box;
    Vector2 min, max;             // Box: upright corners
    std::vector<Vector2> points;  // Polygon: outline (rotation already applied)
    Vector2 center;               // Circle
    float radius = 0;
};

struct TiledTileFrame {
    int tileId = 0;
    int durationMs = 0;
};

// The extra data of one tile: its class, properties, collision shapes, own image and animation.
struct TiledTile {
    int id = 0;
    std::string type;
    std::vector<TiledProperty> properties;
    std::vector<TiledShape> shapes;
    std::string image;  // image-collection tilesets only; a path as the file system takes it
    int imageWidth = 0, imageHeight = 0;
    std::vector<TiledTileFrame> animation;
};

// Where a tile sits in its tileset's image.
struct TiledRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class TiledTileset {
public:
    std::string name;
    std::string source;  // the file as the map names it; empty when embedded
    int firstGid = 1;
    int tileCount = 0;
    int columns = 0;
    int tileWidth = 16, tileHeight = 16;
    int margin = 0, spacing = 0;
    std::string image;  // a path as the file system takes it; empty for an image collection
    int imageWidth = 0, imageHeight = 0;
    Vector2 tileOffset;              // pixels, y down, as Tiled applies it when drawing
    std::map<int, TiledTile> tiles;  // only tiles that carry extra data

    // True when localId names a tile of this set.
    bool HasTile(int localId) const;
    // Extra data of a tile, or null when it has none.
    const TiledTile* Tile(int localId) const;
    // The tile's rectangle in the tileset image (single-image tilesets; whole image otherwise).
    TiledRect SourceRect(int localId) const;

    // Reads a tileset object (the .tsj document or the map's embedded entry). baseDir resolves
    // image paths; errors are short and the caller adds the place.
    static bool Parse(const nlohmann::json& doc, const std::string& baseDir, TiledTileset& out, std::string& error);
};

}  // namespace eng
