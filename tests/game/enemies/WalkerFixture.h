#pragma once
// Shared by the tests of the walkers the ball knocks about (Mummy, Hotheads, Shelly, Aggro,
// Adamant): the enemy world at both test steps, a difficulty picked without booting the game,
// touches of the ball from a side, and contents to find released.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/Projectile.h"
#include "game/enemies/EnemyFixture.h"
#include "game/level/LevelFixture.h"
#include "game/state/OverMaster.h"

// Where a touch comes from, seen from the enemy.
enum class From { Front, Back, Above };

inline const char* Name(From f) {
    switch (f) {
        case From::Front: return "front";
        case From::Back: return "back";
        default: return "above";
    }
}

class WalkerTest : public EnemyWorldTest, public ::testing::WithParamInterface<float> {
protected:
    // The whole grid inside the scroll window: nobody here sleeps unless a case moves it.
    WalkerTest() : EnemyWorldTest(GetParam()) { master->scrollPosR = GRID_W * 16.0f; }

    float dt() const { return GetParam(); }
    int Frames(float seconds) const { return static_cast<int>(seconds / GetParam() + 0.5f); }

    // The ball touches e from a side, offset units off its centre (the front is where it faces);
    // the touch goes through the hit model's entry as the ball's contact would.
    void Touch(Enemy* e, From from, float offset = 10) {
        const eng::Vector3 p = e->transform()->position();
        eng::Vector3 b = p;
        if (from == From::Above) b.y += offset;
        else b.x += (from == From::Front ? 1 : -1) * e->facing.x * offset;
        PlaceBall(b);
        e->hitVector = p + e->damageVectorOffset - b;
        e->OnHit();
    }

    // An inactive object the enemy carries and releases when it dies.
    eng::GameObject* GiveContents(Enemy* e) {
        eng::GameObject* gem = eng::GameObject::Create("Contents");
        gem->transform()->SetParent(e->transform());
        gem->SetActive(false);
        e->contents = gem;
        return gem;
    }

    // A pool of n idle shots for e.
    void GivePool(Enemy* e, int n) {
        for (int i = 0; i < n; ++i) pool.push_back(Shot<Projectile>(e, "Shot" + std::to_string(i)));
    }

    // A state timer whose last step lands exactly on 0 still runs out on that frame: the
    // enemy in state from, with one step left, is in state to after it.
    template <class T>
    void ExpectTimerEndingOnZeroRunsOut(T* e, int from, int to) {
        e->state = from;
        e->stateTimer = dt();
        Step();
        EXPECT_EQ(e->state, to) << "from " << from;
    }

};

// Each timer loses what is left of its last step, and float sums of the step may land a step
// late: a frame per timer in a chain.
constexpr float WALKER_TIMER_SLACK = 1.01f;

// The prefabs in the fixture level, as a map places them.
class WalkerLevelTest : public LevelTest {
protected:
    // The prefab of kind placed on the fixture map's raised block (x 80..160, top 48): after its
    // first frames it stands there alive with its own sound sources and every animation state its
    // class plays, and its death plays "<kind>_Die" without complaint.
    void ExpectPrefabStandsAndPlays(const std::string& kind, size_t soundSources) {
        OpenAndPlay();
        std::string error;
        eng::GameObject* go = eng::SceneLoader::InstantiatePrefab("prefabs/enemies/" + kind + ".json", nullptr, &error);
        ASSERT_NE(go, nullptr) << error;
        go->transform()->SetPosition({120, 56, 0});
        eng::LogCapture log;
        Step(10);
        auto* e = go->GetComponent<Enemy>();
        ASSERT_NE(e, nullptr) << kind;
        EXPECT_GT(e->health, 0) << kind;
        EXPECT_EQ(e->sounds.size(), soundSources) << kind;
        EXPECT_NEAR(go->transform()->position().y, 56, 4) << kind << ": on the block";
        bool declared = false;
        for (const auto& c : eng::AnimatorRequirements::All()) {
            if (c.name != kind) continue;
            declared = true;
            const std::vector<std::string> problems = eng::AnimatorRequirements::Check(c);
            EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0]);
        }
        EXPECT_TRUE(declared) << kind;
        e->OnHitBySword();
        Step();
        EXPECT_EQ(e->health, 0) << kind;
        auto* anim = go->GetComponent<eng::Animator>();
        ASSERT_NE(anim, nullptr) << kind;
        EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName(kind + "_Die")) << kind;
        EXPECT_FALSE(log.Contains("no state")) << kind;
    }
};

#define WALKER_STEPS(Suite)                                                              \
    INSTANTIATE_TEST_SUITE_P(Steps, Suite, ::testing::Values(1.0f / 60.0f, 0.02f), \
                             [](const auto& info) { return info.param < 0.018f ? "At60" : "At50"; })
