/*
 * Turns a Tiled JSON map into game objects in two stages. Preparing checks the document and
 * gathers layers, tiles, colliders and actors into a PreparedTiledMap, stopping at the first
 * error; building then creates the objects from that data. Tilesets are read before layers,
 * because tile ids are looked up in them, and object references are checked after the last layer,
 * because they may point forward. A Context carries the shared state through the first stage and a
 * BuildState through the second. Load runs both and looks after the world's building mode.
 */
#include "engine/data/TiledMapLoader.h"

#include "engine/core/TextParse.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TileLayer.h"
#include "engine/data/TiledJson.h"
#include "engine/data/TiledMap.h"

namespace eng {
using Json = nlohmann::json;
using Layer = PreparedTiledMap::Layer;
using Actor = PreparedTiledMap::Actor;

namespace {

// These masks split a raw gid: 0x80000005 is tile 5 mirrored in x, as the low 28 bits are the tile
// id. All four top bits are cleared before a lookup, even the one that FlipBits does not pass on.
constexpr uint32_t GID_FLIP_X = 0x80000000u;
constexpr uint32_t GID_FLIP_Y = 0x40000000u;
constexpr uint32_t GID_FLIP_DIAGONAL = 0x20000000u;
constexpr uint32_t GID_FLAG_BITS = 0xF0000000u;  // the three flips and the hexagonal turn
// 4194304 cells, for example 2048 x 2048. A tile layer's vectors hold one entry per cell, so this
// limits their size.
constexpr long long MAX_MAP_CELLS = 1 << 22;

// The state that the helpers of one preparation share. It lives on PrepareDocument's stack and
// points at the map being filled, which that method owns. objectIds and refs grow while the layers
// are read and are compared at the end by CheckRefs.
struct Context {
    std::string mapPath;  // for messages
    std::string mapDir;
    TiledLoadOptions options;
    PreparedTiledMap* map = nullptr;
    std::set<int> objectIds;
    std::vector<std::pair<std::string, int>> refs;  // the property's place, the object it names
};

std::string Quote(const std::string& s) { return Quoted(s); }

// A gid as stored: a 32-bit unsigned number, flips in the top bits.
bool ReadGid(const Json& v, uint32_t& out) {
    // Numbers written with a fraction are refused, even 5.0. The JSON library marks parsed
    // non-negative integers as unsigned, but an integer put into a document by code may be signed,
    // so both kinds are range checked before the cast to 32 bits.
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u > 0xFFFFFFFFull) return false;
        out = static_cast<uint32_t>(u);
        return true;
    }
    int64_t s = v.get<int64_t>();
    if (s < 0 || s > 0xFFFFFFFFll) return false;
    out = static_cast<uint32_t>(s);
    return true;
}

// Translates the stored flag bits to TileLayer's own flags, so prepared layers do not carry
// Tiled's bit positions. The hexagonal turn has no counterpart and is dropped.
int FlipBits(uint32_t raw) {
    int f = 0;
    if (raw & GID_FLIP_X) f |= TileLayer::TILE_FLIP_X;
    if (raw & GID_FLIP_Y) f |= TileLayer::TILE_FLIP_Y;
    if (raw & GID_FLIP_DIAGONAL) f |= TileLayer::TILE_FLIP_DIAGONAL;
    return f;
}

bool DecodeBase64(const std::string& text, std::vector<unsigned char>& out) {
    // EVP_DecodeBlock takes whole groups of four characters, so blanks and line breaks are removed
    // first and any other length is refused. Empty text is valid and gives no bytes;
    // ReadTileData's count check then decides.
    std::string clean;
    for (char ch : text)
        if (ch != ' ' && ch != '\n' && ch != '\r' && ch != '\t') clean += ch;
    if (clean.size() % 4 != 0) return false;
    out.resize(clean.size() / 4 * 3);
    if (clean.empty()) return true;
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                            static_cast<int>(clean.size()));
    if (n < 0) return false;
    // The decoder counts padding as zero bytes: 16 characters ending in == give n = 12, although
    // just 10 bytes are data. Each = at the end therefore takes one byte off.
    size_t pad = 0;
    if (clean.back() == '=') ++pad;
    if (clean.size() > 1 && clean[clean.size() - 2] == '=') ++pad;
    out.resize(static_cast<size_t>(n) - pad);
    return true;
}

bool ReadTileData(const Json& layer, size_t count, std::vector<uint32_t>& out, std::string& error) {
    // A layer that names no encoding is read as a plain list of numbers, and an absent or empty
    // 'compression' means uncompressed data.
    std::string encoding = "csv", compression;
    if (!TiledJson::String(layer, "encoding", encoding, error) ||
        !TiledJson::String(layer, "compression", compression, error))
        return false;
    if (!compression.empty()) {
        error = "compressed tile data (" + compression + ") is not supported; save the layer as CSV";
        return false;
    }
    if (!layer.contains("data")) {
        error = "missing 'data'";
        return false;
    }
    const Json& data = layer["data"];
    if (encoding == "csv") {
        if (!data.is_array()) {
            error = "'data' expects a list of tile ids";
            return false;
        }
        for (const Json& v : data) {
            uint32_t raw = 0;
            if (!ReadGid(v, raw)) {
                error = "tile data holds " + Shortened(v.dump()) + ", not a tile id";
                return false;
            }
            out.push_back(raw);
        }
    } else if (encoding == "base64") {
        std::vector<unsigned char> bytes;
        if (!data.is_string() || !DecodeBase64(data.get<std::string>(), bytes) || bytes.size() % 4 != 0) {
            error = "'data' is not valid base64";
            return false;
        }
        // Four bytes make one gid, lowest byte first, whatever the machine's own byte order: 05 00
        // 00 80 gives 0x80000005. Each byte is widened to 32 unsigned bits before its shift, so
        // the top one cannot overflow a signed int.
        for (size_t i = 0; i < bytes.size(); i += 4)
            out.push_back(static_cast<uint32_t>(bytes[i]) | static_cast<uint32_t>(bytes[i + 1]) << 8 |
                          static_cast<uint32_t>(bytes[i + 2]) << 16 | static_cast<uint32_t>(bytes[i + 3]) << 24);
    } else {
        error = "unknown encoding '" + encoding + "'";
        return false;
    }
    // Past this check out holds one gid per cell, row by row, which lets the caller turn an index
    // into a column and a row.
    if (out.size() != count) {
        error = "holds " + std::to_string(out.size()) + " tiles, expected " + std::to_string(count);
        return false;
    }
    return true;
}

