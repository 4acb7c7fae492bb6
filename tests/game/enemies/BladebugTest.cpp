// The Bladebug: its endless bounce with every third bounce high, on both difficulties and both
// steps; the spikes flipping at each bounce and what each side of it answers; turning off walls
// in the air; dropping out of the level over a pit; its death.
#include <gtest/gtest.h>

#include "game/enemies/Bladebug.h"
#include "game/enemies/GroundEnemyFixture.h"

namespace {
constexpr eng::Vector2 BLADEBUG_SIZE{14, 10};
}

class BladebugTest : public GroundEnemyTest {
protected:
    // The floor is two tiles thick in these tests, which is why the pit test clears both FLOOR_ROW
    // and the row above it.
    BladebugTest() { ThickFloor(); }
    Bladebug* Bug(float x = 320) { return SpawnOnFloor<Bladebug>(x, BLADEBUG_SIZE); }
    // Runs until its next bounce (at most 3 s); false when none came.
    bool UntilBounce() {
        // A bounce is known by its sound. Counting on from the plays so far keeps earlier bounces
        // out of it, and the return comes on the very frame of the new one.
        const int bounces = Played(CLIP_OWN);
        for (int i = 0; i < Frames(3); ++i) {
            Step();
            if (Played(CLIP_OWN) > bounces) return true;
        }
        return false;
    }
};

TEST_P(BladebugTest, EveryThirdBounceIsHigh) {
    struct Case {
        int difficulty;
        float jump, fall, walk;
    } cases[] = {{OverMaster::DIF_NORMAL, 250, 1100, 80},
                 {OverMaster::DIF_HARD, 200, 700, 60},
                 {OverMaster::DIF_SEVERE, 200, 700, 60}};
    for (const Case& c : cases) {
        DifficultyStandIn difficulty(c.difficulty);
        Bladebug* b = Bug();
        // Six tops fit into 5 s: at a jump of 200 and a fall of 700, two ordinary bounces last
        // 0.57 s each and a high one 0.86 s, so two rounds of three take about 4 s.
        const Flight f = Follow(b, 5);
        ASSERT_GE(f.tops.size(), 6u) << c.difficulty;
        for (size_t i = 0; i < 6; ++i) {
            // Tops 2 and 5 are the high ones. On normal, v is 250 or 375, which gives heights of
            // 28.4 or 63.9 units. The tolerance is one frame's travel at take-off speed plus half
            // a unit.
            const float v = (i % 3 == 2) ? 1.5f * c.jump : c.jump;
            EXPECT_NEAR(f.tops[i], v * v / (2 * c.fall), v * dt() + 0.5f)
                << "difficulty " << c.difficulty << ", top " << i;
            EXPECT_FLOAT_EQ(f.topXSpeeds[i], c.walk) << c.difficulty;
        }
        EXPECT_EQ(Played(CLIP_OWN), static_cast<int>(f.takeoffs.size())) << "a sound for each bounce";
        b->gameObject()->SetActive(false);
        // The sound count is compared with this pass's take-offs alone, so its plays must be gone
        // before the next difficulty.
        eng::AudioDevice::ClearHistory();
    }
}

TEST_P(BladebugTest, SpikesFlipAtEachBounceAndDecideWhoIsHurt) {
    // Up to the first bounce its spikes are underneath; then on top; then underneath again.
    struct Case {
        int bounces;  // before the touch
        Side side;
        // Shifts a side touch up or down. With the spikes underneath, -10 meets them and hurts the
        // ball, while 10 comes in above them and hurts the bug; after one bounce it is the
        // reverse.
        float lift;
        Outcome expected;
    } cases[] = {
        {0, Side::Below, 0, Outcome::BallHurt},    {0, Side::Front, -10, Outcome::BallHurt},
        {0, Side::Back, -10, Outcome::BallHurt},   {0, Side::Above, 0, Outcome::EnemyHurt},
        {0, Side::Front, 10, Outcome::EnemyHurt},  {0, Side::Back, 10, Outcome::EnemyHurt},
        {1, Side::Above, 0, Outcome::BallHurt},    {1, Side::Front, 10, Outcome::BallHurt},
        {1, Side::Back, 10, Outcome::BallHurt},    {1, Side::Below, 0, Outcome::EnemyHurt},
        {1, Side::Front, -10, Outcome::EnemyHurt}, {2, Side::Below, 0, Outcome::BallHurt},
        {2, Side::Above, 0, Outcome::EnemyHurt},
    };
    for (const Case& c : cases) {
        Bladebug* b = Bug();
        for (int i = 0; i < c.bounces; ++i) ASSERT_TRUE(UntilBounce());
        EXPECT_EQ(b->spikesUp, c.bounces % 2 == 1);
        EXPECT_EQ(Touch(b, c.side, c.lift), c.expected)
            << "after " << c.bounces << " bounces, from " << Name(c.side) << " lifted " << c.lift;
        b->gameObject()->SetActive(false);
        eng::AudioDevice::ClearHistory();
    }
}

