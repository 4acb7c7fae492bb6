#pragma once
// The enemy world at both test steps (1/60 and 0.02), for enemies that leap and hop: spawned
// with their own collider size and a fourth sound source, touched by the ball from a side,
// and followed frame by frame to find the tops of their jumps and their landings. And the
// fixture level, for the enemies placed from their prefabs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/enemies/EnemyFixture.h"
#include "game/level/LevelFixture.h"
#include "game/state/OverMaster.h"

namespace {

// Where the ball touches from: degrees clockwise from straight up, as seen from the enemy.
enum class Side { Front, Back, Above, Below };

enum class Outcome { BallHurt, EnemyHurt, Bounce };

inline const char* Name(Outcome o) {
    return o == Outcome::BallHurt ? "ball hurt" : o == Outcome::EnemyHurt ? "enemy hurt" : "bounce";
}
inline const char* Name(Side s) {
    return s == Side::Front ? "front" : s == Side::Back ? "back" : s == Side::Above ? "above" : "below";
}

}  // namespace

class GroundEnemyTest : public EnemyWorldTest, public ::testing::WithParamInterface<float> {
protected:
    // A clip that exists, so nothing logs a stand-in; no fixture enemy plays it otherwise.
    static inline const std::string CLIP_OWN = "SFX/PogogoBounce";

    // The whole grid lies in the scroll window, so nothing sleeps unless a case says so.
    GroundEnemyTest() : EnemyWorldTest(GetParam()) { master->scrollPosR = GRID_W * 16.0f; }

    float dt() const { return GetParam(); }
    int Frames(float seconds) const { return static_cast<int>(std::lround(seconds / GetParam())); }

    // A floor two tiles thick (its top at y 32), as levels have: a floor of one tile at the
    // level's bottom is no floor to an enemy that tells floors from pits.
    void ThickFloor() {
        Tiles(0, GRID_W - 1, FLOOR_ROW - 1, MapContainer::SOLID);
        floorTop = 32;
    }
    float floorTop = 16;

    // An enemy of class T standing on the floor with a collider of size, and a fourth sound
    // source for its own sound. before runs ahead of the set-up.
    template <class T>
    T* SpawnOnFloor(float x, eng::Vector2 size, const std::function<void(T*)>& before = {}) {
        T* e = Spawn<T>({x, floorTop + size.y / 2, 0}, false);
        e->gameObject()->template GetComponent<eng::BoxCollider2D>()->SetSize(size);
        eng::AudioSource* own = e->gameObject()->template AddComponent<eng::AudioSource>();
        own->SetClip(CLIP_OWN);
        own->SetPlayOnAwake(false);
        if (before) before(e);
        Step();
        return e;
    }

    // Touches the enemy with the ball coming from side (12 units away) and says who was hurt.
    // A side touch may come lift degrees higher (or, below 0, lower) than level.
    Outcome Touch(Enemy* e, Side side, float lift = 0) {
        const float ahead = e->facing.x >= 0 ? 1.0f : -1.0f;
        float a = 0;  // clockwise from straight up
        switch (side) {
            case Side::Above:
                a = 0;
                break;
            case Side::Below:
                a = 180;
                break;
            case Side::Front:
                a = (90 - lift) * ahead;
                break;
            case Side::Back:
                a = -(90 - lift) * ahead;
                break;
        }
        const float r = a * 3.14159265f / 180;
        const eng::Vector3 toBall{std::sin(r), std::cos(r), 0};
        PlaceBall(e->transform()->position() + toBall * 12);
        const size_t hurtBefore = ball->damage.size();
        const int healthBefore = e->health;
        e->hitVector = toBall * -12;
        e->OnHit();
        if (ball->damage.size() > hurtBefore) return Outcome::BallHurt;
        if (e->health < healthBefore) return Outcome::EnemyHurt;
        return Outcome::Bounce;
    }

