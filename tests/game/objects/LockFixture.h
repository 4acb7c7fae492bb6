#pragma once
// The fixture level, playing, with the ball held still where a test puts it and level objects
// spawned from their prefabs (prefabs/objects/). Tiles are 16 units wide: column c is centred on
// 16c + 8; rows 5 to 7 (y 88 to 56) are open air across most of the map.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "../pickups/PickupFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"
#include "game/effects/NeutralImpactEffect.h"
#include "game/world/MapContainer.h"

class LockTest : public PickupTest {
protected:
    static constexpr float DOOR_Y = 72;  // row 6: the door holds rows 5, 6 and 7
    static constexpr int DOOR_ROW = 6;

    // An object prefab at pos; fields override its T's fields.
    template <class T>
    T* SpawnObject(const std::string& name, eng::Vector3 pos, nlohmann::json fields = nlohmann::json::object(),
                   bool active = true) {
        nlohmann::json object = {{"prefab", "prefabs/objects/" + name + ".json"},
                                 {"transform", {{"position", {pos.x, pos.y, pos.z}}}}};
        if (!active) object["active"] = false;
        if (!fields.empty())
            object["components"] = {{{"type", eng::ComponentRegistry::Find(typeid(T))->name}, {"fields", fields}}};
        nlohmann::json objects = nlohmann::json::array({object});
        std::string error;
        EXPECT_TRUE(eng::SceneLoader::Prepare(objects, "object test", error)) << error;
        auto made = eng::SceneLoader::Instantiate(objects, nullptr);
        EXPECT_EQ(made.size(), 1u);
        T* t = made.empty() ? nullptr : made[0]->GetComponent<T>();
        EXPECT_NE(t, nullptr) << name;
        return t;
    }

    MapContainer& mapC() { return *eng::GameObject::Find("MapContainer")->GetComponent<MapContainer>(); }

    // The three cells a door at x holds, top to bottom.
    std::vector<int> DoorCells(float x) {
        const int c = MapContainer::XtoTilePos(x);
        return {mapC().TileAt(c, DOOR_ROW - 1), mapC().TileAt(c, DOOR_ROW), mapC().TileAt(c, DOOR_ROW + 1)};
    }
    static std::vector<int> Closed() {
        return {MapContainer::HITTABLE, MapContainer::HITTABLE, MapContainer::HITTABLE};
    }
    static std::vector<int> Opened() { return {MapContainer::EMPTY, MapContainer::EMPTY, MapContainer::EMPTY}; }

    static int Played(const std::string& clip) {
        int n = 0;
        for (const auto& e : eng::AudioDevice::History()) n += e.clip == clip;
        return n;
    }
    static int ActiveNeutralEffects() {
        return static_cast<int>(eng::GameObject::FindObjectsOfType<NeutralImpactEffect>().size());
    }
};
