/*
 * Start() converts the marker's world position to tile coordinates and writes one solid tile
 * there; nothing runs per frame.
 */
#include "game/enemies/EnemyWall.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(EnemyWall, eng::Behaviour) {}

void EnemyWall::Start() {
    if (eng::GameObject* go = eng::GameObject::Find("MapContainer")) mapC = go->GetComponent<MapContainer>();
    const eng::Vector3 p = transform()->position();
    tilePosX = MapContainer::XtoTilePos(p.x);
    tilePosY = MapContainer::YtoTilePos(p.y);
    // The coordinates are already filled in here; without a container only the grid write is
    // skipped.
    if (!mapC) {
        eng::Log::Warning("EnemyWall " + gameObject()->name + ": no MapContainer");
        return;
    }
    mapC->SetTile(tilePosX, tilePosY, MapContainer::SOLID);
}
