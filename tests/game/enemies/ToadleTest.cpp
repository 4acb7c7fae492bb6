// The Toadle: its sit, crouch and jump on normal and hard (where the jumps cycle through three
// heights) at both steps; what each side of it answers sitting and jumping; turning off walls;
// its death.
#include <gtest/gtest.h>

#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/Toadle.h"

namespace {
constexpr eng::Vector2 TOADLE_SIZE{16, 12};
}

class ToadleTest : public GroundEnemyTest {
protected:
    Toadle* Toad(float x = 560) { return SpawnOnFloor<Toadle>(x, TOADLE_SIZE); }
};

TEST_P(ToadleTest, SitsCrouchesAndJumpsOnItsDifficultysTimings) {
    struct Jump {
        float height, across, airTime;
    };
    struct Case {
        int difficulty;
        float firstTakeoff;  // first sit and crouch
        float between;       // sit and crouch after a landing
        std::vector<Jump> jumps;
    } cases[] = {
        {OverMaster::DIF_NORMAL, 1.3f, 0.9f, {{51.2f, 40, 1.28f}, {51.2f, 40, 1.28f}, {51.2f, 40, 1.28f}}},
        // High and short, middle, low and long, then high again.
        {OverMaster::DIF_HARD, 0.6f, 0.2f, {{37.5f, 30, 1}, {16.67f, 60, 0.667f}, {4.17f, 90, 0.333f}, {37.5f, 30, 1}}},
        {OverMaster::DIF_SEVERE, 0.6f, 0.2f, {{37.5f, 30, 1}, {16.67f, 60, 0.667f}, {4.17f, 90, 0.333f}}},
    };
    for (const Case& c : cases) {
        DifficultyStandIn stand(c.difficulty);
        PlaceBall({20, 100, 0});  // to its left: it faces and jumps that way
        Toadle* t = Toad();
        const Flight f = Follow(t, c.firstTakeoff + 4 * (c.between + 1.3f));
        ASSERT_GE(f.takeoffs.size(), c.jumps.size()) << c.difficulty;
        // Each timer loses what is left of its last step.
        EXPECT_NEAR(f.takeoffs[0], c.firstTakeoff, 2 * dt()) << c.difficulty;
        for (size_t i = 0; i < c.jumps.size(); ++i) {
            const Jump& j = c.jumps[i];
            const float v = std::sqrt(2 * j.height * t->SPEED_FALL[t->dif]);
            EXPECT_NEAR(f.tops[i], j.height, v * dt() + 0.5f) << c.difficulty << ", jump " << i;
            EXPECT_FLOAT_EQ(f.topXSpeeds[i], j.across) << c.difficulty << ", jump " << i;
            if (i + 1 < c.jumps.size()) {
                EXPECT_NEAR(f.takeoffs[i + 1] - f.takeoffs[i], j.airTime + c.between, 4 * dt())
                    << c.difficulty << ", jump " << i;
            }
        }
        EXPECT_EQ(t->facing, t->FACING_LEFT);
        EXPECT_LT(t->transform()->position().x, 560 - 100) << "went toward the ball";
        EXPECT_EQ(Played(CLIP_OWN), static_cast<int>(f.takeoffs.size()));
        t->gameObject()->SetActive(false);
        eng::AudioDevice::ClearHistory();
    }
}

TEST_P(ToadleTest, SittingOnlyBelowIsSafeAndInTheAirOnlyAbove) {
    struct Case {
        bool jumping;
        Side side;
        Outcome expected;
    } cases[] = {{false, Side::Above, Outcome::BallHurt}, {false, Side::Front, Outcome::BallHurt},
                 {false, Side::Back, Outcome::BallHurt},  {false, Side::Below, Outcome::EnemyHurt},
                 {true, Side::Above, Outcome::BallHurt},  {true, Side::Front, Outcome::EnemyHurt},
                 {true, Side::Back, Outcome::EnemyHurt},  {true, Side::Below, Outcome::EnemyHurt}};
    for (const Case& c : cases) {
        Toadle* t = Toad();
        if (c.jumping) {
            for (int i = 0; i < Frames(2) && t->state != Toadle::ST_JUMP; ++i) Step();
            Step(Frames(0.3f));
            ASSERT_EQ(t->state, Toadle::ST_JUMP);
        }
        EXPECT_EQ(Touch(t, c.side), c.expected) << (c.jumping ? "jumping" : "sitting") << ", from " << Name(c.side);
        t->gameObject()->SetActive(false);
    }
}

TEST_P(ToadleTest, TurnsOffAWallInTheAir) {
    DifficultyStandIn stand(OverMaster::DIF_HARD);
    // A wall two tiles left of it; the ball far to the left, so every jump heads for the wall.
    Tiles(0, GRID_W - 1, FLOOR_ROW - 1, MapContainer::EMPTY);
    for (int row = FLOOR_ROW - 5; row < FLOOR_ROW; ++row) Tiles(30, 30, row, MapContainer::SOLID);
    PlaceBall({20, 100, 0});
    Toadle* t = Toad(520);
    bool turned = false;
    for (int i = 0; i < Frames(6) && !turned; ++i) {
        Step();
        turned = t->state == Toadle::ST_JUMP && t->vel.x > 0;
    }
    ASSERT_TRUE(turned);
    EXPECT_EQ(t->facing, t->FACING_RIGHT);
    EXPECT_FLOAT_EQ(t->vel.x, t->SPEED_WALK[1]) << "the plain walk speed, whatever the jump's";
    EXPECT_NEAR(t->transform()->position().x, 31 * 16 + Toadle::TOADLE_HALF_WIDTH, 1.5f);
}

TEST_P(ToadleTest, DeathReleasesItsContents) { ExpectDeathReleasesContents<Toadle>(TOADLE_SIZE, Side::Below); }

GROUND_ENEMY_STEPS(ToadleTest);

// --- From its prefab, in the fixture level ---

class ToadleLevelTest : public GroundEnemyLevelTest {};

TEST_F(ToadleLevelTest, JumpsTowardTheBallAndLandsAgain) {
    OpenAndPlay();
    eng::LogCapture log;
    PutBall({40, 120, 0});
    Toadle* t = Place<Toadle>("Toadle", {200, 38, 0});
    ASSERT_NE(t, nullptr);
    bool jumped = false;
    for (int i = 0; i < 300 && !(jumped && t->state == Toadle::ST_SIT); ++i) {
        Step();
        jumped = jumped || (t->state == Toadle::ST_JUMP && Playing(t, "Toadle_Jump"));
    }
    EXPECT_TRUE(jumped);
    EXPECT_LT(t->transform()->position().x, 170) << "toward the ball";
    EXPECT_EQ(t->state, Toadle::ST_SIT);
    EXPECT_TRUE(t->OnGround()) << "landed";
    EXPECT_GE(PlayedClip("SFX/ToadleBounce"), 1);
    EXPECT_FALSE(log.Contains("no state"));
}

TEST(ToadleData, AnimationDataHoldsTheStatesItsCodePlays) { ExpectAnimationData("Toadle"); }