bool ReadTileset(const Json& entry, Context& ctx, size_t index, std::shared_ptr<TiledTileset>& out,
                 std::string& error) {
    std::string where = ctx.mapPath + ": tileset " + std::to_string(index);
    auto ts = std::make_shared<TiledTileset>();
    // error must come in empty. If it is still empty after a failure here, the entry is no object
    // or its firstgid is below 1, and the general message is used.
    if (!entry.is_object() || !TiledJson::Int(entry, "firstgid", ts->firstGid, error, true) || ts->firstGid < 1) {
        error = where + ": " + (error.empty() ? "needs a 'firstgid' of at least 1" : error);
        return false;
    }
    std::string source;
    if (!TiledJson::String(entry, "source", source, error)) {
        error = where + ": " + error;
        return false;
    }
    // Without a 'source' the tileset is embedded in the map and parsed with the map's folder; an
    // external one is parsed with the folder of its own file.
    if (source.empty()) {
        if (!TiledTileset::Parse(entry, ctx.mapDir, *ts, error)) {
            error = where + ": " + error;
            return false;
        }
    } else {
        where = ctx.mapPath + ": tileset " + Quote(source);
        // The .. steps are folded as text, without looking at the disk: maps/../tiles/a.tsj
        // becomes tiles/a.tsj.
        std::filesystem::path file = (std::filesystem::path(ctx.mapDir) / source).lexically_normal();
        if (file.extension() == ".tsx") {
            error = where + ": XML tilesets are not read; save the tileset as JSON (.tsj)";
            return false;
        }
        Json doc;
        std::string why;
        if (!SceneLoader::ReadJson(file.string(), doc, why)) {
            // ReadJson's message may begin with the full path. That part gives way to the map's
            // wording, and the rest of the message is kept.
            error = why.rfind(file.string(), 0) == 0 ? where + why.substr(file.string().size()) : where + ": " + why;
            return false;
        }
        // firstgid belongs to the map's entry, not to the tileset file, so it is saved across
        // Parse and put back. source is likewise set once Parse has filled the tileset.
        int firstGid = ts->firstGid;
        if (!TiledTileset::Parse(doc, file.parent_path().string(), *ts, error)) {
            error = where + ": " + error;
            return false;
        }
        ts->firstGid = firstGid;
        ts->source = source;
    }
    out = ts;
    return true;
}

// Settings without a property keep what the layer already has: the caller sets the tag to the
// layer's name beforehand, and that stays when there is no 'tag'. error must be empty on entry,
// since it is tested after each lookup.
bool LayerProperties(const Json& j, Layer& layer, const std::string& where, std::string& error) {
    std::vector<TiledProperty> props;
    if (!TiledJson::Properties(j, props, error)) {
        error = where + ": " + error;
        return false;
    }
    // Null has two meanings here, absent or of the wrong type, and error tells them apart. That is
    // why error is tested after each call before the pointer is used.
    auto expect = [&](const char* name, const char* type, bool alsoFile = false) -> const TiledProperty* {
        const TiledProperty* p = TiledJson::Find(props, name);
        if (p && p->type != type && !(alsoFile && p->type == "file")) {
            error = where + ": property " + Quote(name) + " expects " + type + ", not " + p->type;
            return nullptr;
        }
        return p;
    };
    const TiledProperty* tag = expect("tag", "string");
    if (!error.empty()) return false;
    if (tag) layer.tag = tag->value.get<std::string>();
    const TiledProperty* color = expect("color", "color");
    if (!error.empty()) return false;
    std::string tint;
    if (!TiledJson::String(j, "tintcolor", tint, error)) {
        error = where + ": " + error;
        return false;
    }
    // A 'color' property wins over Tiled's own tint. If the chosen text is empty, the layer keeps
    // its default colour.
    std::string colorText = color ? color->value.get<std::string>() : tint;
    if (!colorText.empty() && !TiledJson::ParseColor(colorText, layer.color)) {
        error = where + ": colour " + Quote(colorText) + " is not #RRGGBB or #AARRGGBB";
        return false;
    }
    const TiledProperty* sortingLayer = expect("sortingLayer", "string");
    if (!error.empty()) return false;
    if (sortingLayer) layer.sortingLayerName = sortingLayer->value.get<std::string>();
    const TiledProperty* sortingOrder = expect("sortingOrder", "int");
    if (!error.empty()) return false;
    if (sortingOrder) layer.sortingOrder = sortingOrder->value.get<int>();
    return true;
}

