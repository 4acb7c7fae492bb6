/*
 * Turns a tileset's JSON into a TiledTileset and answers questions about its tiles by local id.
 * Parse reads the set's own fields first, because the checks on its tiles need the tile count and
 * the image; ParseTile then reads each entry of "tiles", and ParseShape each collision object
 * within it. A failure travels up as false with a text, gaining the tile and shape on the way, and
 * may leave the output partly filled. Whether the set has one shared image or one image per tile
 * decides how the lookups answer.
 */
#include "engine/data/TiledTileset.h"

#include <cmath>
#include <filesystem>

namespace eng {
using Json = nlohmann::json;

namespace {

// Works on the path text alone and never touches the disk: "maps/sets" with "../img/a.png" gives
// "maps/img/a.png". An absolute second path replaces baseDir.
std::string Resolve(const std::string& baseDir, const std::string& relative) {
    return (std::filesystem::path(baseDir) / relative).lexically_normal().string();
}

// Turns a point about the shape's own origin by Tiled's clockwise degrees (y down).
Vector2 Turn(Vector2 origin, Vector2 local, float degrees) {
    // With y down, the usual rotation formula turns clockwise on screen: local (10, 0) at 90
    // degrees lands at (0, 10), below the origin.
    float rad = degrees * DEG2RAD;
    float c = std::cos(rad), s = std::sin(rad);
    return {origin.x + local.x * c - local.y * s, origin.y + local.x * s + local.y * c};
}

// Works out the shape's kind from the fields present. The polygon case comes before the size check
// because its outline depends on its points alone. Callers pass an empty error.
bool ParseShape(const Json& o, TiledShape& out, std::string& error) {
    double x = 0, y = 0, w = 0, h = 0, rot = 0;
    bool ellipse = false, point = false;
    if (!o.is_object() || !TiledJson::Number(o, "x", x, error) || !TiledJson::Number(o, "y", y, error) ||
        !TiledJson::Number(o, "width", w, error) || !TiledJson::Number(o, "height", h, error) ||
        !TiledJson::Number(o, "rotation", rot, error) || !TiledJson::Bool(o, "ellipse", ellipse, error) ||
        !TiledJson::Bool(o, "point", point, error)) {
        // A value that is not an object stops the chain before a reader has written an error, so
        // the text is supplied here.
        if (error.empty()) error = "a shape is an object";
        return false;
    }
    Vector2 origin{static_cast<float>(x), static_cast<float>(y)};
    float degrees = static_cast<float>(rot);
    if (point || o.contains("polyline") || o.contains("text")) {
        error = "only rectangles, polygons and circles can collide";
        return false;
    }
    if (o.contains("polygon")) {
        const Json& pts = o["polygon"];
        if (!pts.is_array() || pts.size() < 3) {
            error = "a polygon needs at least three points";
            return false;
        }
        out.kind = TiledShape::Kind::Polygon;
        for (const Json& p : pts) {
            double px = 0, py = 0;
            if (!TiledJson::Number(p, "x", px, error, true) || !TiledJson::Number(p, "y", py, error, true)) {
                error = "polygon point: " + error;
                return false;
            }
            out.points.push_back(Turn(origin, {static_cast<float>(px), static_cast<float>(py)}, degrees));
        }
        return true;
    }
    if (w <= 0 || h <= 0) {
        error = "a rectangle or circle needs a width and height";
        return false;
    }
    if (ellipse) {
        if (w != h) {
            error = "only circles can collide, not ellipses";
            return false;
        }
        out.kind = TiledShape::Kind::Circle;
        out.radius = static_cast<float>(w / 2);
        // Tiled turns about the top-left corner of the bounding box, not the centre, so rotation
        // moves a circle: 16 wide at (0, 0) and turned 90 degrees, its centre goes from (8, 8) to
        // (-8, 8).
        out.center = Turn(origin, {out.radius, out.radius}, degrees);
        return true;
    }
    Vector2 size{static_cast<float>(w), static_cast<float>(h)};
    // Whole turns in either direction still count as upright. A quarter turn does not, and becomes
    // a polygon.
    if (std::fmod(std::fabs(rot), 360.0) == 0) {
        out.kind = TiledShape::Kind::Box;
        out.min = origin;
        out.max = origin + size;
        return true;
    }
    // A turned rectangle is a polygon.
    out.kind = TiledShape::Kind::Polygon;
    // Corners run clockwise on screen from the top-left. A 16 x 8 rectangle at (0, 0) turned 90
    // degrees gives (0, 0), (0, 16), (-8, 16), (-8, 0).
    for (Vector2 corner : {Vector2{0, 0}, Vector2{size.x, 0}, size, Vector2{0, size.y}})
        out.points.push_back(Turn(origin, corner, degrees));
    return true;
}

// The id is read first so that every later error can name the tile.
bool ParseTile(const Json& t, TiledTile& tile, const std::string& baseDir, std::string& error) {
    if (!t.is_object() || !TiledJson::Int(t, "id", tile.id, error, true)) {
        if (error.empty()) error = "a tile entry is an object";
        return false;
    }
    std::string where = "tile " + std::to_string(tile.id) + ": ";
    std::string image;
    // Tiled has used both "type" and "class" for a tile's class; "class" is read only when "type"
    // gave nothing.
    if (!TiledJson::String(t, "type", tile.type, error) ||
        (tile.type.empty() && !TiledJson::String(t, "class", tile.type, error)) ||
        !TiledJson::String(t, "image", image, error) || !TiledJson::Int(t, "imagewidth", tile.imageWidth, error) ||
        !TiledJson::Int(t, "imageheight", tile.imageHeight, error) ||
        !TiledJson::Properties(t, tile.properties, error, baseDir)) {
        error = where + error;
        return false;
    }
    if (!image.empty()) tile.image = Resolve(baseDir, image);
    if (t.contains("objectgroup")) {
        const Json& group = t["objectgroup"];
        if (!group.is_object() || (group.contains("objects") && !group["objects"].is_array())) {
            error = where + "'objectgroup' expects an object layer";
            return false;
        }
        int index = 0;
        // A group without "objects" counts as empty. value() throws on anything but an object, so
        // the check above has to come first.
        for (const Json& o : group.value("objects", Json::array())) {
            TiledShape shape;
            if (!ParseShape(o, shape, error)) {
                error = where + "collision shape " + std::to_string(index) + ": " + error;
                return false;
            }
            tile.shapes.push_back(std::move(shape));
            ++index;
        }
    }
    if (t.contains("animation")) {
        if (!t["animation"].is_array()) {
            error = where + "'animation' expects a list";
            return false;
        }
        for (const Json& f : t["animation"]) {
            TiledTileFrame frame;
            if (!TiledJson::Int(f, "tileid", frame.tileId, error, true) ||
                !TiledJson::Int(f, "duration", frame.durationMs, error, true)) {
                error = where + "animation: " + error;
                return false;
            }
            tile.animation.push_back(frame);
        }
    }
    return true;
}

}  // namespace

// In a single-image set of 4 tiles, ids 0 to 3 exist whether or not they have an entry in tiles.
// Ids of an image collection can have gaps, so the count is no bound there.
bool TiledTileset::HasTile(int localId) const {
    if (localId < 0) return false;
    if (!image.empty()) return localId < tileCount;
    return tiles.count(localId) != 0;  // an image collection: only the tiles it lists
}

// Null also comes back for an ordinary tile without extra data, so it does not mean the id is
// invalid; HasTile answers that. The pointer lives as long as the entry in tiles.
const TiledTile* TiledTileset::Tile(int localId) const {
    auto it = tiles.find(localId);
    return it == tiles.end() ? nullptr : &it->second;
}

TiledRect TiledTileset::SourceRect(int localId) const {
    // Also keeps a column count of zero away from the division below.
    if (image.empty() || columns <= 0) {
        const TiledTile* t = Tile(localId);
        return {0, 0, t ? t->imageWidth : tileWidth, t ? t->imageHeight : tileHeight};
    }
    // With 4 columns of 16-pixel tiles, margin 1 and spacing 2, id 6 is column 2, row 1, so x = 1
    // + 2 * 18 = 37 and y = 1 + 18 = 19.
    int col = localId % columns, row = localId / columns;
    return {margin + col * (tileWidth + spacing), margin + row * (tileHeight + spacing), tileWidth, tileHeight};
}

// Expects a fresh out: tiles are added to what it already holds, and fields read before a failure
// stay set.
bool TiledTileset::Parse(const Json& doc, const std::string& baseDir, TiledTileset& out, std::string& error) {
    if (!doc.is_object()) {
        error = "a tileset is a JSON object";
        return false;
    }
    std::string type;
    std::string img;
    if (!TiledJson::String(doc, "type", type, error) || !TiledJson::String(doc, "name", out.name, error) ||
        !TiledJson::Int(doc, "tilecount", out.tileCount, error, true) ||
        !TiledJson::Int(doc, "columns", out.columns, error) ||
        !TiledJson::Int(doc, "tilewidth", out.tileWidth, error, true) ||
        !TiledJson::Int(doc, "tileheight", out.tileHeight, error, true) ||
        !TiledJson::Int(doc, "margin", out.margin, error) || !TiledJson::Int(doc, "spacing", out.spacing, error) ||
        !TiledJson::String(doc, "image", img, error) || !TiledJson::Int(doc, "imagewidth", out.imageWidth, error) ||
        !TiledJson::Int(doc, "imageheight", out.imageHeight, error))
        return false;
    // A document without "type" passes; only a different type is refused.
    if (!type.empty() && type != "tileset") {
        error = "not a tileset (type '" + type + "')";
        return false;
    }
    if (out.tileCount < 0 || out.tileWidth <= 0 || out.tileHeight <= 0 || out.margin < 0 || out.spacing < 0 ||
        out.columns < 0) {
        error = "tile count, size, margin, spacing and columns must not be negative";
        return false;
    }
    if (!img.empty()) {
        out.image = Resolve(baseDir, img);
        // SourceRect divides by the column count to find a tile in the shared image.
        if (out.columns <= 0) {
            error = "a tileset with an image needs 'columns'";
            return false;
        }
    }
    if (doc.contains("tileoffset")) {
        int ox = 0, oy = 0;
        if (!TiledJson::Int(doc["tileoffset"], "x", ox, error) || !TiledJson::Int(doc["tileoffset"], "y", oy, error)) {
            error = "tileoffset: " + error;
            return false;
        }
        out.tileOffset = {static_cast<float>(ox), static_cast<float>(oy)};
    }
    if (doc.contains("tiles")) {
        if (!doc["tiles"].is_array()) {
            error = "'tiles' expects a list";
            return false;
        }
        for (const Json& t : doc["tiles"]) {
            TiledTile tile;
            if (!ParseTile(t, tile, baseDir, error)) return false;
            // Only a shared image bounds the ids. A collection may list ids 0, 5 and 9 with a tile
            // count of 3.
            if (!img.empty() && (tile.id < 0 || tile.id >= out.tileCount)) {
                error = "tile " + std::to_string(tile.id) + " lies outside the tileset's " +
                        std::to_string(out.tileCount) + " tiles";
                return false;
            }
            // When an id is listed twice, the later entry replaces the earlier one whole.
            out.tiles[tile.id] = std::move(tile);
        }
    }
    return true;
}

}  // namespace eng
