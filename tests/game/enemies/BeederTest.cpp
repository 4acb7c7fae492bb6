// The vine crawler: its climb between floor and ceiling at both steps, the hard mode's pulse, its
// place beside the vine, and the vine withering when it dies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/enemies/Beeder.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/world/SpikyVine.h"

// Puts a crawler on a vine between a floor with its top at y 16 and a row of ceiling tiles from y
// 96, and judges it mostly by its vertical velocity. On normal difficulty that speed stays
// constant and only changes sign at each end; on hard a timer makes it surge and slow down.
// Touching it kills it, and its death reaches the vine tile behind it. The level test repeats the
// climb with the prefab.
class BeederTest : public GroundEnemyTest {
protected:
    static constexpr int CEILING_ROW = 4;  // y 96..112
    static constexpr float VINE_X = 200;
    BeederTest() { Tiles(0, GRID_W - 1, CEILING_ROW, MapContainer::SOLID); }

    Beeder* Crawler(bool flip = false) {
        // The position given here is the vine's own. During set-up the crawler shifts itself 6 to
        // one side and 6 up, and flip chooses the side, so flip has to be set in this callback and
        // not after it.
        return SpawnOnFloor<Beeder>(VINE_X, {10, 12}, [&](Beeder* b) {
            b->transform()->SetPosition({VINE_X, 40, 0});
            b->flip = flip;
            b->detectCeilings = true;
            b->detectGround = true;
        });
    }
};

TEST_P(BeederTest, ClingsBesideTheVineFacingAway) {
    struct Case {
        bool flip;
        float x, facing;
    } cases[] = {{false, VINE_X - 6, -1}, {true, VINE_X + 6, 1}};
    for (const Case& c : cases) {
        Beeder* b = Crawler(c.flip);
        EXPECT_EQ(b->transform()->position().x, c.x) << c.flip;
        EXPECT_NEAR(b->transform()->position().y, 46, 40 * dt() + 1e-3f) << "6 up, then one frame's climb";
        EXPECT_EQ(b->facing.x, c.facing) << c.flip;
        EXPECT_EQ(b->gameObject()->name, "Beeder") << "dies as a Beeder whatever it was called";
        b->gameObject()->SetActive(false);
    }
}

TEST_P(BeederTest, ClimbsToTheCeilingAndBackDownAtASteadySpeed) {
    Beeder* b = Crawler();
    EXPECT_EQ(b->vel.y, 40) << "starts climbing";
    float lo = 1e9f, hi = -1e9f;
    int turns = 0;
    float last = b->vel.y;
    // Six seconds at 40 units a second is 240 units of climbing, more than three crossings of 74
    // units, which is why at least three turns are expected.
    for (int f = 0; f < Frames(6); ++f) {
        Step();
        const float y = b->transform()->position().y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
        // This holds on the frames where it turns as well: the velocity flips from 40 to -40
        // without slowing down.
        EXPECT_EQ(std::fabs(b->vel.y), 40) << f;
        EXPECT_EQ(b->vel.x, 0);
        if (b->vel.y != last) ++turns;
        last = b->vel.y;
    }
    // Between a floor at 16 and a ceiling at 96 (74 units of climb from its sensor's reach).
    EXPECT_GE(turns, 3);
    EXPECT_GT(hi, 96 - 10) << "turns at the ceiling, not before";
    EXPECT_LT(hi, 96);
    EXPECT_LT(lo, 16 + 10) << "turns at the floor, not before";
    EXPECT_GT(lo, 16);
}