bool PrepareTileLayer(const Json& j, Layer& layer, Context& ctx, const std::string& where, std::string& error) {
    const PreparedTiledMap& map = *ctx.map;
    if (j.contains("chunks")) {
        error = where + ": infinite maps are not supported; switch 'Infinite' off in the map's properties";
        return false;
    }
    // The map's size is the default, so a layer that states no size passes. One that states
    // another size is refused, because cells are indexed by the map's width below.
    layer.width = map.width;
    layer.height = map.height;
    if (!TiledJson::Int(j, "width", layer.width, error) || !TiledJson::Int(j, "height", layer.height, error)) {
        error = where + ": " + error;
        return false;
    }
    if (layer.width != map.width || layer.height != map.height) {
        error = where + ": is " + std::to_string(layer.width) + " x " + std::to_string(layer.height) +
                " tiles, the map " + std::to_string(map.width) + " x " + std::to_string(map.height);
        return false;
    }
    std::vector<uint32_t> raw;
    if (!ReadTileData(j, static_cast<size_t>(map.width) * map.height, raw, error)) {
        error = where + ": " + error;
        return false;
    }
    layer.tiles.resize(raw.size());
    layer.flips.resize(raw.size());
    std::set<const TiledTileset*> used;
    for (size_t i = 0; i < raw.size(); ++i) {
        // With the flags gone the id has at most 28 bits and fits an int. 0 is an empty cell: its
        // flips are cleared as well, and no tileset is looked up for it.
        uint32_t gid = raw[i] & ~GID_FLAG_BITS;
        layer.flips[i] = gid ? FlipBits(raw[i]) : 0;
        layer.tiles[i] = static_cast<int>(gid);
        if (gid == 0) continue;
        const TiledTileset* ts = TileLayer::FindTileset(map.tilesets, static_cast<int>(gid));
        if (!ts) {
            // The index is turned back into a place for the message: cell 25 of a map 10 tiles
            // wide is (5, 2).
            error = where + " tile (" + std::to_string(i % map.width) + ", " + std::to_string(i / map.width) +
                    "): unknown tile id " + std::to_string(gid);
            return false;
        }
        used.insert(ts);
    }
    // Walking the map's list instead of the set keeps the tilesets in ascending firstgid order,
    // where the set is ordered by pointer. Tilesets with no tile on this layer are left out.
    for (auto& ts : map.tilesets)
        if (used.count(ts.get())) layer.tilesets.push_back(ts);
    // Depends on the tag, so LayerProperties must have run before. The colliders are worked out
    // now and BuildLayer just attaches them. grid points at the layer's vectors, which must be
    // filled by this point.
    layer.collision = TiledMapLoader::IsCollisionTag(layer.tag);
    if (layer.collision) {
        TiledColliders::Grid grid;
        grid.width = layer.width;
        grid.height = layer.height;
        grid.tileWidth = map.tileWidth;
        grid.tileHeight = map.tileHeight;
        grid.tiles = &layer.tiles;
        grid.flips = &layer.flips;
        grid.tilesets = &layer.tilesets;
        layer.colliders = TiledColliders::ForLayer(grid, ctx.options.mergeBoxes);
    }
    return true;
}

// The component of a prepared object that is (or derives from) className, or -1.
int FindComponent(const Json& object, const std::string& className) {
    if (!object.contains("components")) return -1;
    const Json& comps = object["components"];
    for (size_t i = 0; i < comps.size(); ++i) {
        // Components of unregistered types are skipped. Of several that match, the first wins.
        const ClassInfo* info = ComponentRegistry::Find(comps[i].value("type", ""));
        if (info && info->IsA(className)) return static_cast<int>(i);
    }
    return -1;
}

// index must be a valid position in the list, such as FindComponent gives when it does not return
// -1.
const ClassInfo* ComponentInfo(const Json& object, int index) {
    return ComponentRegistry::Find(object["components"][static_cast<size_t>(index)].value("type", ""));
}

// Places a property into the prepared object's component fields (object references wait).
bool ApplyProperty(const TiledProperty& p, const std::string& mainClass, Actor& actor, Context& ctx,
                   const std::string& where, std::string& error) {
    Json& object = actor.object;
    std::string place = where + ": property " + Quote(p.name);
    int index = -1;
    std::string field = p.name;
    size_t dot = p.name.find('.');
    // A dotted name picks the component by class. The split is at the first dot, so A.b.c looks
    // for the field b.c in class A. A class that does not exist and one that this object lacks
    // give different messages.
    if (dot != std::string::npos) {
        std::string cls = p.name.substr(0, dot);
        field = p.name.substr(dot + 1);
        if (!ComponentRegistry::Find(cls)) {
            error = place + ": unknown class " + Quote(cls);
            return false;
        }
        index = FindComponent(object, cls);
        if (index < 0) {
            error = place + ": the object has no " + Quote(cls) + " component";
            return false;
        }
        if (!ComponentInfo(object, index)->FindField(field)) {
            error = place + ": " + Quote(cls) + " has no field " + Quote(field);
            return false;
        }
    } else if (!mainClass.empty()) {
        // index cannot be -1 here, because MakeObject has refused an object without a mainClass
        // component. An undotted name is looked up in that one component and does not fall through
        // to the others.
        index = FindComponent(object, mainClass);
        if (!ComponentInfo(object, index)->FindField(field)) {
            error = place + ": " + Quote(mainClass) + " has no field " + Quote(field);
            return false;
        }
    } else {
        // With no class given, the first component that has the field takes the value, so
        // component order decides when two share a field name. The dotted form reaches the other
        // one.
        size_t count = object.contains("components") ? object["components"].size() : 0;
        for (size_t i = 0; i < count && index < 0; ++i)
            if (ComponentInfo(object, static_cast<int>(i))->FindField(field)) index = static_cast<int>(i);
        if (index < 0) {
            error = place + ": no component of the object has a field " + Quote(field);
            return false;
        }
    }
    const ClassInfo* info = ComponentInfo(object, index);
    const FieldInfo* f = info->FindField(field);
    std::string fieldPlace = place + ": field " + Quote(field) + " of " + Quote(info->name);
    Json value;
    std::string why;
    if (p.type == "object") {
        // Only reference fields take an object, and they are the fields that take null.
        if (!f->check(Json(nullptr), why)) {
            error = fieldPlace + " does not take an object";
            return false;
        }
        // Id 0 means no object and becomes null at once. Any other id has to wait, as its object
        // does not exist before Build: actor.refs tells Build where to assign it, and ctx.refs
        // lets CheckRefs test that the id exists. info->name is the component's own class, even
        // when the property named a base class, and Build compares it exactly.
        int target = p.value.get<int>();
        if (target != 0) {
            actor.refs.push_back({info->name, field, target});
            ctx.refs.push_back({place, target});
            return true;
        }
        value = nullptr;
    } else {
        if (!TiledJson::ToFieldValue(p, value, why)) {
            error = place + ": " + why;
            return false;
        }
        // Checking against the field now means that a bad value is reported with the object's
        // place in the map, before anything is built.
        if (!f->check(value, why)) {
            error = fieldPlace + " " + why + " (given " + p.type + " " + Shortened(p.value.dump()) + ")";
            return false;
        }
    }
    Json& comp = object["components"][static_cast<size_t>(index)];
    if (!comp.contains("fields")) comp["fields"] = Json::object();
    // Replaces an entry already there, so a value set in Tiled wins over one in the prepared
    // object.
    comp["fields"][field] = value;
    return true;
}

