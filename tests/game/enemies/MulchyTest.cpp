// The Mulchy: its shots at the end of each walk (one on normal, a volley on hard), the longer
// walks on normal while the ball is far below, the ledge turn, the turn toward the ball, hits
// that hold it back, the rustle that follows the ball's distance, its death and its tough hide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/Mulchy.h"
#include "game/enemies/ProjectileSimple.h"
#include "game/enemies/WalkerFixture.h"

namespace {
constexpr eng::Vector2 MULCHY_SIZE{24, 32};
}

class MulchyTest : public GroundEnemyTest {
protected:
    // A Mulchy placed at a tile's centre on the floor, as a map places it, with three shots.
    Mulchy* Mound(float x) {
        return SpawnOnFloor<Mulchy>(x, MULCHY_SIZE, [&](Mulchy* e) {
            e->transform()->SetPosition({x, floorTop + 8, 0});
            for (int i = 0; i < 3; ++i) pool.push_back(Shot<ProjectileSimple>(e, "Shot" + std::to_string(i)));
        });
    }
    // Seconds from the set-up of each shot, with each shot dropped at once.
    std::vector<float> ShotTimes(float seconds) {
        std::vector<float> at;
        for (int f = 2; f <= Frames(seconds); ++f) {
            for (auto* s : pool) s->SetActive(false);
            Step();
            if (ActiveShots() > 0) at.push_back(static_cast<float>(f) * dt());
        }
        return at;
    }
};

TEST_P(MulchyTest, StandsOnTheFloorItIsPlacedOn) {
    Mulchy* m = Mound(320);
    EXPECT_FLOAT_EQ(m->transform()->position().y - m->onGroundTestSizeY, floorTop);
    EXPECT_TRUE(m->OnGround());
}

TEST_P(MulchyTest, FiresAtTheEndOfEachWalk) {
    struct Case {
        int difficulty;
        bool ballFarBelow;
        std::vector<float> shots;
    } cases[] = {
        {OverMaster::DIF_NORMAL, false, {1.5f, 3.0f}},
        // Far below it on normal, every walk after the first lasts 2 s.
        {OverMaster::DIF_NORMAL, true, {1.5f, 4.0f}},
        // On hard a volley of three, 0.3 s apart, ends each walk; the ball's height does not matter.
        {OverMaster::DIF_HARD, false, {1.0f, 1.3f, 1.6f, 2.6f, 2.9f, 3.2f, 4.2f}},
        {OverMaster::DIF_HARD, true, {1.0f, 1.3f, 1.6f, 2.6f, 2.9f, 3.2f, 4.2f}},
    };
    for (const Case& c : cases) {
        DifficultyStandIn stand(c.difficulty);
        PlaceBall(c.ballFarBelow ? eng::Vector3{20, 2, 0} : eng::Vector3{20, 100, 0});
        Mulchy* m = Mound(400);
        const std::vector<float> at = ShotTimes(4.3f);
        ASSERT_EQ(at.size(), c.shots.size()) << c.difficulty << (c.ballFarBelow ? " below" : "");
        // Each state loses what is left of its last step.
        for (size_t i = 0; i < at.size(); ++i)
            EXPECT_NEAR(at[i], c.shots[i], static_cast<float>(i + 2) * dt()) << c.difficulty << " shot " << i;
        m->gameObject()->SetActive(false);
        pool.clear();
    }
}

TEST_P(MulchyTest, StopsForATurnAtALedgeAndStartsAFreshWalk) {
    Tiles(0, 18, FLOOR_ROW, MapContainer::EMPTY);  // the floor ends at x 304
    PlaceBall({20, 100, 0});
    Mulchy* m = Mound(328);
    m->stateTimer = 100;  // no stop to fire on the way
    ASSERT_GT(StepUntil([&] { return m->state == Mulchy::ST_TURNING; }, Frames(3)), 0);
    EXPECT_EQ(m->vel.x, 0);
    EXPECT_NEAR(m->stateTimer, Mulchy::MULCHY_TURN_TIME, 1e-6f);
    ASSERT_GT(StepUntil([&] { return m->state == Mulchy::ST_FINISHTURN; }, Frames(1)), 0);
    EXPECT_EQ(m->facing.x, 1);
    EXPECT_EQ(m->vel.x, m->SPEED_WALK[0]);
    ASSERT_GT(StepUntil([&] { return m->state == Mulchy::ST_WALKING; }, Frames(1)), 0);
    EXPECT_NEAR(m->stateTimer, m->SHOT_RATE[0], dt()) << "the walk starts over";
}

