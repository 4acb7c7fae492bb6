#include "game/world/MapContainer.h"

#include <cmath>
#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TiledMap.h"
#include "engine/physics/Physics2D.h"

GLANCE_COMPONENT(MapContainer, eng::Behaviour) {}

namespace {

// Truncates toward zero. A far-off position is clamped into int range first, so it still lands
// outside the grid; NaN lies on no tile at all and is sent far outside.
int Truncate(float v) {
    if (std::isnan(v)) return std::numeric_limits<int>::min();
    return eng::Mathf::SafeTruncate(v);
}

bool Blocks(int code, bool slopesSolid, bool damageSolid) {
    if (code == MapContainer::EMPTY) return false;
    if (code == MapContainer::DAMAGE) return damageSolid;
    if (code >= MapContainer::SLOPE_UL && code <= MapContainer::SLOPE_DR) return slopesSolid;
    return true;
}

}  // namespace

void MapContainer::Awake() {
    mapObject = eng::GameObject::Find("Map");
    mapScript = mapObject ? mapObject->GetComponent<eng::TiledMap>() : nullptr;
    if (!mapScript) {
        // Every query still answers: with no cells, everything reads as solid.
        eng::Log::Error("MapContainer: the scene has no \"Map\" object with a Tiled map; the tile grid stays empty");
        map.clear();
        mapWidth = mapHeight = 0;
        CreateWaterfallOverlay();
        return;
    }
    mapWidth = std::max(0, mapScript->width);
    mapHeight = std::max(0, mapScript->height);
    map.assign(static_cast<size_t>(mapWidth), std::vector<int>(static_cast<size_t>(mapHeight), EMPTY));
    CreateWaterfallOverlay();

    // Placed objects carry colliders of their own; only the terrain may be sampled. The actors
    // must not notice the switch: turning them back on with callbacks would set them up here,
    // ahead of every object that runs before them.
    eng::World& world = eng::World::Current();
    const bool quiet = !world.Building();
    if (quiet) world.BeginBuilding();
    std::vector<eng::GameObject*> switched;
    for (eng::GameObject* layer : mapScript->ObjectLayers())
        if (layer->activeSelf()) {
            layer->SetActive(false);
            switched.push_back(layer);
        }
    ParseMap();
    for (eng::GameObject* layer : switched) {
        layer->SetActive(true);
        // What the quiet switch skipped for them: their colliders count again from the next query.
        for (eng::Collider2D* c : layer->GetComponentsInChildren<eng::Collider2D>(true)) c->FieldsChanged();
    }
    if (quiet) world.FinishBuilding({});
}

void MapContainer::ParseMap() {
    for (int c = 0; c < static_cast<int>(map.size()); ++c) {
        for (int r = 0; r < static_cast<int>(map[static_cast<size_t>(c)].size()); ++r) {
            eng::Vector2 pos{static_cast<float>(MAP_TILE * c + 8), MAP_TOP - 8 - static_cast<float>(MAP_TILE * r)};
            eng::Collider2D* selected = eng::Physics2D::OverlapPoint(pos, MAP_TERRAIN_MASK);
            if (!selected) {
                map[c][r] = EMPTY;
                continue;
            }
            eng::Transform* parent = selected->transform()->parent();
            if (!parent) continue;
            eng::GameObject* layer = parent->gameObject();
            // One hittable collider makes its whole layer hittable, for every later cell too.
            if (selected->gameObject()->CompareTag("Hittable")) layer->tag = "Hittable";
            const std::string& tag = layer->tag;
            if (tag == "Foreground" || tag == "Sand")
                map[c][r] = TestForSlope(pos.x, pos.y);
            else if (tag == "Hittable")
                map[c][r] = HITTABLE;
            else if (tag == "Damage" || tag == "Lava")
                map[c][r] = DAMAGE;
        }
    }
    mapParsed = true;
}

int MapContainer::TestForSlope(float xp, float yp) const {
    auto empty = [](float x, float y) { return eng::Physics2D::OverlapPoint({x, y}) == nullptr; };
    const bool l = empty(xp - 1, yp), u = empty(xp, yp + 1), r = empty(xp + 1, yp), d = empty(xp, yp - 1);
    int code = SOLID;
    if (l && u) code = SLOPE_DR;
    if (r && u) code = SLOPE_DL;
    if (l && d) code = SLOPE_UR;
    if (r && d) code = SLOPE_UL;
    return code;
}

