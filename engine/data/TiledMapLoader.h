#pragma once
// Tiled maps (.tmj, Tiled's JSON format) into the scene, under the "Map" object:
//
//   Map                        TiledMap: size in tiles, every layer
//     Background               a tile layer: TileLayer, tagged by its "tag" property (default: its name)
//     Foreground               a collision layer (tag Foreground, Sand, Hittable, Damage or Lava) ...
//       Colliders              ... holds its terrain colliders on layer 8, so they find the tag on their parent
//     Actors                   an object layer: one actor per Tiled object, switchable as a whole
//       Gem                    from the object's "prefab" property or its class (Tiled's class/type field)
//     Group                    group layers nest the same way
//
// Tiled pixels (x right, y down from the map's top-left) become x, TiledMap::MAP_TOP_Y - y.
// Actors stand at: point objects' point; tile objects' and rectangles' (and ellipses') centre;
// polygons' and polylines' origin. Tiled's clockwise rotation becomes the negative z rotation,
// a tile object's flips become negative scales. A hidden object is created inactive; a hidden
// layer stays active (its TileLayer says it is not drawn), since the game switches layers itself.
//
// An object's "prefab" property names its prefab: a string from the assets folder
// ("prefabs/Gem.json"), or a file property, which Tiled keeps relative to the map (or tileset).
// Without one, the object's class (Tiled's class/type field) names a registered component class
// and the actor is a plain object with that component. Actors keep their Tiled name; an unnamed
// one takes its prefab's name, or its class name.
//
// Custom properties of an object set component fields: "Class.field" sets a field of the
// object's component of that class (or a subclass); a bare "field" sets it on the class the
// object's type names, else on the prefab's first component that has such a field. The tile of
// a tile object lends its class and properties, the object's own win. Property types follow the
// field: bool, int, float, string (and file), color, object (another object of the same map).
//
// Tile layer properties: "tag" (string), "color" (color; else Tiled's tint colour, else white),
// "sortingLayer" (string), "sortingOrder" (int).
//
// Everything is checked while preparing, so a bad map never touches the running scene; errors
// are one line naming the map file and the layer, tile or object.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/data/TiledColliders.h"
#include "engine/data/TiledTileset.h"

namespace eng {

class GameObject;

struct TiledLoadOptions {
    // Join touching full-tile boxes of a collision layer into larger boxes.
    bool mergeBoxes = true;
};

// A map read and checked, ready to build as often as needed.
struct PreparedTiledMap {
    // An object property pointing at another placed object, set once both exist.
    struct ObjectRef {
        std::string component;
        std::string field;
        int target = 0;  // Tiled object id
    };
    struct Actor {
        int tiledId = 0;
        nlohmann::json object;  // prepared scene-file object
        std::vector<ObjectRef> refs;
    };
    struct Layer {
        enum class Kind { Tiles, Objects, Group, Image };
        Kind kind = Kind::Tiles;
        std::string name, tag;
        Vector2 offset;
        // Tiles
        int width = 0, height = 0;
        std::vector<int> tiles, flips;
        std::vector<std::shared_ptr<const TiledTileset>> tilesets;
        float opacity = 1;
        Color color = Color::white();
        std::string sortingLayerName = "Default";
        int sortingOrder = 0;
        bool visible = true;
        bool collision = false;
        std::vector<TiledColliders::Shape> colliders;
        // Objects
        std::vector<Actor> actors;
        // Group
        std::vector<Layer> children;
    };

    std::string source;
    int width = 0, height = 0, tileWidth = 16, tileHeight = 16;
    std::vector<std::shared_ptr<const TiledTileset>> tilesets;
    std::vector<Layer> layers;
};

class TiledMapLoader {
public:
    // Reads and checks a map file (relative to the assets folder, or absolute). Null with the error.
    static std::shared_ptr<const PreparedTiledMap> Prepare(const std::string& mapPath, std::string& error,
                                                           const TiledLoadOptions& options = {});
    // The same for a map document already in memory; mapPath names it and places its tilesets.
    static std::shared_ptr<const PreparedTiledMap> PrepareDocument(const nlohmann::json& doc,
                                                                   const std::string& mapPath, std::string& error,
                                                                   const TiledLoadOptions& options = {});

    // Creates the layers and actors under map (a new root "Map" when null) and gives it its
    // TiledMap. Call while the world is building (a scene build); Load does the rest itself.
    static GameObject* Build(const PreparedTiledMap& map, GameObject* mapObject);

    // Prepares and builds at once, running the new objects' callbacks. Null (logged) on error.
    static GameObject* Load(const std::string& mapPath, GameObject* mapObject = nullptr, std::string* error = nullptr,
                            const TiledLoadOptions& options = {});

    // True for the tags whose tile layers collide.
    static bool IsCollisionTag(const std::string& tag);
};

}  // namespace eng