    // An enemy of class T with contents, killed by a touch from side: it releases them, counts
    // as beaten, and its body hops, falls through the floor and is switched off below the view.
    template <class T>
    void ExpectDeathReleasesContents(eng::Vector2 size, Side side, const std::function<void(T*)>& ready = {}) {
        eng::GameObject* loot = eng::GameObject::Create("Loot");
        loot->SetActive(false);
        T* e = SpawnOnFloor<T>(100, size, [&](T* t) { t->contentsPrefab = loot; });
        if (ready) ready(e);
        ASSERT_TRUE(e->contents);
        ASSERT_FALSE(e->contents->activeSelf());
        ASSERT_TRUE(Standing(e));
        ASSERT_EQ(Touch(e, side), Outcome::EnemyHurt);
        EXPECT_EQ(e->health, 0);
        EXPECT_TRUE(e->contents->activeSelf()) << "contents released";
        EXPECT_FALSE(Standing(e));
        EXPECT_EQ(Played(CLIP_DIE), 1);
        EXPECT_GT(e->vel.y, 0) << "the body hops";
        int frames = 0;
        while (e->gameObject()->activeSelf() && frames < Frames(5)) {
            Step();
            ++frames;
        }
        EXPECT_FALSE(e->gameObject()->activeSelf()) << "fell out of view and was switched off";
    }

    // What the enemy does over some seconds: the times of the frames on which it left the ground
    // upward, and the height of each top above the point it left from.
    struct Flight {
        std::vector<float> tops;
        std::vector<float> takeoffs;
        std::vector<float> topXSpeeds;  // its sideways speed at each top
    };
    Flight Follow(Enemy* e, float seconds) {
        Flight f;
        float lastVy = e->vel.y;
        float from = e->transform()->position().y;
        const int n = Frames(seconds);
        for (int i = 1; i <= n; ++i) {
            Step();
            if (!e->gameObject()->activeSelf()) break;
            const float vy = e->vel.y;
            const float y = e->transform()->position().y;
            if (lastVy <= 0 && vy > 0) {
                f.takeoffs.push_back(static_cast<float>(i) * dt());
                from = y;
            }
            if (lastVy > 0 && vy <= 0) {
                f.tops.push_back(y - from);
                f.topXSpeeds.push_back(std::fabs(e->vel.x));
            }
            lastVy = vy;
        }
        return f;
    }
};

// The animation data holds every state the class's code plays, at the lengths it expects.
inline void ExpectAnimationData(const std::string& controller) {
    for (const auto& c : eng::AnimatorRequirements::All()) {
        if (c.name != controller) continue;
        EXPECT_EQ(eng::AnimatorRequirements::Check(c), std::vector<std::string>{}) << controller;
        return;
    }
    ADD_FAILURE() << "no declaration for " << controller;
}

#define GROUND_ENEMY_STEPS(Suite)                                                  \
    INSTANTIATE_TEST_SUITE_P(Steps, Suite, ::testing::Values(1.0f / 60.0f, 0.02f), \
                             [](const auto& info) { return info.param < 0.018f ? "At60" : "At50"; })

// The fixture level (floor top at y 32, a pit to the bottom at x 224..256, a raised block at
// x 80..160 with its top at 48), with enemies placed from their prefabs.
class GroundEnemyLevelTest : public LevelTest {
protected:
    template <class T>
    T* Place(const std::string& name, eng::Vector3 at) {
        std::string error;
        eng::GameObject* go = eng::SceneLoader::InstantiatePrefab("prefabs/enemies/" + name + ".json", nullptr, &error);
        EXPECT_NE(go, nullptr) << error;
        if (!go) return nullptr;
        go->transform()->SetPosition(at);
        Step();
        return go->GetComponent<T>();
    }
    void PutBall(eng::Vector3 p) { ball().SetPosition(p); }
    bool Playing(Enemy* e, const std::string& state) {
        eng::Animator* a = e->gameObject()->GetComponent<eng::Animator>();
        return a && a->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    int PlayedClip(const std::string& clip) const {
        int n = 0;
        for (const auto& e : eng::AudioDevice::History())
            if (e.clip == clip) ++n;
        return n;
    }
};