// Tiled keeps file values relative to the file that holds them; prefabs are named from the assets folder.
bool PrefabFromFile(const TiledProperty& p, std::string& prefab) {
    namespace fs = std::filesystem;
    fs::path file = (fs::path(p.fileDir) / p.value.get<std::string>()).lexically_normal();
    fs::path rel = file.lexically_relative(fs::path(SceneLoader::AssetsDir()).lexically_normal());
    if (rel.empty() || *rel.begin() == "..") return false;
    prefab = rel.generic_string();
    return true;
}

// Turns a point about an origin by Tiled's clockwise degrees (y down).
Vector2 Turn(Vector2 origin, Vector2 local, float degrees) {
    // With y pointing down, the usual rotation formula turns clockwise on screen: the offset (8,
    // -8), up and to the right, becomes (8, 8) at 90 degrees, down and to the right.
    float rad = degrees * DEG2RAD;
    float c = std::cos(rad), s = std::sin(rad);
    return {origin.x + local.x * c - local.y * s, origin.y + local.x * s + local.y * c};
}

// Removes the "prefab" property from props and gives the prefab's path from the assets folder.
bool TakePrefab(std::vector<TiledProperty>& props, const std::string& where, std::string& prefab, std::string& error) {
    const TiledProperty* p = TiledJson::Find(props, "prefab");
    // Having none is no failure: prefab stays as it was, and MakeObject then asks for a class.
    if (!p) return true;
    if (p->type != "string" && p->type != "file") {
        error = where + ": property 'prefab' expects a string (a prefab file), not " + p->type;
        return false;
    }
    prefab = p->value.get<std::string>();
    // A string value is taken as a path from the assets folder already; a file value has to be
    // converted from its own folder. An empty value counts as no prefab.
    if (p->type == "file" && !prefab.empty() && !PrefabFromFile(*p, prefab)) {
        error = where + ": prefab " + Quote(p->value.get<std::string>()) + " lies outside the assets folder";
        return false;
    }
    // Left in the list, the name would reach ApplyProperty and be sought as a component field. p
    // points into props and must not be used after this line.
    props.erase(std::remove_if(props.begin(), props.end(), [](const TiledProperty& q) { return q.name == "prefab"; }),
                props.end());
    return true;
}

// Stands the prepared actor where the Tiled object is: origin is the object's (x, y), toCenter
// the offset from there to the point the actor stands on, before the object's rotation.
void Place(Json& obj, Vector2 origin, Vector2 toCenter, double rotation, int flips) {
    Vector2 at = Turn(origin, toCenter, static_cast<float>(rotation));
    Json& transform = obj["transform"];
    if (!transform.is_object()) transform = Json::object();
    float z = 0;
    // The prepared object's depth is kept, as a Tiled object has just x and y.
    if (transform.contains("position") && transform["position"].size() > 2) z = transform["position"][2].get<float>();
    // y is turned over at the map's top edge: 40 in Tiled becomes 176 - 40 = 136.
    transform["position"] = {at.x, TiledMap::MAP_TOP_Y - at.y, z};
    // Tiled's angles run clockwise and the flipped y axis reverses their sense, hence the minus: a
    // prefab rotation of 30 on an object turned by 90 gives -60.
    if (rotation != 0) transform["rotation"] = transform.value("rotation", 0.0) - rotation;
    if (flips & (TileLayer::TILE_FLIP_X | TileLayer::TILE_FLIP_Y)) {
        // The sign is reversed rather than set, so a prefab already mirrored with an x scale of -1
        // comes out as 1. A scale of two numbers gets a z of 1.
        Json scale = transform.contains("scale") ? transform["scale"] : Json::array({1, 1, 1});
        if (scale.size() < 3) scale.push_back(1);
        if (flips & TileLayer::TILE_FLIP_X) scale[0] = -scale[0].get<float>();
        if (flips & TileLayer::TILE_FLIP_Y) scale[1] = -scale[1].get<float>();
        transform["scale"] = scale;
    }
}

