// Level 4-1 "City Gates": what its map and scene hold once the game has loaded them, and the
// real executable playing it headless from its start to its exit with a recorded script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/enemies/Shieldwing.h"
#include "game/enemies/ShieldwingBlue.h"
#include "game/enemies/ShieldwingGreen.h"
#include "game/enemies/Tribune.h"
#include "game/enemies/ground/ShielderOrange.h"
#include "game/state/GameStateFixture.h"
#include "game/world/Gem.h"
#include "game/world/MapContainer.h"
#include "LevelRun.h"

namespace {

constexpr int LEVEL = 24;
constexpr int LEVEL_SCENE = OverMaster::OFFSET_FIRST_LEVEL + LEVEL;
constexpr int LEVEL_COLUMNS = 135;
constexpr int LEVEL_ROWS = 11;
constexpr float ROUTE_Y = 120;       // the ball-height marker
constexpr float PASSAGE_Y = 64;      // the middle of both gates' passages
constexpr float BALL_CLEARANCE = 8;  // about the ball's radius
constexpr float WING_HALF = 7;       // half a Shieldwing's collider
// The script leaves through the right edge near frame 1900; the record is written some 20 later.
constexpr int RUN_FRAMES = 2100;
const std::string LEVEL24_SCRIPT = GLANCE_TEST_DATA "/scripts/level24.txt";

class Level24 : public LevelScene<LEVEL_SCENE> {
protected:
    // The left faces of the gatehouses: columns that close the line but leave the passage open.
    std::vector<float> GateFaces() {
        std::vector<float> faces;
        bool inGate = false;
        for (int column = 0; column < LEVEL_COLUMNS; ++column) {
            const float x = ColumnCentre(column);
            const bool gate = grid().MapContents(x, ROUTE_Y) == MapContainer::SOLID &&
                              grid().MapContents(x, 144 - 8) == MapContainer::SOLID &&
                              grid().MapContents(x, PASSAGE_Y) == MapContainer::EMPTY;
            if (gate && !inGate) faces.push_back(column * 16.0f);
            inGate = gate;
        }
        return faces;
    }
};

}  // namespace

TEST_F(Level24, TheSceneLoadsItsOwnMap) {
    ExpectOwnMap("levels/Level-4-1.tmj", LEVEL_COLUMNS, LEVEL_ROWS);
}

TEST_F(Level24, TheWholeGarrisonIsPostedAndAlive) {
    const std::vector<std::string> kinds = {"Langston",   "Tribune",         "Centurion",      "ShielderOrange",
                                            "Shieldwing", "ShieldwingGreen", "ShieldwingBlue", "ShieldwingRed"};
    std::map<std::string, int> counts;
    for (Enemy* e : eng::GameObject::FindObjectsOfType<Enemy>()) {
        const std::string kind = e->ClassName();
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;  // shots and the like
        EXPECT_GT(e->health, 0) << e->gameObject()->name;
        ++counts[kind];
    }
    for (const std::string& kind : kinds) EXPECT_GE(counts[kind], 1) << kind;
}

TEST_F(Level24, TwoGatesCloseTheLineAndLeaveOnlyTheirPassagesOpen) {
    const std::vector<float> faces = GateFaces();
    ASSERT_EQ(faces.size(), 2u);
    for (float face : faces) {
        // From the passage's top to the roof the face is stone; at the road's height it is open.
        for (float y = 96 + 8; y < 144; y += 16)
            EXPECT_EQ(grid().MapContents(face + 8, y), MapContainer::SOLID) << face << "," << y;
        for (float y = 32 + 8; y < 96; y += 16)
            EXPECT_EQ(grid().MapContents(face + 8, y), MapContainer::EMPTY) << face << "," << y;
    }
    // The level's end is open along the line.
    EXPECT_EQ(grid().MapContents(LEVEL_COLUMNS * 16.0f - 8, ROUTE_Y), MapContainer::EMPTY);
}

