/*
 * Keeps what the map loader found out about a map and answers lookups on it. The layer lists hold
 * Refs, so a layer object that no longer resolves is passed over.
 */
#include "engine/data/TiledMap.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace eng {

GLANCE_COMPONENT(TiledMap, Component) { TiledMap::Describe(r); }

void TiledMap::Describe(ClassBuilder<TiledMap>& r) {
    r.Field("width", &TiledMap::width)
        .Field("height", &TiledMap::height)
        .Field("tileWidth", &TiledMap::tileWidth)
        .Field("tileHeight", &TiledMap::tileHeight)
        .Field("source", &TiledMap::source)
        .Field("layers", &TiledMap::layers)
        .Field("objectLayers", &TiledMap::objectLayers);
}

GameObject* TiledMap::FindLayer(const std::string& name) const {
    for (const Ref<GameObject>& l : layers)
        if (GameObject* go = l.Get(); go && go->name == name) return go;
    return nullptr;
}

std::vector<GameObject*> TiledMap::ObjectLayers() const {
    std::vector<GameObject*> out;
    for (const Ref<GameObject>& l : objectLayers)
        if (GameObject* go = l.Get()) out.push_back(go);
    return out;
}

void TiledMap::SetObjectLayersActive(bool active) {
    for (GameObject* go : ObjectLayers()) go->SetActive(active);
}

Vector2 TiledMap::TileCenter(int column, int row) const {
    return {tileWidth * (column + 0.5f), MAP_TOP_Y - tileHeight * (row + 0.5f)};
}

void TiledMap::CopyFrom(const Component& other) {
    Component::CopyFrom(other);
    // tilesets is not among the fields that Describe lists, so it is copied here by hand; both
    // maps then share the same tileset data. other must be a TiledMap, as the cast does not check
    // it.
    tilesets = static_cast<const TiledMap&>(other).tilesets;
}

}  // namespace eng