// A tile object lends its tile's class and properties (the object's own win) and gives its flips.
bool LendTile(const Json& gidValue, const Context& ctx, const std::string& where, std::string& type,
              std::vector<TiledProperty>& props, int& flips, std::string& error) {
    uint32_t raw = 0;
    if (!ReadGid(gidValue, raw)) {
        error = where + ": 'gid' expects a tile id";
        return false;
    }
    int gid = static_cast<int>(raw & ~GID_FLAG_BITS);
    flips = FlipBits(raw);
    int localId = 0;
    const TiledTileset* ts = TileLayer::FindTileset(ctx.map->tilesets, gid, &localId);
    if (!ts) {
        error = where + ": unknown tile id " + std::to_string(gid);
        return false;
    }
    // When there is no tile data for this id, the object's own class and properties stay as they
    // are.
    if (const TiledTile* tile = ts->Tile(localId)) {
        if (type.empty()) type = tile->type;
        // The tile's list is the base and the object's goes over it. Every property carries its
        // own fileDir, so a file value from the tileset is still resolved from the tileset's
        // folder after merging.
        std::vector<TiledProperty> merged = tile->properties;
        TiledJson::MergeProperties(merged, props);
        props = std::move(merged);
    }
    return true;
}

// The actor as a prepared scene-file object: its prefab expanded, or a plain object of its class.
bool MakeObject(const std::string& prefab, const std::string& type, const std::string& name, const std::string& where,
                Json& out, std::string& error) {
    // A prefab comes before a class. With both given, the prefab is expanded, and the class says
    // which of its components receives the undotted properties.
    Json object;
    if (!prefab.empty()) {
        // Prefab paths count from the assets folder, so one that starts at the root or holds .. is
        // refused, just like one that names no regular file.
        if (prefab.find("..") != std::string::npos || prefab[0] == '/' ||
            !std::filesystem::is_regular_file(SceneLoader::AssetPath(prefab))) {
            error = where + ": unknown prefab " + Quote(prefab);
            return false;
        }
        object = {{"prefab", prefab}};
    } else if (!type.empty()) {
        // A plain object gets a single component and, if Tiled gives it no name, is called after
        // its class.
        object = {{"name", name.empty() ? type : name}, {"components", Json::array({{{"type", type}}})}};
    } else {
        error = where + ": names no prefab (property 'prefab') and no class (Tiled's class field)";
        return false;
    }
    if (!type.empty()) {
        // Tested ahead of SceneLoader::Prepare, so the message can name the class together with
        // the map object.
        const ClassInfo* info = ComponentRegistry::Find(type);
        if (!info) {
            error = where + ": unknown class " + Quote(type);
            return false;
        }
        if (!info->create) {
            error = where + ": class " + Quote(type) + " cannot be created (abstract)";
            return false;
        }
    }
    // The scene loader works on a list, so the object goes in as a list of one and is taken out
    // again at index 0.
    Json list = Json::array({object});
    if (!SceneLoader::Prepare(list, where, error)) {
        // Drop the list index the scene loader adds; the object is already named.
        std::string prefix =
            where + ": objects[0]" + (object.contains("name") ? " " + Quote(object["name"].get<std::string>()) : "");
        if (error.rfind(prefix, 0) == 0) error = where + error.substr(prefix.size());
        return false;
    }
    out = std::move(list[0]);
    // One of the prefab's components must be of the given class or derive from it. ApplyProperty
    // relies on this when it uses the index without a test.
    if (!type.empty() && FindComponent(out, type) < 0) {
        error = where + ": prefab " + Quote(prefab) + " has no " + Quote(type) + " component";
        return false;
    }
    if (!name.empty()) out["name"] = name;
    return true;
}

// The order of the steps matters. A tile object first takes over its tile's class and properties,
// because the tile may be what names the prefab; the prefab is then taken out of the merged list,
// and the object is made and placed. Properties come last, because they are checked against the
// components that the object turned out to have.
bool PrepareObject(const Json& o, Layer& layer, Context& ctx, const std::string& layerWhere, std::string& error) {
    Actor actor;
    if (!o.is_object() || !TiledJson::Int(o, "id", actor.tiledId, error, true)) {
        error = layerWhere + ": an object needs an 'id'";
        return false;
    }
    std::string name, type;
    // The result is not tested at once, because the message needs where, which is put together
    // from the name and the id. A name of the wrong type shows up in error just below.
    TiledJson::String(o, "name", name, error);
    std::string where = layerWhere + " object " + (name.empty() ? "" : Quote(name) + " ") + "(id " +
                        std::to_string(actor.tiledId) + ")";
    if (!error.empty()) {
        error = where + ": " + error;
        return false;
    }
    // Ids must be unique across all layers, since references and the lookup in Build find an
    // object by its id alone.
    if (!ctx.objectIds.insert(actor.tiledId).second) {
        error = where + ": object id " + std::to_string(actor.tiledId) + " is used twice";
        return false;
    }
    if (o.contains("template")) {
        error = where + ": object templates are not supported; detach the template in Tiled";
        return false;
    }
    double x = 0, y = 0, w = 0, h = 0, rot = 0;
    bool point = false, visible = true;
    std::vector<TiledProperty> props;
    // Absent keys keep the defaults above, so an object with just an id is visible, at (0, 0) and
    // without size. 'class' is read when 'type' is absent or empty.
    if (!TiledJson::String(o, "type", type, error) || (type.empty() && !TiledJson::String(o, "class", type, error)) ||
        !TiledJson::Number(o, "x", x, error) || !TiledJson::Number(o, "y", y, error) ||
        !TiledJson::Number(o, "width", w, error) || !TiledJson::Number(o, "height", h, error) ||
        !TiledJson::Number(o, "rotation", rot, error) || !TiledJson::Bool(o, "point", point, error) ||
        !TiledJson::Bool(o, "visible", visible, error) || !TiledJson::Properties(o, props, error, ctx.mapDir)) {
        error = where + ": " + error;
        return false;
    }
    int flips = 0;
    bool isTile = o.contains("gid");
    if (isTile && !LendTile(o["gid"], ctx, where, type, props, flips, error)) return false;
    std::string prefab;
    if (!TakePrefab(props, where, prefab, error)) return false;
    if (!MakeObject(prefab, type, name, where, actor.object, error)) return false;
    Json& obj = actor.object;

    // Where the actor stands: see the header for the convention.
    Vector2 toCenter;
    // A tile object's (x, y) is its bottom left corner, a rectangle's its top left, hence the
    // opposite signs of h / 2. At (32, 48) with a size of 16 x 16, the tile object stands at (40,
    // 40) in Tiled, which is (40, 136) in the map object's space; the rectangle stands at (40,
    // 56), which is (40, 120).
    if (isTile)
        toCenter = {static_cast<float>(w / 2), static_cast<float>(-h / 2)};
    else if (!point && !o.contains("polygon") && !o.contains("polyline"))
        toCenter = {static_cast<float>(w / 2), static_cast<float>(h / 2)};
    Place(obj, {static_cast<float>(x), static_cast<float>(y)}, toCenter, rot, flips);
    // A visible object leaves 'active' alone, so a prefab that is inactive by itself stays
    // inactive.
    if (!visible) obj["active"] = false;

    for (const TiledProperty& p : props)
        if (!ApplyProperty(p, type, actor, ctx, where, error)) return false;
    layer.actors.push_back(std::move(actor));
    return true;
}