TEST_F(Level24, TheShieldThrowerCannotReachTheStopBeforeTheFirstGate) {
    std::vector<ShielderOrange*> throwers = eng::GameObject::FindObjectsOfType<ShielderOrange>();
    ASSERT_EQ(throwers.size(), 1u);
    const eng::Vector3 p = throwers[0]->transform()->position();
    const float reach = std::sqrt(throwers[0]->ATTACK_RANGE[0]);
    const std::vector<float> faces = GateFaces();
    ASSERT_FALSE(faces.empty());
    ASSERT_LT(p.x, faces[0]);
    // The ball stops over the road within two tiles of the face and drops to the passage.
    const float stopX = faces[0] - 32;
    for (float y = 32 + BALL_CLEARANCE; y <= ROUTE_Y; y += 8)
        EXPECT_GT(std::hypot(stopX - p.x, y - p.y), reach) << y;
    // On the line it is within reach only when the ball is nearly over it: it throws up and back.
    EXPECT_GT(ROUTE_Y - p.y, reach * 0.9f);
    EXPECT_LT(ROUTE_Y - p.y, reach);
}

TEST_F(Level24, HoppersAndWingsKeepUnderTheLine) {
    const float under = ROUTE_Y - BALL_CLEARANCE;
    for (Tribune* t : eng::GameObject::FindObjectsOfType<Tribune>())
        EXPECT_LT(t->basePos.y + Tribune::HOP_HEIGHT + 10, under) << t->gameObject()->name;
    struct Wing {
        ShieldwingBase* wing;
        float reachUp;  // its flight's highest point above its centre
    };
    std::vector<Wing> wings;
    for (Shieldwing* w : eng::GameObject::FindObjectsOfType<Shieldwing>()) {
        const bool green = dynamic_cast<ShieldwingGreen*>(w) != nullptr;
        wings.push_back({w, w->RADIUS_FLY[0] * (green ? ShieldwingGreen::BOB_HEIGHT : 1.0f)});
    }
    for (ShieldwingBlue* w : eng::GameObject::FindObjectsOfType<ShieldwingBlue>())
        wings.push_back({w, ShieldwingBlue::RADIUS_FLY});
    ASSERT_GE(wings.size(), 3u);
    for (const Wing& w : wings) EXPECT_LT(w.wing->basePos.y + w.reachUp + WING_HALF, under) << w.wing->gameObject()->name;
}

TEST_F(Level24, ThreeGreenGemsAndTheBlueOneDownInAGapOfTheTowerRow) {
    int green = 0, blue = 0;
    for (Gem* gem : eng::GameObject::FindObjectsOfType<Gem>()) {
        const eng::Vector3 p = gem->transform()->position();
        EXPECT_EQ(grid().MapContents(p.x, p.y), MapContainer::EMPTY) << p.x << "," << p.y;
        if (!gem->isBlue) {
            ++green;
            continue;
        }
        ++blue;
        // Off the line: low between two towers, a tile's room from the nearer one.
        EXPECT_LT(p.y, ROUTE_Y - 48);
        int left = static_cast<int>(p.x) >> 4, right = left;
        while (left > 0 && grid().TileAt(left, LEVEL_ROWS - 1 - 3) != MapContainer::SOLID) --left;
        while (right < LEVEL_COLUMNS - 1 && grid().TileAt(right, LEVEL_ROWS - 1 - 3) != MapContainer::SOLID) ++right;
        EXPECT_GE(p.x - (left + 1) * 16.0f, 16) << "room from the left tower";
        EXPECT_LT(right - left, 12) << "a gap, not the open yard";
    }
    EXPECT_EQ(green, 3);
    EXPECT_EQ(blue, 1);
}

TEST(Level24Run, TheSceneRunsHeadlessWithoutErrorLines) {
    ExpectRunsBrieflyWithoutLines(LEVEL_SCENE, "warning");
}

TEST(Level24Run, TheScriptPassesBothGatesTakesEveryGemAndReachesTheExit) {
    const std::string dump = PlayLevelScript(LEVEL_SCENE, LEVEL24_SCRIPT, RUN_FRAMES);
    ExpectClearedWithEveryGem(dump, LEVEL);
}