TEST_P(BladebugTest, TurnsOffAWallInTheAir) {
    struct Case {
        const char* name;
        int wallColumn;
        float speedAfter;
    } cases[] = {{"left wall", 17, 80}, {"right wall", 22, -80}};
    for (const Case& c : cases) {
        // Takes down the previous case's wall. The rows stop short of FLOOR_ROW - 1 because that
        // one is the upper row of the thick floor.
        for (int row = FLOOR_ROW - 4; row < FLOOR_ROW - 1; ++row) Tiles(0, GRID_W - 1, row, MapContainer::EMPTY);
        for (int row = FLOOR_ROW - 4; row < FLOOR_ROW - 1; ++row)
            Tiles(c.wallColumn, c.wallColumn, row, MapContainer::SOLID);
        Bladebug* b = Bug(c.wallColumn < 20 ? 300 : 340);
        // It sets out to the left, so for the right wall both its facing and its speed are turned
        // first.
        if (c.speedAfter < 0) {
            b->facing = b->FACING_RIGHT;
            b->vel.x = 80;
        }
        // The face it meets: the right side of column 17 at x 288, or the left side of column 22
        // at 352. Half its width is 7, so it should turn with its centre near 295 or 345.
        const float wallX = c.wallColumn * 16.0f + (c.speedAfter > 0 ? 16 : 0);
        bool turned = false;
        for (int i = 0; i < Frames(3) && !turned; ++i) {
            Step();
            turned = b->vel.x == c.speedAfter;
        }
        ASSERT_TRUE(turned) << c.name;
        EXPECT_EQ(b->facing.x, c.speedAfter > 0 ? 1 : -1) << c.name;
        EXPECT_NEAR(b->transform()->position().x, wallX + (c.speedAfter > 0 ? 7 : -7), 2) << c.name << ": at the wall";
        b->gameObject()->SetActive(false);
    }
}

TEST_P(BladebugTest, OverAPitToTheBottomItDropsOutOfTheLevel) {
    Tiles(15, 25, FLOOR_ROW - 1, MapContainer::EMPTY);
    Tiles(15, 25, FLOOR_ROW, MapContainer::EMPTY);
    // Moved to y 100 over the gap, which runs from x 240 to 416. At normal's fall of 1100 and walk
    // of 80, dropping 100 units takes about 0.43 s and drifts about 34, well clear of the sides.
    Bladebug* b = SpawnOnFloor<Bladebug>(330, BLADEBUG_SIZE, [](Bladebug* t) {
        t->transform()->SetPosition({330, 100, 0});
    });
    // Asked before the fall as well, so that the false answer at the end shows a change.
    ASSERT_TRUE(Standing(b));
    const Flight f = Follow(b, 5);
    EXPECT_TRUE(f.takeoffs.empty()) << "never bounced on the level's bottom edge";
    EXPECT_FALSE(b->gameObject()->activeSelf()) << "switched off once it fell out";
    EXPECT_TRUE(b->fellOffScreen);
    EXPECT_FALSE(Standing(b)) << "no longer one of the level's enemies to beat";
}

// Above is the side that hurts it before its first bounce, while the spikes are underneath.
TEST_P(BladebugTest, DeathReleasesItsContents) { ExpectDeathReleasesContents<Bladebug>(BLADEBUG_SIZE, Side::Above); }

GROUND_ENEMY_STEPS(BladebugTest);

// --- From its prefab, in the fixture level ---

class BladebugLevelTest : public GroundEnemyLevelTest {};

TEST_F(BladebugLevelTest, BouncesFlippingItsSpikesThenDropsIntoThePitAndOutOfTheLevel) {
    OpenAndPlay();
    eng::LogCapture log;
    PutBall({40, 120, 0});
    // Just left of the pit, heading for it.
    Bladebug* b = Place<Bladebug>("Bladebug", {210, 37, 0});
    ASSERT_NE(b, nullptr);
    b->facing = b->FACING_RIGHT;
    b->vel.x = b->SPEED_WALK[0];
    bool flippedUp = false;
    for (int i = 0; i < 300 && b->gameObject()->activeSelf(); ++i) {
        Step();
        // Remembered once seen, because a later bounce flips the spikes back and the animation no
        // longer shows.
        flippedUp = flippedUp || Playing(b, "Bladebug_FlipSpikesHigh");
    }
    EXPECT_TRUE(flippedUp);
    EXPECT_GE(PlayedClip("SFX/BladebugBounce"), 1);
    EXPECT_FALSE(b->gameObject()->activeSelf()) << "switched off once out of the level";
    EXPECT_TRUE(b->fellOffScreen);
    EXPECT_FALSE(log.Contains("no state"));
}

TEST(BladebugData, AnimationDataHoldsTheStatesItsCodePlays) { ExpectAnimationData("Bladebug"); }
