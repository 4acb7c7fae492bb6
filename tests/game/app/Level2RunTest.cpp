// Level 1-3 "Chamber of Shieldlings": what its map and scene hold once the game has loaded them,
// and the real executable playing it headless from its start to its exit with a recorded script.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/enemies/ground/Shielder.h"
#include "game/enemies/ground/ShielderRed.h"
#include "game/state/GameStateFixture.h"
#include "game/world/Gem.h"
#include "game/world/MapContainer.h"
#include "LevelRun.h"

namespace {

constexpr int LEVEL_SCENE = OverMaster::OFFSET_FIRST_LEVEL + 2;
constexpr int LEVEL_COLUMNS = 96;
constexpr int LEVEL_ROWS = 11;
constexpr float FIRST_LINE_Y = 72;  // the ball-height marker, up to the pit
constexpr float LINE_Y = 88;        // the ball's line past the pit
constexpr float CEILING_Y = 128;    // the underside of the ceiling, but for the alcove
constexpr float BALL_CLEARANCE = 8;  // about the ball's radius
constexpr int PEN_ROW = 8;           // the row of the bumps that wall the pens
// The script leaves through the right edge near frame 1560; the record is written some 20 later.
constexpr int RUN_FRAMES = 1800;
const std::string LEVEL2_SCRIPT = GLANCE_TEST_DATA "/scripts/level2.txt";

class Level2 : public LevelScene<LEVEL_SCENE> {
protected:
    static int Column(float x) { return static_cast<int>(x) >> 4; }
};

}  // namespace

TEST_F(Level2, TheSceneLoadsItsOwnMap) {
    ExpectOwnMap("levels/Level-1-3.tmj", LEVEL_COLUMNS, LEVEL_ROWS);
}

TEST_F(Level2, EveryBearerPacesAWalledPenBelowTheBallsLine) {
    std::vector<Enemy*> bearers;
    for (Shielder* s : eng::GameObject::FindObjectsOfType<Shielder>()) bearers.push_back(s);
    for (ShielderRed* r : eng::GameObject::FindObjectsOfType<ShielderRed>()) bearers.push_back(r);
    ASSERT_GE(bearers.size(), 6u);
    int kinds[3] = {};
    for (Enemy* e : bearers) {
        const eng::Vector3 p = e->transform()->position();
        const std::string name = e->gameObject()->name;
        kinds[0] += dynamic_cast<ShielderBlue*>(e) ? 1 : 0;
        kinds[1] += dynamic_cast<ShielderGreen*>(e) ? 1 : 0;
        kinds[2] += dynamic_cast<ShielderRed*>(e) ? 1 : 0;
        EXPECT_GT(e->health, 0) << name;
        // Its head keeps below the lower of the two lines, at any speed.
        EXPECT_LT(p.y + 10, FIRST_LINE_Y - BALL_CLEARANCE) << name;
        EXPECT_EQ(grid().MapContents(p.x, p.y - 16), MapContainer::SOLID) << name << " stands on the floor";
        // A bump on each side walls its pen in (the level's right edge counts as one).
        int left = Column(p.x), right = Column(p.x);
        while (left > 0 && grid().TileAt(left, PEN_ROW) != MapContainer::SOLID) --left;
        while (right < LEVEL_COLUMNS && grid().TileAt(right, PEN_ROW) != MapContainer::SOLID) ++right;
        EXPECT_GT(left, 0) << name;
        EXPECT_LT(right - left, 12) << name << ": a pen, not the whole floor";
    }
    EXPECT_GE(kinds[0], 1) << "a Blue";
    EXPECT_GE(kinds[1], 1) << "a Green";
    EXPECT_EQ(kinds[2], 1) << "one Red";
    EXPECT_EQ(eng::GameObject::FindObjectOfType<ShielderRed>()->health, 3) << "its health from the map";
}

TEST_F(Level2, ThreeGreenGemsOnTheWayAndTheBlueOneUpInTheCeiling) {
    int green = 0, blue = 0, onALine = 0;
    for (Gem* gem : eng::GameObject::FindObjectsOfType<Gem>()) {
        const eng::Vector3 p = gem->transform()->position();
        EXPECT_EQ(grid().MapContents(p.x, p.y), MapContainer::EMPTY) << p.x << "," << p.y;
        if (gem->isBlue) {
            ++blue;
            // Off the line: in the two-tile alcove cut into the ceiling, rock on either side of it.
            EXPECT_GT(p.y, CEILING_Y) << "above the ceiling's underside";
            EXPECT_EQ(grid().MapContents(p.x - 24, p.y), MapContainer::SOLID);
            EXPECT_EQ(grid().MapContents(p.x + 24, p.y), MapContainer::SOLID);
        } else {
            ++green;
            onALine += (p.y == FIRST_LINE_Y || p.y == LINE_Y) ? 1 : 0;
        }
    }
    EXPECT_EQ(green, 3);
    EXPECT_EQ(blue, 1);
    EXPECT_EQ(onALine, 2) << "one green gem lies in the pit, under its bearer";
}

TEST(Level2Run, TheSceneRunsHeadlessWithoutErrorLines) {
    ExpectRunsBrieflyWithoutLines(LEVEL_SCENE, "warning");
}

TEST(Level2Run, TheScriptStompsThePitsBearerTakesEveryGemAndReachesTheExit) {
    const std::string dump = PlayLevelScript(LEVEL_SCENE, LEVEL2_SCRIPT, RUN_FRAMES);
    ExpectClearedWithEveryGem(dump, 2);
}