TEST_P(BeederTest, OnHardItLungesAndRestsEveryHalfSecond) {
    DifficultyStandIn hard(OverMaster::DIF_HARD);
    Beeder* b = Crawler();
    float top = 0;
    int rests = 0;
    bool wasSlow = false;
    // The lunges that start at 0.5, 1.0 and 1.5 s each drop below 15 before the next begins, which
    // gives the three rests. The one starting at 2.0 s is still fast when the loop ends at 2.2 s.
    for (int f = 0; f < Frames(2.2f); ++f) {
        Step();
        const float s = std::fabs(b->vel.y);
        top = std::max(top, s);
        const bool slow = s < 15;
        // Only the drop below 15 counts, so a rest lasting several frames adds one.
        if (slow && !wasSlow) ++rests;
        wasSlow = slow;
    }
    EXPECT_EQ(top, 100);
    // Full speed for its first half second, then a slowing lunge every 0.5 s.
    EXPECT_EQ(rests, 3);
}

TEST_P(BeederTest, OnHardItsPulseRestartsOnLandingExactlyOnZero) {
    DifficultyStandIn hard(OverMaster::DIF_HARD);
    SetStep(0.02f);  // 0.1 - 5 x 0.02 is exactly 0 in float
    Beeder* b = Crawler();
    b->stateTimer = 0.1f;
    for (int i = 0; i < 5; ++i) Step();
    // The fifth step brings the timer to exactly 0 and must reload it in that same step. A check
    // for less than zero alone would leave it at 0 for a frame.
    EXPECT_EQ(b->stateTimer, 0.5f);
    EXPECT_EQ(std::fabs(b->vel.y), 100) << "a fresh lunge, not a standstill";
}

TEST_P(BeederTest, AnyTouchKillsIt) {
    for (Side side : {Side::Front, Side::Back, Side::Above, Side::Below}) {
        Beeder* b = Crawler();
        EXPECT_EQ(Touch(b, side), Outcome::EnemyHurt) << Name(side);
        b->gameObject()->SetActive(false);
    }
}

TEST_P(BeederTest, ItsDeathWithersTheVineBehindIt) {
    // Two vine tiles of its column, and a vine two columns over.
    auto vine = [&](float x, float y) {
        eng::GameObject* go = eng::GameObject::Create("SpikyVine");
        go->SetLayer(8);
        go->transform()->SetPosition({x, y, 0});
        go->AddComponent<eng::BoxCollider2D>()->SetSize({8, 16});
        return go->AddComponent<SpikyVine>();
    };
    SpikyVine* at = vine(VINE_X, 40);
    SpikyVine* above = vine(VINE_X, 56);
    SpikyVine* aside = vine(VINE_X + 32, 40);
    // One frame lets the three vines set themselves up before the crawler is spawned and killed.
    Step();
    Beeder* b = Crawler();
    // The checks follow straight after the touch, so they catch the withering at its first tile,
    // before it reaches the one 16 units above.
    ASSERT_EQ(Touch(b, Side::Above), Outcome::EnemyHurt);
    EXPECT_TRUE(at->broken) << "the tile behind it";
    EXPECT_FALSE(at->coll->enabled()) << "its thorns are off at once";
    EXPECT_FALSE(above->broken) << "the rest of the vine withers in turn, from the tile behind it";
    EXPECT_FALSE(aside->broken);
    EXPECT_TRUE(aside->coll->enabled());
}

TEST_P(BeederTest, AnimationDataHoldsEveryState) { ExpectAnimationData("Beeder"); }

GROUND_ENEMY_STEPS(BeederTest);

class BeederLevelTest : public GroundEnemyLevelTest {};

TEST_F(BeederLevelTest, ClimbsAndComesBackDown) {
    OpenAndPlay();
    eng::LogCapture log;
    PutBall({40, 120, 0});
    Beeder* b = Place<Beeder>("Beeder", {200, 40, 0});
    ASSERT_NE(b, nullptr);
    bool wentUp = false, cameBack = false;
    for (int i = 0; i < 60 * 8 && !cameBack; ++i) {
        Step();
        // It starts out below y 100, so moving down counts only after it has been above that
        // height; an early turn near the start would not pass.
        wentUp = wentUp || b->transform()->position().y > 100;
        cameBack = wentUp && b->vel.y < 0;
    }
    EXPECT_TRUE(cameBack) << "turned at the top of the level";
    EXPECT_FALSE(log.Contains("no state"));
}
