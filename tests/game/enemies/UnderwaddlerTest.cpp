// The Underwaddler: its swim of three strokes and a shot on normal and its bob with a shot at
// each bottom on hard, at both test steps; its turn toward the ball; any touch killing it; a
// timer that lands on 0; and its prefab in the fixture level.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/Projectile.h"
#include "game/enemies/Underwaddler.h"

namespace {
const eng::Vector2 UNDERWADDLER_SIZE{16, 16};
constexpr float PI_F = 3.14159265f;
}  // namespace

class UnderwaddlerTest : public GroundEnemyTest {
protected:
    Underwaddler* Make(float x = 200) {
        Underwaddler* u = SpawnOnFloor<Underwaddler>(x, UNDERWADDLER_SIZE, [&](Underwaddler* e) {
            for (int i = 0; i < 3; ++i) pool.push_back(Shot<Projectile>(e, "Shot" + std::to_string(i)));
        });
        return u;
    }
};

TEST_P(UnderwaddlerTest, OnNormalItSwimsThreeStrokesFiresAndSinksBack) {
    PlaceBall({40, 60, 0});  // ahead of it: no turn
    Underwaddler* u = Make();
    const float floorY = u->transform()->position().y;
    const float v = u->SPEED_JUMP[0], a = u->SPEED_SINK[0];
    // Each stroke rises until the sink has eaten its speed; three of them, then a free sink.
    const float stroke = v / a;
    const float rise = 3 * v * v / (2 * a);
    const float sink = std::sqrt(2 * rise / a);
    const float firstShot = u->TIME_WAIT[0] * 0.5f + 3 * stroke;
    const float secondShot = firstShot + sink + u->TIME_WAIT[0] + 3 * stroke;

    float top = floorY;
    std::vector<float> shots;
    int active = 0;
    for (int f = 1; f <= Frames(secondShot + 0.5f); ++f) {
        Step();
        top = std::max(top, u->transform()->position().y);
        if (ActiveShots() > active) shots.push_back(static_cast<float>(f) * dt());
        active = ActiveShots();
        if (shots.size() == 1 && u->state == Underwaddler::ST_WAITING) {
            EXPECT_FLOAT_EQ(u->transform()->position().y, floorY) << "lands back where it rested";
            EXPECT_EQ(u->vel, eng::Vector3());
        }
    }
    ASSERT_EQ(shots.size(), 2u);
    // A frame per stroke may be lost where its speed crosses 0, and the fall lands a frame late.
    EXPECT_NEAR(shots[0], firstShot, 4 * dt());
    EXPECT_NEAR(shots[1], secondShot, 9 * dt());
    EXPECT_NEAR(top - floorY, rise, 1.5f);
}

TEST_P(UnderwaddlerTest, OnHardItBobsATileHigherAndFiresAtEveryBottom) {
    for (int difficulty : {OverMaster::DIF_HARD, OverMaster::DIF_SEVERE}) {
        DifficultyStandIn d(difficulty);
        pool.clear();
        PlaceBall({40, 60, 0});
        Underwaddler* u = Make();
        const float rest = floorTop + UNDERWADDLER_SIZE.y / 2;
        EXPECT_FLOAT_EQ(u->basePos.y, rest + Underwaddler::UNDERWADDLER_HARD_LIFT) << difficulty;
        const float phase0 = u->TIME_WAIT[1] * 0.5f;
        const float first = (PI_F - phase0) / Underwaddler::UNDERWADDLER_BOB_RATE;
        const float period = PI_F / Underwaddler::UNDERWADDLER_BOB_RATE;
        float low = 1e9f, high = -1e9f;
        std::vector<float> shots;
        int active = 0;
        for (int f = 1; f <= Frames(first + 2 * period + 0.1f); ++f) {
            Step();
            const float y = u->transform()->position().y;
            low = std::min(low, y);
            high = std::max(high, y);
            if (ActiveShots() > active) shots.push_back(static_cast<float>(f) * dt());
            active = ActiveShots();
        }
        ASSERT_EQ(shots.size(), 3u) << difficulty;
        EXPECT_NEAR(shots[0], first, 2 * dt()) << difficulty;
        EXPECT_NEAR(shots[1] - shots[0], period, 2 * dt()) << difficulty;
        EXPECT_NEAR(shots[2] - shots[1], period, 2 * dt()) << difficulty;
        // The phase is wrapped after the move: the frame of each shot dips a step's worth below.
        const float dip = Underwaddler::UNDERWADDLER_BOB_HEIGHT * Underwaddler::UNDERWADDLER_BOB_RATE * dt();
        EXPECT_LE(low, u->basePos.y) << "bottom of the bob";
        EXPECT_GE(low, u->basePos.y - dip) << "bottom of the bob";
        EXPECT_NEAR(high, u->basePos.y + Underwaddler::UNDERWADDLER_BOB_HEIGHT, 0.5f) << "top of the bob";
        u->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
    }
}