bool MapContainer::InGrid(int column, int row) const {
    return column >= 0 && row >= 0 && column < static_cast<int>(map.size()) &&
           row < static_cast<int>(map[static_cast<size_t>(column)].size());
}

int MapContainer::TileAt(int column, int row) const {
    return InGrid(column, row) ? map[static_cast<size_t>(column)][static_cast<size_t>(row)] : SOLID;
}

void MapContainer::SetTile(int column, int row, int code) {
    if (InGrid(column, row)) map[static_cast<size_t>(column)][static_cast<size_t>(row)] = code;
}

int MapContainer::MapContents(float x, float y) const { return TileAt(XtoTilePos(x), YtoTilePos(y)); }

MapRay MapContainer::CastMapRay(float x, float y, int xDir, int yDir, bool treatSlopesAsSolid,
                                bool treatDamageAsSolid) const {
    // One axis, one unit step; anything else would never leave the origin.
    const int dx = xDir > 0 ? 1 : (xDir < 0 ? -1 : 0);
    const int dy = dx != 0 ? 0 : (yDir > 0 ? 1 : (yDir < 0 ? -1 : 0));
    if (dx == 0 && dy == 0) return MapRay(MapContents(x, y), 0);
    float counter = -8;
    float sx = x, sy = y;
    int code = EMPTY;
    // Outside the grid reads SOLID, so the walk ends at the border at the latest.
    do {
        sx += static_cast<float>(MAP_TILE * dx);
        sy += static_cast<float>(MAP_TILE * dy);
        code = MapContents(sx, sy);
        counter += MAP_TILE;
    } while (!Blocks(code, treatSlopesAsSolid, treatDamageAsSolid));
    // Below y -32 a truncated remainder turns negative and the ray measured up to 15 units short,
    // so nothing standing on a low floor was on the ground; the floored one holds at any height.
    const int inTile = ((eng::Mathf::FloorToInt(y + 32) % MAP_TILE) + MAP_TILE) % MAP_TILE;
    float distance = dx != 0 ? static_cast<float>(dx * (8 - Truncate(x) % MAP_TILE)) + counter
                             : static_cast<float>(dy * (8 - inTile)) + counter;
    return MapRay(code, distance);
}

int MapContainer::XtoTilePos(float x) { return Truncate(x) >> 4; }

int MapContainer::YtoTilePos(float y) { return Truncate(MAP_TOP - y) >> 4; }

eng::Vector3 MapContainer::CenterOfCurrentTile(eng::Vector3 position) {
    auto centre = [](float v) {
        int t = Truncate(v);
        return static_cast<float>(t - t % MAP_TILE + 8);
    };
    return {centre(position.x), centre(position.y), 0};
}

int MapContainer::XOffset(float x) { return Truncate(x) % MAP_TILE - 8; }

int MapContainer::YOffset(float y) { return Truncate(y + 32) % MAP_TILE - 8; }

void MapContainer::CreateWaterfallOverlay() {
    if (!waterfallOverlay.empty()) return;
    waterfallOverlay.assign(static_cast<size_t>(mapWidth), std::vector<bool>(static_cast<size_t>(mapHeight), false));
}

void MapContainer::SetWaterfallOverlay(eng::Vector3 position) {
    int c = XtoTilePos(position.x), r = YtoTilePos(position.y);
    if (c < 0 || r < 0 || c >= static_cast<int>(waterfallOverlay.size()) ||
        r >= static_cast<int>(waterfallOverlay[static_cast<size_t>(c)].size()))
        return;
    waterfallOverlay[static_cast<size_t>(c)][static_cast<size_t>(r)] = true;
}

bool MapContainer::InWaterfallOverlay(eng::Vector3 position) const {
    int c = XtoTilePos(position.x), r = YtoTilePos(position.y);
    if (c < 0 || r < 0 || c >= static_cast<int>(waterfallOverlay.size()) ||
        r >= static_cast<int>(waterfallOverlay[static_cast<size_t>(c)].size()))
        return false;
    return waterfallOverlay[static_cast<size_t>(c)][static_cast<size_t>(r)];
}
