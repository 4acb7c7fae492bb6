// Level 2-3 "Dueling Grounds": what its map holds once the game has loaded it, and the real
// executable playing it headless from its start to its exit with a recorded input script.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/enemies/Draggorn.h"
#include "game/enemies/HammerLizard.h"
#include "game/enemies/HammerLizardGreen.h"
#include "game/enemies/HammerLizardYellow.h"
#include "game/state/GameStateFixture.h"
#include "game/world/Ball.h"
#include "game/world/Gem.h"
#include "LevelRun.h"

namespace {

constexpr int LEVEL_SCENE = OverMaster::OFFSET_FIRST_LEVEL + 10;
constexpr int LEVEL_COLUMNS = 144;
constexpr int LEVEL_ROWS = 11;
constexpr float ROUTE_Y = 104;   // the ball's line, from the level's ball-height marker
constexpr float LOW_Y = 56;      // the line under the cover rocks
constexpr float CEILING_Y = 128;  // the ceiling's underside, but for the nook
constexpr float BALL_REACH = Ball::HIT_DETECTION_SIZE * 2;
constexpr float BALL_CLEARANCE = 8;  // about the ball's radius
constexpr float VIEW_HALF_WIDTH = 128;  // the 256-unit view, centred on a ball that waits
constexpr int COVER_ROCKS = 8;
// The script leaves through the right edge near frame 2699; the record is written some 20 later.
constexpr int RUN_FRAMES = 3100;
const std::string LEVEL10_SCRIPT = GLANCE_TEST_DATA "/scripts/level10.txt";

class Level10 : public LevelScene<LEVEL_SCENE> {
protected:
    // The left face of the nearest rock across the line at or left of x (0 if none).
    float CoverFaceLeftOf(float x) {
        for (int c = static_cast<int>(x) / 16; c > 0; --c)
            if (Solid(c * 16.0f + 8, ROUTE_Y) && !Solid(c * 16.0f - 8, ROUTE_Y)) return c * 16.0f;
        return 0;
    }
};

std::vector<Placed> Foes() { return PlacedOf<HammerLizard, HammerLizardGreen, Draggorn>(); }

}  // namespace

TEST_F(Level10, TheSceneLoadsItsOwnMapDrawnWithTheForestsTiles) {
    ExpectOwnMap("levels/Level-2-3.tmj", LEVEL_COLUMNS, LEVEL_ROWS);
    EXPECT_EQ(LoadedTilesets(), (std::vector<std::string>{"../tilesets/ForestTerrain.tsj", "Forest.tsj"}));
}

TEST_F(Level10, EveryKindOfThrowerAndDragonIsPlaced) {
    auto lizards = [](auto pick) {
        size_t n = 0;
        for (HammerLizard* e : eng::GameObject::FindObjectsOfType<HammerLizard>()) n += pick(e) ? 1 : 0;
        return n;
    };
    auto dragons = [](int blue) {
        size_t n = 0;
        for (Draggorn* e : eng::GameObject::FindObjectsOfType<Draggorn>()) n += e->isBlue == blue ? 1 : 0;
        return n;
    };
    struct Kind {
        const char* name;
        std::function<size_t()> count;
    };
    const Kind kinds[] = {
        {"HammerLizard", [&] { return lizards([](HammerLizard* e) { return !dynamic_cast<HammerLizardYellow*>(e); }); }},
        {"HammerLizardYellow", [&] { return lizards([](HammerLizard* e) { return dynamic_cast<HammerLizardYellow*>(e) != nullptr; }); }},
        {"HammerLizardGreen", [] { return eng::GameObject::FindObjectsOfType<HammerLizardGreen>().size(); }},
        {"Draggorn", [&] { return dragons(0); }},
        {"DraggornBlue", [&] { return dragons(1); }},
    };
    for (const Kind& k : kinds) EXPECT_GE(k.count(), 2u) << k.name << ": met alone, then in a pair";
}