TEST_P(UnderwaddlerTest, TurnsToABallBehindItFlippingHalfwayThroughTheTurn) {
    PlaceBall({400, 60, 0});  // behind: it starts facing left
    Underwaddler* u = Make();
    ASSERT_GT(u->turnTimer, 0) << "the turn starts on the first frame";
    const int flip = StepUntil([&] { return u->facing == u->FACING_RIGHT; }, Frames(1));
    ASSERT_GE(flip, 0);
    const int done = StepUntil([&] { return u->turnTimer == 0; }, Frames(1));
    ASSERT_GE(done, 0);
    // One frame went in the set-up; each half of the turn may run a frame over.
    EXPECT_NEAR((flip + 1) * dt(), Underwaddler::UNDERWADDLER_TURN_TIME, 1.5f * dt());
    EXPECT_NEAR(done * dt(), Underwaddler::UNDERWADDLER_TURN_TIME, 1.5f * dt());
    Step(Frames(0.5f));
    EXPECT_EQ(u->turnTimer, 0) << "facing the ball, it stays put";
    EXPECT_EQ(u->facing, u->FACING_RIGHT);
}

TEST_P(UnderwaddlerTest, AnyTouchKillsIt) {
    for (Side side : {Side::Front, Side::Back, Side::Above, Side::Below}) {
        Underwaddler* u = Make();
        EXPECT_EQ(Touch(u, side), Outcome::EnemyHurt) << Name(side);
        EXPECT_EQ(u->health, 0) << Name(side);
        EXPECT_TRUE(ball->damage.empty()) << Name(side);
        u->gameObject()->SetActive(false);
    }
}

TEST_P(UnderwaddlerTest, DeathReleasesItsContents) {
    ExpectDeathReleasesContents<Underwaddler>(UNDERWADDLER_SIZE, Side::Above);
}

TEST_P(UnderwaddlerTest, AWaitEndingExactlyOnZeroStartsTheSwim) {
    Underwaddler* u = Make();
    u->state = Underwaddler::ST_WAITING;
    u->stateTimer = dt();
    Step();
    EXPECT_EQ(u->state, Underwaddler::ST_SWIMMING);
    EXPECT_GT(u->vel.y, 0);
}

TEST_P(UnderwaddlerTest, ItSinksThroughBreakableBlocksToTheRockBelow) {
    // A row of block cells on the floor (y 16..32); it sinks from above them.
    Tiles(0, GRID_W - 1, FLOOR_ROW - 1, MapContainer::HITTABLE);
    struct Case {
        bool onBlocks;
        float restY;
    } cases[] = {{false, ON_FLOOR_Y}, {true, ON_FLOOR_Y + 16}};
    for (const Case& c : cases) {
        Underwaddler* u = Make();
        EXPECT_FALSE(u->walkOnBlocks) << "its own setting";
        u->walkOnBlocks = c.onBlocks;
        u->transform()->SetPosition({200, 70, 0});
        u->state = Underwaddler::ST_SINKING;
        u->stateTimer = 0;
        u->vel = {};
        ASSERT_GE(StepUntil([&] { return u->state == Underwaddler::ST_WAITING; }, Frames(4)), 0) << c.onBlocks;
        EXPECT_FLOAT_EQ(u->transform()->position().y, c.restY) << c.onBlocks;
        u->gameObject()->SetActive(false);
    }
}

GROUND_ENEMY_STEPS(UnderwaddlerTest);

class UnderwaddlerLevelTest : public GroundEnemyLevelTest {};

TEST_F(UnderwaddlerLevelTest, PrefabRestsSwimsAndTurnsWithItsAnimations) {
    OpenAndPlay();
    PutBall({40, 100, 0});
    eng::LogCapture log;
    Underwaddler* u = Place<Underwaddler>("Underwaddler", {190, 40, 0});
    ASSERT_NE(u, nullptr);
    ASSERT_EQ(u->projectile.size(), 2u);
    EXPECT_TRUE(Playing(u, "Underwaddler_Wait"));
    ASSERT_GE(StepUntil([&] { return u->state == Underwaddler::ST_SWIMMING; }), 0);
    Step();
    EXPECT_TRUE(Playing(u, "Underwaddler_Swim"));
    PutBall({400, 100, 0});
    Step();
    EXPECT_TRUE(Playing(u, "Underwaddler_Turn"));
    ASSERT_GE(StepUntil([&] { return u->turnTimer == 0; }), 0);
    EXPECT_TRUE(Playing(u, "Underwaddler_Swim")) << "back to its state's animation";
    ExpectAnimationData("Underwaddler");
    EXPECT_FALSE(log.Contains("no state"));
}