TEST_P(MulchyTest, TurnsToTheBallBehindItBeforeItCharges) {
    PlaceBall({600, 100, 0});
    Mulchy* m = Mound(320);
    ASSERT_GT(StepUntil([&] { return m->state == Mulchy::ST_TURNINGTOFIRE; }, Frames(2)), 0);
    EXPECT_EQ(m->facing.x, -1);
    EXPECT_EQ(m->vel.x, 0);
    const int toCharge = StepUntil([&] { return m->state == Mulchy::ST_CHARGING; }, Frames(1));
    ASSERT_GT(toCharge, 0);
    EXPECT_NEAR(static_cast<float>(toCharge) * dt(), 0.2f, 3 * dt()) << "turn 0.1 s, face and look 0.1 s";
    EXPECT_EQ(m->facing.x, 1);
}

TEST_P(MulchyTest, AHitHoldsItBackExceptInALedgeTurn) {
    struct Case {
        int state;
        float added;
    } cases[] = {{Mulchy::ST_WALKING, 0.2f},        {Mulchy::ST_CHARGING, 0.2f},  {Mulchy::ST_TURNINGTOFIRE, 0.2f},
                 {Mulchy::ST_FINISHTURNINGTOFIRE, 0.2f}, {Mulchy::ST_TURNING, 0},  {Mulchy::ST_FINISHTURN, 0}};
    for (const Case& c : cases) {
        Mulchy* m = Mound(320);
        m->state = c.state;
        m->stateTimer = 0.3f;
        ASSERT_EQ(Touch(m, Side::Above), Outcome::EnemyHurt);
        EXPECT_EQ(m->health, 4);
        EXPECT_NEAR(m->stateTimer, 0.3f + c.added, 1e-6f) << c.state;
        m->gameObject()->SetActive(false);
        pool.clear();
    }
}

TEST_P(MulchyTest, TakesFiveHitsThenBurstsAndFallsSoftly) {
    Mulchy* m = Mound(320);
    for (int hit = 1; hit <= 5; ++hit) {
        ASSERT_EQ(Touch(m, hit % 2 ? Side::Front : Side::Back), Outcome::EnemyHurt) << hit;
        EXPECT_EQ(m->health, 5 - hit);
        m->invincTime = 0;
    }
    EXPECT_EQ(m->vel.y, Mulchy::MULCHY_DEATH_HOP);
    EXPECT_EQ(m->deathYVel, 150);
    EXPECT_FALSE(Standing(m));
}

TEST_P(MulchyTest, ItsRustleFollowsTheBallsDistance) {
    struct Case {
        eng::Vector3 ballOffset;
        float volume;
    } cases[] = {{{0, 0, 0}, 1}, {{64, 64, 0}, 0.5f}, {{-100, 28, 0}, 0.5f}, {{200, 100, 0}, 0}};
    Mulchy* m = Mound(320);
    eng::AudioSource* rustle = m->sounds[Mulchy::SOUND_WALK];
    for (const Case& c : cases) {
        PlaceBall(m->transform()->position() + c.ballOffset);
        Step();
        EXPECT_NEAR(rustle->volume(), c.volume, 1e-4f) << c.ballOffset.x;
    }
}

TEST_P(MulchyTest, ATimerSetToZeroStillRunsOut) {
    PlaceBall({20, 100, 0});
    Mulchy* m = Mound(320);
    for (float left : {0.0f, dt()}) {
        m->state = Mulchy::ST_WALKING;
        m->stateTimer = left;
        Step();
        EXPECT_EQ(m->state, Mulchy::ST_CHARGING) << left;
    }
}

TEST_P(MulchyTest, DeathReleasesItsContents) {
    ExpectDeathReleasesContents<Mulchy>(MULCHY_SIZE, Side::Above, [](Mulchy* m) { m->health = 1; });
}

GROUND_ENEMY_STEPS(MulchyTest);

class MulchyLevelTest : public GroundEnemyLevelTest {};

TEST_F(MulchyLevelTest, FromItsPrefabItWalksTheBlockAndFires) {
    OpenAndPlay();
    eng::LogCapture log;
    PutBall({40, 120, 0});
    Mulchy* m = Place<Mulchy>("Mulchy", {120, 56, 0});
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->transform()->position().y - m->onGroundTestSizeY, 48) << "on the raised block";
    EXPECT_EQ(m->sounds.size(), 4u);
    int fired = 0;
    for (int i = 0; i < 200; ++i) {
        Step();
        fired = std::max(fired, static_cast<int>(std::count_if(m->projectile.begin(), m->projectile.end(),
                                                               [](const auto& s) { return s->activeSelf(); })));
    }
    EXPECT_GE(fired, 1);
    EXPECT_TRUE(Playing(m, "Mulchy_Walk") || Playing(m, "Mulchy_Shoot") || Playing(m, "Mulchy_Turn"));
    EXPECT_FALSE(log.Contains("no state"));
}

TEST(MulchyData, AnimationDataHoldsTheStatesItsCodePlays) { ExpectAnimationData("Mulchy"); }
