#pragma once
// A level opened and playing on the fixture map, with level objects spawned from their prefabs
// at tile centres. The map's open air lies in columns 10 to 19 above the ground (row 9, y 16..32);
// row 8 holds solid ground in columns 5 to 9. The ball is parked off to the left unless a case
// moves it.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "../level/LevelFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Collider2D.h"
#include "game/world/Ball.h"
#include "game/world/MapContainer.h"

class BlockLevelTest : public LevelTest {
public:
    static constexpr float STEP_60 = 1.0f / 60.0f;
    static constexpr float STEP_50 = 0.02f;  // where a timer can land on exactly 0

protected:
    ~BlockLevelTest() override { GameMaster::gamePaused = false; }

    // The level playing at a fixed step; the ball still and out of the way.
    void OpenHeld(float dt = STEP_60) {
        OpenAndPlay(dt);
        theBall = eng::GameObject::Find("Ball")->GetComponent<Ball>();
        ASSERT_NE(theBall, nullptr);
        theBall->vel = {};
        PlaceBall({24, 120, 0});
        mapC = eng::GameObject::Find("MapContainer")->GetComponent<MapContainer>();
        ASSERT_NE(mapC, nullptr);
        eng::AudioDevice::ClearHistory();
    }

    void PlaceBall(eng::Vector3 p) {
        theBall->transform()->SetPosition(p);
        theBall->lastValidPos = p;
    }

    static eng::Vector3 Centre(int column, int row) { return {16.0f * column + 8, 168.0f - 16.0f * row, 0}; }

    // prefabs/objects/<name>.json at pos under a name of its own; fields override T's. Its
    // set-up runs with the next frame.
    template <class T>
    T* Spawn(const std::string& prefab, eng::Vector3 pos, const std::string& name,
             nlohmann::json fields = nlohmann::json::object()) {
        nlohmann::json object = {{"prefab", "prefabs/objects/" + prefab + ".json"},
                                 {"name", name},
                                 {"transform", {{"position", {pos.x, pos.y, pos.z}}}}};
        if (!fields.empty())
            object["components"] = {{{"type", eng::ComponentRegistry::Find(typeid(T))->name}, {"fields", fields}}};
        nlohmann::json objects = nlohmann::json::array({object});
        std::string error;
        EXPECT_TRUE(eng::SceneLoader::Prepare(objects, "object test", error)) << error;
        auto made = eng::SceneLoader::Instantiate(objects, nullptr);
        EXPECT_EQ(made.size(), 1u);
        T* t = made.empty() ? nullptr : made[0]->GetComponent<T>();
        EXPECT_NE(t, nullptr) << prefab;
        return t;
    }

    int Cell(int column, int row) const { return mapC->TileAt(column, row); }
    static bool Active(const eng::Behaviour* b) { return b && b->gameObject()->activeInHierarchy(); }
    static bool CollOn(const eng::Behaviour* b) {
        eng::Collider2D* c = b->gameObject()->GetComponent<eng::Collider2D>();
        return c && c->enabled();
    }
    static int Played(const std::string& clip) {
        int n = 0;
        for (const auto& e : eng::AudioDevice::History())
            if (e.clip == clip) ++n;
        return n;
    }

    eng::Ref<Ball> theBall;
    eng::Ref<MapContainer> mapC;
};
