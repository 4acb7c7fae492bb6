#pragma once
// A level opened and playing, with the ball held still where a test puts it, and pickups spawned
// from their prefabs. The ball touches a pickup the way its probes do: only while the pickup's
// collider is on.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "../level/LevelFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Collider2D.h"
#include "game/world/Ball.h"
#include "game/world/Collectible.h"
#include "game/world/Gem.h"
#include "game/world/Heart.h"
#include "game/world/Key.h"
#include "game/world/Sword.h"
#include "game/world/Treasure.h"

class PickupTest : public LevelTest {
public:
    static constexpr float STEP_60 = 1.0f / 60.0f;
    static constexpr float STEP_50 = 0.02f;  // where a timer can land on exactly 0

protected:
    ~PickupTest() override { GameMaster::gamePaused = false; }

    // The level at a step and difficulty, playing, the ball frozen at pos. Visited before, so no
    // title card holds play.
    void OpenHeld(float dt = STEP_60, int difficulty = OverMaster::DIF_NORMAL, eng::Vector3 pos = {40, 100, 0}) {
        eng::Time::fixedStep = dt;
        BootAndSetUp();
        ASSERT_GE(StepUntil([&] { return om().screenWiped; }), 0);
        om().currentDifficulty = difficulty;
        om().currentLevel = 0;
        om().levelStates[0].haveVisited = true;
        std::string error;
        ASSERT_TRUE(world.LoadSceneImmediate(LEVEL_SCENE, &error)) << error;
        master = eng::GameObject::Find("GameMaster")->GetComponent<GameMaster>();
        ASSERT_NE(master, nullptr);
        Play();
        eng::GameObject* go = eng::GameObject::Find("Ball");
        ASSERT_NE(go, nullptr);
        theBall = go->GetComponent<Ball>();
        ASSERT_NE(theBall, nullptr) << "the level's ball has no Ball";
        theBall->SetEnabled(false);  // only its state and operations are used
        theBall->vel = eng::Vector3();
        PlaceBall(pos);
    }

    void PlaceBall(eng::Vector3 p) { theBall->transform()->SetPosition(p); }

    // A pickup prefab (prefabs/pickups/<name>.json) at pos; fields override its T's fields.
    template <class T>
    T* Spawn(const std::string& name, eng::Vector3 pos, nlohmann::json fields = nlohmann::json::object()) {
        nlohmann::json object = {{"prefab", "prefabs/pickups/" + name + ".json"},
                                 {"transform", {{"position", {pos.x, pos.y, pos.z}}}}};
        if (!fields.empty())
            object["components"] = {{{"type", eng::ComponentRegistry::Find(typeid(T))->name}, {"fields", fields}}};
        nlohmann::json objects = nlohmann::json::array({object});
        std::string error;
        EXPECT_TRUE(eng::SceneLoader::Prepare(objects, "pickup test", error)) << error;
        auto made = eng::SceneLoader::Instantiate(objects, nullptr);
        EXPECT_EQ(made.size(), 1u);
        T* t = made.empty() ? nullptr : made[0]->GetComponent<T>();
        EXPECT_NE(t, nullptr) << name;
        return t;
    }

    // The level's first reward heart, the one the controller spawns first.
    Heart* FirstPoolHeart() {
        EXPECT_FALSE(gm().heartScriptPool.empty()) << "the level has no reward hearts";
        return gm().heartScriptPool.empty() ? nullptr : gm().heartScriptPool[0].Get();
    }

    // What the ball's probes do on meeting the pickup: nothing while its collider is off.
    static bool Touch(Collectible& c, eng::Vector3 ballVel = {96, 0, 0}) {
        eng::Collider2D* coll = c.gameObject()->GetComponent<eng::Collider2D>();
        if (!coll || !coll->enabled() || !c.gameObject()->activeInHierarchy()) return false;
        c.GetHit(ballVel);
        return true;
    }

    static bool Active(const eng::Behaviour* b) { return b && b->gameObject()->activeInHierarchy(); }

    int StepSeconds(float seconds) {
        const int n = static_cast<int>(seconds / eng::Time::fixedStep + 0.5f);
        Step(n);
        return n;
    }

    Ball& ballRef() { return *theBall; }
    eng::Ref<Ball> theBall;
};