// Declared ahead because groups make PrepareLayer and PrepareLayers call each other.
bool PrepareLayers(const Json& list, std::vector<Layer>& out, Context& ctx, float opacity, bool visible,
                   std::string& error);

bool PrepareLayer(const Json& j, Layer& layer, Context& ctx, float parentOpacity, bool parentVisible,
                  std::string& error) {
    std::string type;
    if (!j.is_object() || !TiledJson::String(j, "name", layer.name, error) ||
        !TiledJson::String(j, "type", type, error, true)) {
        error = ctx.mapPath + ": a layer needs a name and a type" + (error.empty() ? "" : " (" + error + ")");
        return false;
    }
    std::string where = ctx.mapPath + ": layer " + Quote(layer.name);
    // The default tag, set before LayerProperties so that a 'tag' property can replace it. A tile
    // layer that is simply named Sand therefore gets colliders without any property.
    layer.tag = layer.name;
    double offx = 0, offy = 0, opacity = 1;
    bool visible = true;
    if (!TiledJson::Number(j, "offsetx", offx, error) || !TiledJson::Number(j, "offsety", offy, error) ||
        !TiledJson::Number(j, "opacity", opacity, error) || !TiledJson::Bool(j, "visible", visible, error)) {
        error = where + ": " + error;
        return false;
    }
    // Tiled's y points down, so an offsety of 32 becomes a local y of -32. A group's offset is not
    // added, because its layers become children of its object and move with it. Opacity and
    // visibility are not part of the transform and are combined here: 0.5 inside a group of 0.5
    // gives 0.25.
    layer.offset = {static_cast<float>(offx), static_cast<float>(-offy)};
    layer.opacity = parentOpacity * static_cast<float>(opacity);
    layer.visible = parentVisible && visible;
    if (!LayerProperties(j, layer, where, error)) return false;
    if (type == "tilelayer") {
        layer.kind = Layer::Kind::Tiles;
        return PrepareTileLayer(j, layer, ctx, where, error);
    }
    if (type == "objectgroup") {
        layer.kind = Layer::Kind::Objects;
        if (j.contains("objects") && !j["objects"].is_array()) {
            error = where + ": 'objects' expects a list";
            return false;
        }
        for (const Json& o : j.value("objects", Json::array()))
            if (!PrepareObject(o, layer, ctx, where, error)) return false;
        return true;
    }
    if (type == "group") {
        layer.kind = Layer::Kind::Group;
        // Hands down the group's combined opacity and visibility, not its own plain values, so
        // that nested groups add up over all levels.
        return PrepareLayers(j.value("layers", Json::array()), layer.children, ctx, layer.opacity, layer.visible,
                             error);
    }
    // Accepted without reading the image, so a map that has one still loads. BuildLayer makes an
    // object with no components of its own for it.
    if (type == "imagelayer") {
        layer.kind = Layer::Kind::Image;
        return true;
    }
    error = where + ": unknown layer type " + Quote(type);
    return false;
}

bool PrepareLayers(const Json& list, std::vector<Layer>& out, Context& ctx, float opacity, bool visible,
                   std::string& error) {
    if (!list.is_array()) {
        error = ctx.mapPath + ": 'layers' expects a list";
        return false;
    }
    for (const Json& j : list) {
        Layer layer;
        if (!PrepareLayer(j, layer, ctx, opacity, visible, error)) return false;
        out.push_back(std::move(layer));
    }
    return true;
}

// Runs after all layers are read, since a reference may point at an object further down the file
// or on another layer.
bool CheckRefs(const Context& ctx, std::string& error) {
    for (const auto& [place, target] : ctx.refs)
        if (!ctx.objectIds.count(target)) {
            error = place + " points at object " + std::to_string(target) + ", which the map does not have";
            return false;
        }
    return true;
}

