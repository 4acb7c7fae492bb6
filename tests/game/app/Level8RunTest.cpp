// Level 2-1 "Outside the Cave": what its map holds once the game has loaded it, and the real
// executable playing it headless from its start to its exit with a recorded input script.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/enemies/LeafMeelone.h"
#include "game/enemies/LeafMeeloneSneaky.h"
#include "game/enemies/Mulchy.h"
#include "game/enemies/Shlug.h"
#include "game/state/GameStateFixture.h"
#include "game/world/Gem.h"
#include "LevelRun.h"

namespace {

constexpr int LEVEL_SCENE = OverMaster::OFFSET_FIRST_LEVEL + 8;
constexpr int LEVEL_COLUMNS = 136;
constexpr int LEVEL_ROWS = 11;
constexpr float ROUTE_Y = 112;      // the ball's line, from the level's ball-height marker
constexpr float LOW_Y = 72;         // the line under the low canopy
constexpr float CANOPY_Y = 128;     // the canopy's underside along the line
constexpr float BALL_CLEARANCE = 8;  // about the ball's radius
constexpr float PEN_REACH = 16 * 16;  // a pen is narrower than this
// The script leaves through the right edge near frame 1725; the record is written some 20 later.
constexpr int RUN_FRAMES = 2000;
const std::string LEVEL8_SCRIPT = GLANCE_TEST_DATA "/scripts/level8.txt";

class Level8 : public LevelScene<LEVEL_SCENE> {
protected:
    // The line the ball flies over x: under the low canopy where it closes the upper line.
    float LineAt(float x) { return Solid(x, ROUTE_Y) ? LOW_Y : ROUTE_Y; }
};

std::vector<Placed> Walkers() { return PlacedOf<LeafMeelone, Mulchy, Shlug>(); }

}  // namespace

TEST_F(Level8, TheSceneLoadsItsOwnMapDrawnWithTheForestsTiles) {
    ExpectOwnMap("levels/Level-2-1.tmj", LEVEL_COLUMNS, LEVEL_ROWS);
    EXPECT_EQ(LoadedTilesets(), (std::vector<std::string>{"../tilesets/ForestTerrain.tsj", "Forest.tsj"}));
    // The way out: open from the ball's line to the canopy.
    ExpectWayOutOpen(LEVEL_COLUMNS, ROUTE_Y - BALL_CLEARANCE, CANOPY_Y);
}

TEST_F(Level8, EachOfTheForestsFirstCreaturesIsPlaced) {
    struct Kind {
        const char* name;
        std::function<size_t()> count;
        size_t atLeast;
    };
    const Kind kinds[] = {
        {"LeafMeelone", [] { return eng::GameObject::FindObjectsOfType<LeafMeelone>().size(); }, 3},
        {"LeafMeeloneSneaky", [] { return eng::GameObject::FindObjectsOfType<LeafMeeloneSneaky>().size(); }, 2},
        {"Mulchy", [] { return eng::GameObject::FindObjectsOfType<Mulchy>().size(); }, 1},
        {"Shlug", [] { return eng::GameObject::FindObjectsOfType<Shlug>().size(); }, 1},
    };
    for (const Kind& k : kinds) EXPECT_GE(k.count(), k.atLeast) << k.name;
}

TEST_F(Level8, EveryWalkerPacesAWalledPenWellUnderTheLineOverIt) {
    int underLowCanopy = 0;
    for (const Placed& w : Walkers()) {
        SCOPED_TRACE(w.name);
        const float feet = w.at.y - w.halfHeight;
        EXPECT_TRUE(Empty(w.at.x, w.at.y));
        EXPECT_TRUE(Solid(w.at.x, feet - 1)) << "stands on the ground";
        const float line = LineAt(w.at.x);
        underLowCanopy += line == LOW_Y ? 1 : 0;
        // A gap of a ball's radius between its head and the ball flying over it.
        EXPECT_LE(w.at.y + w.halfHeight, line - 2 * BALL_CLEARANCE);
        // A wall on each side keeps it in, and each wall's top is under the line as well.
        for (float dir : {-1.0f, 1.0f}) {
            float x = w.at.x;
            while (Empty(x, feet + 8) && std::abs(x - w.at.x) < PEN_REACH) x += dir * 16;
            ASSERT_TRUE(Solid(x, feet + 8)) << dir << ": a pen, not the whole floor";
            EXPECT_TRUE(Empty(x, LineAt(x) - BALL_CLEARANCE)) << dir << " at x " << x;
        }
    }
    EXPECT_GE(underLowCanopy, 2) << "the twist: walkers close under the low line";
}

