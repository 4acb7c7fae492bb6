// The hopping Tribune and the retreating Centurion at both test steps: the Tribune's arc and its
// jump sound at each change of direction, the shield that only sounds; the Centurion's first
// throws by difficulty, its retreat from a near ball, and its throws after it has been out of the
// visible height (it holds its javelin there and throws again once back).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/Centurion.h"
#include "game/enemies/EnemyFixture.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/ProjectileJavelin.h"
#include "game/enemies/Tribune.h"

namespace {

class ThrowerTest : public GroundEnemyTest {
protected:
    template <class T>
    T* Thrower(float x, int difficulty, std::initializer_list<const char*> clips) {
        om.reset();
        om = std::make_unique<DifficultyStandIn>(difficulty);
        T* s = Spawn<T>({x, 24, 0}, false);
        s->template GetComponent<eng::BoxCollider2D>()->SetSize({14, 19});
        eng::GameObject* ov = eng::GameObject::Create("Overlay");
        ov->transform()->SetParent(s->transform(), false);
        s->javelinOverlayRend = ov->template AddComponent<eng::SpriteRenderer>();
        for (const char* clip : clips) {
            eng::AudioSource* a = s->gameObject()->template AddComponent<eng::AudioSource>();
            a->SetClip(clip);
            a->SetPlayOnAwake(false);
        }
        for (int i = 0; i < 2; ++i) pool.push_back(Shot<ProjectileJavelin>(s, "Javelin" + std::to_string(i)));
        Step();
        return s;
    }
    std::unique_ptr<DifficultyStandIn> om;
};

}  // namespace

TEST_P(ThrowerTest, TribuneHopsItsArcWithASoundAtEachTurnOfDirection) {
    PlaceBall({40, 24, 0});
    Tribune* t = Thrower<Tribune>(200, OverMaster::DIF_NORMAL, {"SFX/TribuneHop", "SFX/LangstonCharge"});
    const float baseY = t->basePos.y;
    float lo = 1e9f, hi = -1e9f, top = 0;
    // From a quarter into its cycle, one and a half cycles: the hops turn at phase 1, 2 and 3.
    Step(Frames(0.5f / Tribune::HOP_RATE));
    const int before = Played("SFX/TribuneHop");
    for (int i = 0; i < Frames(3 / Tribune::HOP_RATE); ++i) {
        Step();
        const eng::Vector3 p = t->transform()->position();
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
        top = std::max(top, p.y - baseY);
    }
    EXPECT_NEAR(lo, t->basePos.x - 20, 1);
    EXPECT_NEAR(hi, t->basePos.x + 20, 1);
    EXPECT_NEAR(top, 40, 1);
    EXPECT_EQ(Played("SFX/TribuneHop") - before, 3);
}

TEST_P(ThrowerTest, HardTribuneShieldOnlySounds) {
    PlaceBall({40, 24, 0});
    Tribune* t = Thrower<Tribune>(200, OverMaster::DIF_HARD,
                                  {"SFX/TribuneHop", "SFX/LangstonCharge", "SFX/LangstonShieldBlock"});
    Step();
    ASSERT_EQ(Touch(t, Side::Front), Outcome::Bounce);
    EXPECT_EQ(Played("SFX/LangstonShieldBlock"), 1);
    EXPECT_EQ(t->vel, eng::Vector3()) << "not shoved";
}

TEST_P(ThrowerTest, CenturionFirstThrowByDifficulty) {
    struct Case {
        int difficulty;
        float seconds;
    } cases[] = {{OverMaster::DIF_NORMAL, 0.9f + 0.5f}, {OverMaster::DIF_HARD, 0.5f + 0.5f}};
    for (const Case& c : cases) {
        pool.clear();
        PlaceBall({-200, 24, 0});  // far to the left: no retreat
        Centurion* k = Thrower<Centurion>(300, c.difficulty, {"SFX/LangstonCharge", "SFX/LangstonShieldBlock"});
        EXPECT_NEAR(StepUntil([&] { return ActiveShots() > 0; }, Frames(3)), Frames(c.seconds), 2) << c.difficulty;
        k->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
    }
}

TEST_P(ThrowerTest, CenturionBacksAwayFromANearBallAndTakesANewPost) {
    PlaceBall({-200, 24, 0});
    Centurion* k = Thrower<Centurion>(300, OverMaster::DIF_NORMAL, {"SFX/LangstonCharge", "SFX/LangstonShieldBlock"});
    PlaceBall({250, 24, 0});  // 50 px to its left
    ASSERT_GT(StepUntil([&] { return k->retreating; }, Frames(0.5f)), 0);
    Step(2);
    EXPECT_FLOAT_EQ(k->vel.x, 50) << "away from the ball";
    ASSERT_GT(StepUntil([&] { return !k->retreating; }, Frames(2)), 0);
    EXPECT_GT(k->transform()->position().x - 250, 80);
    EXPECT_FLOAT_EQ(k->basePos.x, k->transform()->position().x);
}

TEST_P(ThrowerTest, CenturionThrowsAgainAfterBeingOutOfTheVisibleHeight) {
    PlaceBall({-200, 24, 0});
    Centurion* k = Thrower<Centurion>(300, OverMaster::DIF_NORMAL, {"SFX/LangstonCharge", "SFX/LangstonShieldBlock"});
    // The view's top is far below it: it charges, but holds its javelin.
    ASSERT_GT(StepUntil([&] { return k->state == Centurion::ST_CHARGING; }, Frames(2)), 0);
    eng::GameObject::Find("Main Camera")->GetComponent<eng::Camera>()->orthographicSize = 4;
    Step(Frames(1));
    EXPECT_EQ(ActiveShots(), 0);
    EXPECT_TRUE(k->OverlayShown());
    // Back in view, with no shove to reset it, it throws.
    eng::GameObject::Find("Main Camera")->GetComponent<eng::Camera>()->orthographicSize = 72;
    EXPECT_GT(StepUntil([&] { return ActiveShots() > 0; }, Frames(0.5f)), 0);
}

GROUND_ENEMY_STEPS(ThrowerTest);