bool PrepareMap(const Json& doc, Context& ctx, std::string& error) {
    PreparedTiledMap& map = *ctx.map;
    const std::string& where = ctx.mapPath;
    if (!doc.is_object()) {
        error = where + ": a Tiled map is a JSON object";
        return false;
    }
    std::string type, orientation = "orthogonal";
    bool infinite = false;
    // The map's size and tile size must be present. 'type', 'orientation' and 'infinite' may be
    // absent, which passes as an orthogonal map of fixed size.
    if (!TiledJson::String(doc, "type", type, error) || !TiledJson::String(doc, "orientation", orientation, error) ||
        !TiledJson::Bool(doc, "infinite", infinite, error) || !TiledJson::Int(doc, "width", map.width, error, true) ||
        !TiledJson::Int(doc, "height", map.height, error, true) ||
        !TiledJson::Int(doc, "tilewidth", map.tileWidth, error, true) ||
        !TiledJson::Int(doc, "tileheight", map.tileHeight, error, true)) {
        error = where + ": " + error;
        return false;
    }
    if (!type.empty() && type != "map") {
        error = where + ": not a Tiled map (type " + Quote(type) + ")";
        return false;
    }
    if (orientation != "orthogonal") {
        error = where + ": " + orientation + " maps are not supported; the map must be orthogonal";
        return false;
    }
    if (infinite) {
        error = where + ": infinite maps are not supported; switch 'Infinite' off in the map's properties";
        return false;
    }
    if (map.tileWidth != TiledMap::MAP_TILE_SIZE || map.tileHeight != TiledMap::MAP_TILE_SIZE) {
        error = where + ": tiles are " + std::to_string(map.tileWidth) + " x " + std::to_string(map.tileHeight) +
                ", the game's grid is 16 x 16";
        return false;
    }
    // The product is taken in 64 bits: 65536 x 65536 would overflow an int and might slip under
    // the limit. Later code divides by the width and relies on it being above zero.
    if (map.width <= 0 || map.height <= 0 || static_cast<long long>(map.width) * map.height > MAX_MAP_CELLS) {
        error = where + ": a map of " + std::to_string(map.width) + " x " + std::to_string(map.height) +
                " tiles is out of range";
        return false;
    }
    if (doc.contains("tilesets")) {
        if (!doc["tilesets"].is_array()) {
            error = where + ": 'tilesets' expects a list";
            return false;
        }
        size_t i = 0;
        for (const Json& entry : doc["tilesets"]) {
            std::shared_ptr<TiledTileset> ts;
            if (!ReadTileset(entry, ctx, i++, ts, error)) return false;
            // An equal firstgid is refused too, so no two tilesets claim the same first id.
            if (!map.tilesets.empty() && ts->firstGid <= map.tilesets.back()->firstGid) {
                error = where + ": tilesets must be listed by ascending 'firstgid'";
                return false;
            }
            map.tilesets.push_back(ts);
        }
    }
    // The outermost layers have no parent, so they start from full opacity and visible.
    if (!PrepareLayers(doc.value("layers", Json::array()), map.layers, ctx, 1, true, error)) return false;
    return CheckRefs(ctx, error);
}

// Points reference fields at the placed objects they name.
class PlacedObjects : public RefResolver {
public:
    // Maps a Tiled object id to the game object built for it.
    std::map<int, GameObject*> byId;
    // Build sets this right before it applies a reference. Defer assigns it on the spot and
    // ignores the name it is given, which works because the references are applied after the
    // actors are built.
    GameObject* target = nullptr;
    void Defer(Component&, const std::string&, std::function<void(GameObject*)> assign) override { assign(target); }
};

struct BuildState {
    TiledMap* map = nullptr;
    PlacedObjects placed;
    // The Actor pointers lead into the PreparedTiledMap, which must stay alive and unchanged until
    // Build has set the references.
    std::vector<std::pair<GameObject*, const Actor*>> withRefs;
};

// Creates the layer's object under parent and a group's layers under that object, so the objects
// nest as the layers do in Tiled. The prepared data is copied from and not changed, so one
// prepared map can be built more than once.
void BuildLayer(const Layer& layer, Transform* parent, BuildState& state) {
    World& world = World::Current();
    GameObject* go = world.CreateObject(layer.name, parent);
    go->tag = layer.tag;
    go->transform()->SetLocalPosition({layer.offset.x, layer.offset.y, 0});
    // Entered before the switch descends into children, which puts a group ahead of its layers in
    // the list.
    state.map->layers.push_back(go);
    switch (layer.kind) {
        case Layer::Kind::Tiles: {
            auto* tiles = go->AddComponent<TileLayer>();
            tiles->width = layer.width;
            tiles->height = layer.height;
            tiles->tileWidth = state.map->tileWidth;
            tiles->tileHeight = state.map->tileHeight;
            tiles->tiles = layer.tiles;
            tiles->flips = layer.flips;
            tiles->tilesets = layer.tilesets;
            tiles->opacity = layer.opacity;
            tiles->color = layer.color;
            tiles->sortingLayerName = layer.sortingLayerName;
            tiles->sortingOrder = layer.sortingOrder;
            tiles->visible = layer.visible;
            if (layer.collision) {
                // The terrain layer number applies to a whole object, so the colliders get a child
                // of their own and the tile object's layer is left alone.
                GameObject* holder = world.CreateObject("Colliders", go->transform());
                holder->layer = TiledMap::MAP_TERRAIN_LAYER;
                TiledColliders::AddTo(holder, layer.colliders);
            }
            break;
        }
        case Layer::Kind::Objects:
            state.map->objectLayers.push_back(go);
            for (const Actor& actor : layer.actors) {
                // Actors are built one at a time, so the first root belongs to this actor and can
                // be filed under its Tiled id. An actor that yields no object gets no entry, and
                // references to it end up null.
                std::vector<GameObject*> roots = SceneLoader::Build(Json::array({actor.object}), go->transform());
                if (roots.empty()) continue;
                state.placed.byId[actor.tiledId] = roots[0];
                if (!actor.refs.empty()) state.withRefs.push_back({roots[0], &actor});
            }
            break;
        case Layer::Kind::Group:
            for (const Layer& child : layer.children) BuildLayer(child, go->transform(), state);
            break;
        case Layer::Kind::Image:
            break;
    }
}

}  // namespace