TEST_F(Level8, EveryHiddenLeafMeeloneSitsInItsBushUnderTheLine) {
    int onStumps = 0, underLowCanopy = 0;
    for (LeafMeeloneSneaky* s : eng::GameObject::FindObjectsOfType<LeafMeeloneSneaky>()) {
        const eng::Vector3 p = s->transform()->position();
        SCOPED_TRACE(s->gameObject()->name);
        const float half = HalfHeight(s);
        EXPECT_TRUE(Empty(p.x, p.y));
        EXPECT_TRUE(Solid(p.x, p.y - half - 1)) << "on the ground it hides in";
        const float line = LineAt(p.x);
        EXPECT_LE(p.y + half, line - 2 * BALL_CLEARANCE);
        // A stump: the ground it sits on drops away on both sides.
        onStumps += Empty(p.x - 24, p.y - half - 1) && Empty(p.x + 24, p.y - half - 1) ? 1 : 0;
        underLowCanopy += line == LOW_Y ? 1 : 0;
    }
    EXPECT_GE(onStumps, 1);
    EXPECT_GE(underLowCanopy, 1);
}

TEST_F(Level8, TheLowCanopyClosesTheLineButLeavesTheLowerOneOpen) {
    int first = -1, last = -1;
    for (int c = 1; c < LEVEL_COLUMNS; ++c) {
        const float x = c * 16.0f + 8;
        if (!Solid(x, ROUTE_Y)) continue;
        if (first < 0) first = c;
        EXPECT_TRUE(last < 0 || last == c - 1) << "one low stretch, at column " << c;
        last = c;
        for (float y : {LOW_Y - BALL_CLEARANCE, LOW_Y, LOW_Y + BALL_CLEARANCE}) EXPECT_TRUE(Empty(x, y)) << c << "," << y;
    }
    ASSERT_GE(first, 0);
    EXPECT_GE(last - first, 8) << "long enough to be a stretch";
    // Room to stop and drop before it, and to climb back after it.
    for (int c : {first - 2, first - 1, last + 1, last + 2})
        for (float y = LOW_Y - BALL_CLEARANCE; y <= ROUTE_Y + BALL_CLEARANCE; y += 8)
            EXPECT_TRUE(Empty(c * 16.0f + 8, y)) << c << "," << y;
}

TEST_F(Level8, ThreeGreenGemsOnTheLinesAndTheBlueOneUpInAGapInTheCanopy) {
    int green = 0, blue = 0, low = 0;
    for (Gem* gem : eng::GameObject::FindObjectsOfType<Gem>()) {
        const eng::Vector3 p = gem->transform()->position();
        EXPECT_TRUE(Empty(p.x, p.y)) << p.x << "," << p.y;
        if (gem->isBlue) {
            ++blue;
            // Off the line: above the canopy's underside, canopy on either side of it.
            EXPECT_GT(p.y, CANOPY_Y);
            EXPECT_TRUE(Solid(p.x - 40, p.y));
            EXPECT_TRUE(Solid(p.x + 40, p.y));
        } else {
            ++green;
            EXPECT_EQ(p.y, LineAt(p.x)) << p.x;
            low += p.y == LOW_Y ? 1 : 0;
        }
    }
    EXPECT_EQ(green, 3);
    EXPECT_EQ(blue, 1);
    EXPECT_EQ(low, 1) << "one under the low canopy";
}

TEST(Level8Run, TheSceneRunsHeadlessWithoutErrorLines) {
    ExpectRunsBrieflyWithoutLines(LEVEL_SCENE, "warning");
}

TEST(Level8Run, TheScriptFliesOverTheLeafFolkUnderTheLowCanopyAndOutWithEveryGem) {
    const std::string dump = PlayLevelScript(LEVEL_SCENE, LEVEL8_SCRIPT, RUN_FRAMES);
    // Cleared with every gem: complete from the next map visit on, and the next level opens.
    ExpectClearedWithEveryGem(dump, 8);
}