TEST_F(Level10, EachCoverRockClosesTheLineAndLeavesTheLowLineOpenUnderIt) {
    int rocks = 0;
    for (int c = 1; c < LEVEL_COLUMNS; ++c) {
        const float x = c * 16.0f + 8;
        if (!Solid(x, ROUTE_Y)) continue;
        rocks += Solid(x - 16, ROUTE_Y) ? 0 : 1;
        EXPECT_TRUE(Solid(x, CEILING_Y + 8)) << "hangs from the ceiling at column " << c;
        for (float y = LOW_Y - BALL_CLEARANCE; y <= LOW_Y + BALL_CLEARANCE; y += 4) EXPECT_TRUE(Empty(x, y)) << c << "," << y;
    }
    EXPECT_EQ(rocks, COVER_ROCKS);
    // Nothing stands on the low line from the start out of the level's right edge: the kerbs
    // stay under it.
    for (float x = 24; x < LEVEL_COLUMNS * 16.0f; x += 8) EXPECT_TRUE(Empty(x, LOW_Y - BALL_REACH)) << x;
}

TEST_F(Level10, EveryFoeStandsBetweenKerbsWithTheLowLineThroughItsHead) {
    const std::vector<Placed> foes = Foes();
    ASSERT_GE(foes.size(), 11u);
    for (const Placed& f : foes) {
        SCOPED_TRACE(f.name);
        const float feet = f.at.y - f.halfHeight;
        // Its set-up lifts it a little off the floor it stands on.
        EXPECT_TRUE(Solid(f.at.x, feet - 8)) << "stands on the floor";
        EXPECT_TRUE(Empty(f.at.x, f.at.y));
        // The ball on the low line strikes it wherever it walks.
        EXPECT_GT(f.at.y + f.halfHeight, LOW_Y - BALL_REACH);
        EXPECT_LT(f.at.y - f.halfHeight, LOW_Y - BALL_REACH);
        // A kerb on each side turns its walk before it reaches the rock on either side.
        for (float dir : {-1.0f, 1.0f}) {
            float x = f.at.x;
            while (Empty(x, feet + 8) && Empty(x, ROUTE_Y)) x += dir * 16;
            EXPECT_TRUE(Solid(x, feet + 8)) << dir << ": a kerb before the rock at " << x;
        }
        // It stands in front of a rock the ball can wait behind.
        EXPECT_GT(CoverFaceLeftOf(f.at.x), 0.0f);
    }
}

TEST_F(Level10, NoDragonIsInSightOfTheBallWaitingBehindItsRock) {
    // A dragon once seen breathes within a second and a half and never stops, and its fire is
    // no sure thing for the rock to stop: it must still be asleep while the ball waits there.
    std::vector<Draggorn*> dragons = eng::GameObject::FindObjectsOfType<Draggorn>();
    ASSERT_GE(dragons.size(), 4u);
    for (Draggorn* d : dragons) {
        const eng::Vector3 p = d->transform()->position();
        const float halfWidth = HalfWidth(d);
        const float waiting = CoverFaceLeftOf(p.x) - BALL_CLEARANCE;
        EXPECT_GT(p.x - halfWidth - Draggorn::DRAGGORN_WAKE_MARGIN, waiting + VIEW_HALF_WIDTH) << d->gameObject()->name;
    }
}

TEST_F(Level10, ThreeGreenGemsAndTheBlueOneInANookOverTheGreenLizard) {
    int green = 0, blue = 0, low = 0;
    for (Gem* gem : eng::GameObject::FindObjectsOfType<Gem>()) {
        const eng::Vector3 p = gem->transform()->position();
        EXPECT_TRUE(Empty(p.x, p.y)) << p.x << "," << p.y;
        if (gem->isBlue) {
            ++blue;
            // Off the route: in a nook cut into the ceiling, rock on either side of it.
            EXPECT_GT(p.y, CEILING_Y);
            EXPECT_TRUE(Solid(p.x - 24, p.y));
            EXPECT_TRUE(Solid(p.x + 24, p.y));
        } else {
            ++green;
            low += p.y == LOW_Y ? 1 : 0;
        }
    }
    EXPECT_EQ(green, 3);
    EXPECT_EQ(blue, 1);
    EXPECT_EQ(low, 2) << "two green gems lie on the low line behind a foe";
}

TEST(Level10Run, TheSceneRunsHeadlessWithoutErrorLines) {
    ExpectRunsBrieflyWithoutLines(LEVEL_SCENE, "warning");
}

TEST(Level10Run, TheScriptBeatsEveryFoeTakesEveryGemAndReachesTheExit) {
    const std::string dump = PlayLevelScript(LEVEL_SCENE, LEVEL10_SCRIPT, RUN_FRAMES);
    ExpectClearedWithEveryGem(dump, 10);
}
