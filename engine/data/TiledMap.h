#pragma once
// The map component on the scene's "Map" object: the size of a loaded Tiled map and its layers.
//
// World coordinates, relative to the "Map" object: x = Tiled's pixel x, y = MAP_TOP_Y - Tiled's
// pixel y. So tile (c, r) has its centre at (16c + 8, 168 - 16r) and a map of H rows spans
// y from 176 - 16H to 176.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/TiledTileset.h"

namespace eng {

class GameObject;
template <class T>
class ClassBuilder;

class TiledMap : public Component {
public:
    static constexpr float MAP_TOP_Y = 176;      // world y of the top edge of row 0
    static constexpr int MAP_TILE_SIZE = 16;     // the only grid size the game's terrain uses
    static constexpr int MAP_TERRAIN_LAYER = 8;  // "TestCollision": where terrain colliders go

    int width = 0, height = 0;  // in tiles
    int tileWidth = MAP_TILE_SIZE, tileHeight = MAP_TILE_SIZE;
    std::string source;  // the map file, as the scene names it
    // Every layer object in file order (a group before its layers), and the object layers alone.
    std::vector<Ref<GameObject>> layers;
    std::vector<Ref<GameObject>> objectLayers;
    std::vector<std::shared_ptr<const TiledTileset>> tilesets;

    // The first layer object of that name, groups included; null when there is none.
    GameObject* FindLayer(const std::string& name) const;
    std::vector<GameObject*> ObjectLayers() const;
    // Switches every object layer (and so every placed actor) off or on.
    void SetObjectLayersActive(bool active);
    // Centre of a tile in the map object's space.
    Vector2 TileCenter(int column, int row) const;

    void CopyFrom(const Component& other) override;
    static void Describe(ClassBuilder<TiledMap>& r);
};

}  // namespace eng