// Decides which tile layers get colliders. The match is exact, capitals included: Sand collides,
// sand does not.
bool TiledMapLoader::IsCollisionTag(const std::string& tag) {
    return tag == "Foreground" || tag == "Sand" || tag == "Hittable" || tag == "Damage" || tag == "Lava";
}

std::shared_ptr<const PreparedTiledMap> TiledMapLoader::PrepareDocument(const Json& doc, const std::string& mapPath,
                                                                        std::string& error,
                                                                        const TiledLoadOptions& options) {
    // On failure the half-filled map goes away with this pointer, so the caller gets a complete
    // map or null.
    auto map = std::make_shared<PreparedTiledMap>();
    map->source = mapPath;
    Context ctx;
    ctx.mapPath = mapPath;
    // A path from the root is used as it is, and any other counts from the assets folder. This
    // gives the folder for relative files, while messages keep the caller's spelling.
    std::filesystem::path file = mapPath.empty() || mapPath[0] != '/' ? SceneLoader::AssetPath(mapPath) : mapPath;
    ctx.mapDir = file.parent_path().string();
    ctx.options = options;
    ctx.map = map.get();
    // The helpers take a non-empty error as a failure, so text left over from an earlier call
    // would make a good map fail.
    error.clear();
    try {
        if (!PrepareMap(doc, ctx, error)) return nullptr;
    } catch (const std::exception& e) {
        // Every access is checked first; this only keeps a missed case from ending the game.
        error = mapPath + ": malformed map (" + Shortened(e.what()) + ")";
        return nullptr;
    }
    return map;
}

std::shared_ptr<const PreparedTiledMap> TiledMapLoader::Prepare(const std::string& mapPath, std::string& error,
                                                                const TiledLoadOptions& options) {
    std::string file = !mapPath.empty() && mapPath[0] == '/' ? mapPath : SceneLoader::AssetPath(mapPath);
    Json doc;
    std::string why;
    if (!SceneLoader::ReadJson(file, doc, why)) {
        // Name the map as the caller did, keeping the line and column.
        error = why.rfind(file, 0) == 0 ? mapPath + why.substr(file.size()) : why;
        return nullptr;
    }
    return PrepareDocument(doc, mapPath, error, options);
}

// Expects data from a preparation that succeeded, as its checks are not repeated here. A given
// mapObject is reused, along with its TiledMap component if it has one. References are set in a
// second pass, when the actors of all layers exist, so two actors can point at each other.
GameObject* TiledMapLoader::Build(const PreparedTiledMap& prepared, GameObject* mapObject) {
    World& world = World::Current();
    if (!mapObject) mapObject = world.CreateObject("Map", nullptr);
    BuildState state;
    state.map = mapObject->GetComponent<TiledMap>();
    if (!state.map) state.map = mapObject->AddComponent<TiledMap>();
    TiledMap& map = *state.map;
    map.width = prepared.width;
    map.height = prepared.height;
    map.tileWidth = prepared.tileWidth;
    map.tileHeight = prepared.tileHeight;
    map.source = prepared.source;
    map.tilesets = prepared.tilesets;
    map.layers.clear();
    map.objectLayers.clear();
    for (const Layer& layer : prepared.layers) BuildLayer(layer, mapObject->transform(), state);
    for (auto& [go, actor] : state.withRefs) {
        for (const auto& ref : actor->refs) {
            for (auto& c : go->Components()) {
                const ClassInfo* info = c->classInfo();
                // ApplyProperty stored the component's own class name, so an exact comparison
                // finds it. The first component of that class takes the reference and ends the
                // search.
                if (!info || info->name != ref.component) continue;
                if (const FieldInfo* f = info->FindField(ref.field)) {
                    // Must be set before apply, because the resolver hands out target and does not
                    // look anything up from the text. An id with no built object gives null here.
                    state.placed.target = state.placed.byId[ref.target];
                    f->apply(*c, Json("#" + std::to_string(ref.target)), state.placed);
                }
                break;
            }
        }
    }
    return mapObject;
}

GameObject* TiledMapLoader::Load(const std::string& mapPath, GameObject* mapObject, std::string* error,
                                 const TiledLoadOptions& options) {
    std::string err;
    // Preparing comes before Build, so a faulty map returns below with no layer objects created.
    // The error is logged even when the caller passes no string for it.
    auto prepared = Prepare(mapPath, err, options);
    if (!prepared) {
        Log::Error(err);
        if (error) *error = err;
        return nullptr;
    }
    World& w = World::Current();
    // If building is already under way, whoever began it is left to finish it. Otherwise this
    // method opens the building mode and closes it again around Build.
    bool wasBuilding = w.Building();
    if (!wasBuilding) w.BeginBuilding();
    uint64_t first = w.NextSequence();
    GameObject* map = Build(*prepared, mapObject);
    if (!wasBuilding) {
        std::vector<GameObject*> created;
        // Picks out the new objects by their sequence number, so that objects which stood in the
        // world before this load, a given mapObject included, are not passed to FinishBuilding.
        for (GameObject* go : w.Objects())
            if (go->sequence() > first) created.push_back(go);
        w.FinishBuilding(created);
    }
    return map;
}

}  // namespace eng
