// The fossil shield bearer at both test steps and difficulties: its cone, the stop, charge and
// throw at a wall, the turn and second charge, the run from a ball behind it (which wins over a
// charge begun the same frame), and the crumble at its death.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/enemies/EnemyFixture.h"
#include "game/enemies/Projectile.h"
#include "game/enemies/ground/ShielderFossil.h"
#include "game/state/OverMaster.h"

namespace {

struct Setting {
    float dt;
    int difficulty;
};

class ShielderFossilTest : public EnemyWorldTest, public ::testing::WithParamInterface<Setting> {
protected:
    ShielderFossilTest() : EnemyWorldTest(GetParam().dt) {
        eng::GameObject* omGo = eng::GameObject::Create("OverMaster");
        omGo->SetActive(false);
        om = omGo->AddComponent<OverMaster>();
        OverMaster::instance = om;
        om->currentDifficulty = GetParam().difficulty;
        // A wall at column 2 (x 32..48) on the floor's left.
        for (int r = 0; r < FLOOR_ROW; ++r) grid->map[2][r] = MapContainer::SOLID;
    }
    ~ShielderFossilTest() override { OverMaster::instance = nullptr; }
    int Frames(float s) const { return static_cast<int>(std::lround(s / GetParam().dt)); }

    ShielderFossil* Fossil(float x) {
        ShielderFossil* f = Spawn<ShielderFossil>({x, 16 + 10 - ShielderFossil::FOSSIL_LIFT, 0}, false);
        f->GetComponent<eng::BoxCollider2D>()->SetSize({16, 20});
        for (int i = 0; i < 2; ++i) pool.push_back(Shot<Projectile>(f, "Throw" + std::to_string(i)));
        Step();
        return f;
    }
    OverMaster* om = nullptr;
};

}  // namespace

TEST_P(ShielderFossilTest, ChargesThrowsTurnsAndThrowsAgainAtAWall) {
    PlaceBall({20, 150, 0});  // ahead of it, high above
    ShielderFossil* f = Fossil(90);
    EXPECT_EQ(f->damageCode, (std::vector<int>{Enemy::DCODE_WIN, Enemy::DCODE_LOSE}));
    EXPECT_FLOAT_EQ(f->damageRange, ShielderFossil::FOSSIL_CONE);
    EXPECT_FLOAT_EQ(f->vel.x, -25);
    ASSERT_GT(StepUntil([&] { return f->state == ShielderFossil::ST_PREATTACK; }, Frames(4)), 0);
    EXPECT_EQ(f->vel, eng::Vector3());
    const int charge = StepUntil([&] { return ActiveShots() == 1; }, Frames(2));
    EXPECT_NEAR(charge, Frames(ShielderFossil::FOSSIL_LEDGE_CHARGE), 1);
    eng::Vector3 lob;
    for (auto* s : pool)
        if (s->activeSelf()) lob = s->GetComponent<Projectile>()->vel;
    EXPECT_EQ(lob, eng::Vector3(-ShielderFossil::FOSSIL_THROW_X, ShielderFossil::FOSSIL_THROW_Y, 0));
    // After the throw it turns from the wall, toward the ball that has gone round it: every
    // touch breaks it until the turn is done.
    PlaceBall({200, 150, 0});
    ASSERT_GT(StepUntil([&] { return f->turnTimer > 0; }, Frames(1)), 0);
    EXPECT_EQ(f->damageCode, (std::vector<int>{Enemy::DCODE_LOSE, Enemy::DCODE_LOSE}));
    EXPECT_FLOAT_EQ(f->damageVector.x, 1);
    const int turned = StepUntil([&] { return f->turnTimer == 0; }, Frames(1));
    EXPECT_NEAR(turned, Frames(f->TURN_TIME), 1);
    EXPECT_FLOAT_EQ(f->facing.x, 1);
    // 0.2 s after the turn began it charges again, for its difficulty's time, and throws.
    for (auto* s : pool) s->SetActive(false);
    const int second = StepUntil([&] { return ActiveShots() == 1; }, Frames(2));
    const float chargeTime = GetParam().difficulty ? 0.05f : 0.5f;
    EXPECT_NEAR(turned + second, Frames(2 * f->TURN_TIME + chargeTime), 2);
}

TEST_P(ShielderFossilTest, RunsFromABallBehindItAtTwiceItsPace) {
    PlaceBall({300, 30, 0});  // behind it: it faces left
    ShielderFossil* f = Fossil(200);
    Step();
    EXPECT_EQ(f->state, ShielderFossil::ST_RUN);
    EXPECT_FLOAT_EQ(f->vel.x, -50);
    // At the wall it turns to face the ball and charges 0.2 s later.
    ASSERT_GT(StepUntil([&] { return f->turnTimer > 0; }, Frames(6)), 0);
    EXPECT_EQ(f->state, ShielderFossil::ST_WALK);
    EXPECT_FLOAT_EQ(f->vel.x, 25);
    EXPECT_GT(StepUntil([&] { return f->state == ShielderFossil::ST_PREATTACK; }, Frames(0.3f)), 0);
}

TEST_P(ShielderFossilTest, CrumblesWhenItDies) {
    ShielderFossil* f = Fossil(200);
    eng::AudioSource* crumble = f->gameObject()->AddComponent<eng::AudioSource>();
    crumble->SetClip("SFX/FossilCrumble");
    crumble->SetPlayOnAwake(false);
    f->sounds.emplace_back(crumble);
    f->OnHitBySword();
    EXPECT_EQ(f->health, 0);
    EXPECT_EQ(Played("SFX/FossilCrumble"), 1);
}

INSTANTIATE_TEST_SUITE_P(Settings, ShielderFossilTest,
                         ::testing::Values(Setting{1.0f / 60.0f, OverMaster::DIF_NORMAL},
                                           Setting{1.0f / 60.0f, OverMaster::DIF_HARD},
                                           Setting{0.02f, OverMaster::DIF_NORMAL}, Setting{0.02f, OverMaster::DIF_HARD}));
