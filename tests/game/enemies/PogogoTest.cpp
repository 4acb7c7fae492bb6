// The Pogogo: its hop on the spring at both steps and on every difficulty, turning to the ball on
// about half of its landings, what each side of it answers, turning off walls, its death.
#include <gtest/gtest.h>

#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/Pogogo.h"

namespace {
constexpr eng::Vector2 POGOGO_SIZE{12, 16};
}

class PogogoTest : public GroundEnemyTest {
protected:
    Pogogo* Spring(float x = 320) { return SpawnOnFloor<Pogogo>(x, POGOGO_SIZE); }
};

TEST_P(PogogoTest, HopsTheSameOnEveryDifficulty) {
    for (int difficulty : {OverMaster::DIF_NORMAL, OverMaster::DIF_HARD, OverMaster::DIF_SEVERE}) {
        DifficultyStandIn stand(difficulty);
        Pogogo* p = Spring();
        const Flight f = Follow(p, 6);
        ASSERT_GE(f.tops.size(), 4u) << difficulty;
        for (size_t i = 0; i < f.tops.size(); ++i) {
            EXPECT_NEAR(f.tops[i], 51.2f, Pogogo::SPEED_JUMP * dt() + 0.5f) << difficulty << ", hop " << i;
            EXPECT_FLOAT_EQ(f.topXSpeeds[i], Pogogo::SPEED_WALK) << difficulty;
        }
        // Each hop lasts 1.28 s; landing on a frame boundary may add one step.
        for (size_t i = 1; i < f.takeoffs.size(); ++i)
            EXPECT_NEAR(f.takeoffs[i] - f.takeoffs[i - 1], 1.28f, 1.5f * dt()) << difficulty << ", hop " << i;
        EXPECT_EQ(Played(CLIP_OWN), static_cast<int>(f.takeoffs.size())) << "a sound for each hop";
        p->gameObject()->SetActive(false);
        eng::AudioDevice::ClearHistory();
    }
}

TEST_P(PogogoTest, TurnsToTheBallOnAboutHalfOfItsLandings) {
    Pogogo* p = Spring();
    int landings = 0, turned = 0;
    float lastVy = p->vel.y;
    for (int i = 0; i < Frames(60) && landings < 40; ++i) {
        // Always behind it, so a look at the ball is a turn.
        PlaceBall({p->transform()->position().x - 60 * p->facing.x, 100, 0});
        const float facingBefore = p->facing.x;
        Step();
        if (lastVy <= 0 && p->vel.y > 0) {
            ++landings;
            if (p->facing.x != facingBefore) ++turned;
            EXPECT_EQ(p->vel.x, Pogogo::SPEED_WALK * p->facing.x) << "hops the way it faces";
            // Back to the middle, clear of the walls.
            eng::Vector3 at = p->transform()->position();
            p->transform()->SetPosition({320, at.y, 0});
        }
        lastVy = p->vel.y;
    }
    ASSERT_EQ(landings, 40);
    EXPECT_GE(turned, 10);
    EXPECT_LE(turned, 30);
}

TEST_P(PogogoTest, ItsSpringHurtsFromAboveAndTheSidesOnlyBelowIsSafe) {
    // The cone reaches 117.5 degrees down from straight up on each side.
    struct Case {
        Side side;
        float lift;
        Outcome expected;
    } cases[] = {{Side::Above, 0, Outcome::BallHurt},    {Side::Front, 0, Outcome::BallHurt},
                 {Side::Back, 0, Outcome::BallHurt},     {Side::Front, -20, Outcome::BallHurt},
                 {Side::Front, -35, Outcome::EnemyHurt}, {Side::Back, -35, Outcome::EnemyHurt},
                 {Side::Below, 0, Outcome::EnemyHurt}};
    for (const Case& c : cases) {
        Pogogo* p = Spring();
        Step(Frames(0.5f));  // mid-hop
        EXPECT_EQ(Touch(p, c.side, c.lift), c.expected) << Name(c.side) << " lifted " << c.lift;
        p->gameObject()->SetActive(false);
    }
}

TEST_P(PogogoTest, TurnsOffAWall) {
    struct Case {
        const char* name;
        int wallColumn;
        float startX, startVx, speedAfter;
    } cases[] = {{"left wall", 17, 300, -40, 40}, {"right wall", 22, 340, 40, -40}};
    for (const Case& c : cases) {
        Tiles(0, GRID_W - 1, FLOOR_ROW - 1, MapContainer::EMPTY);
        for (int row = FLOOR_ROW - 5; row < FLOOR_ROW; ++row)
            Tiles(c.wallColumn, c.wallColumn, row, MapContainer::SOLID);
        Pogogo* p = Spring(c.startX);
        p->vel.x = c.startVx;
        p->facing.x = c.startVx > 0 ? 1 : -1;
        // Ahead of it beyond the wall, so a look at the ball keeps it heading there.
        PlaceBall({c.startX + 100 * c.startVx, 100, 0});
        bool turned = false;
        for (int i = 0; i < Frames(4) && !turned; ++i) {
            Step();
            turned = p->vel.x == c.speedAfter;
        }
        ASSERT_TRUE(turned) << c.name;
        EXPECT_EQ(p->facing.x, c.speedAfter > 0 ? 1 : -1) << c.name;
        const float face = c.wallColumn * 16.0f + (c.speedAfter > 0 ? 16 : 0);
        EXPECT_NEAR(std::fabs(p->transform()->position().x - face), POGOGO_SIZE.x / 2, 1.5f) << c.name;
        p->gameObject()->SetActive(false);
    }
}

TEST_P(PogogoTest, DeathReleasesItsContents) { ExpectDeathReleasesContents<Pogogo>(POGOGO_SIZE, Side::Below); }

GROUND_ENEMY_STEPS(PogogoTest);

// --- From its prefab, in the fixture level ---

class PogogoLevelTest : public GroundEnemyLevelTest {};

TEST_F(PogogoLevelTest, HopsOnTheFloorWithItsOwnSound) {
    OpenAndPlay();
    eng::LogCapture log;
    PutBall({40, 120, 0});
    Pogogo* p = Place<Pogogo>("Pogogo", {190, 40, 0});
    ASSERT_NE(p, nullptr);
    // The first hop, from its takeoff to its top.
    float from = -1, highest = 0;
    for (int i = 0; i < 200; ++i) {
        Step();
        if (from < 0 && p->vel.y > 0) from = p->transform()->position().y;
        if (from >= 0 && p->vel.y <= 0) break;
        highest = std::max(highest, p->transform()->position().y);
    }
    ASSERT_GE(from, 0);
    EXPECT_NEAR(highest - from, 51.2f, 3);
    Step(200);
    EXPECT_GE(PlayedClip("SFX/PogogoBounce"), 2);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_FALSE(log.Contains("no state"));
}

TEST(PogogoData, AnimationDataHoldsTheStatesItsCodePlays) { ExpectAnimationData("Pogogo"); }
