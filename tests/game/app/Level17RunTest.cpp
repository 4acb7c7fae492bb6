// Level 3-1 "Rocky Coast": what its map holds once the game has loaded it (dry ledges between
// flooded pools, the sea arches that send the ball under water, urchins and sunken Doubloons below
// the line, the fisherman on his cliff), and the real executable playing it headless from its
// start to its exit with a recorded script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/enemies/Doubloon.h"
#include "game/enemies/Durrchin.h"
#include "game/enemies/FishingWaddler.h"
#include "game/enemies/OldBoot.h"
#include "game/enemies/ProjectileSimple.h"
#include "game/state/GameStateFixture.h"
#include "game/state/SaveKeys.h"
#include "game/world/Gem.h"
#include "LevelRun.h"

namespace {

constexpr int LEVEL_INDEX = 17;
constexpr int LEVEL_SCENE = OverMaster::OFFSET_FIRST_LEVEL + LEVEL_INDEX;
constexpr int LEVEL_COLUMNS = 100;
constexpr int LEVEL_ROWS = 11;
constexpr float ROUTE_Y = 112;        // the ball's line, from the level's ball-height marker
constexpr float WATER_Y = 72;         // the surface, from the level's water marker
constexpr float VIEW_TOP = 144;       // the rock above the view closes the sky
constexpr float BALL_CLEARANCE = 8;   // about the ball's radius
// After its dive under the arch the ball comes back to the line a few units high; the corridor
// along the line must hold it too.
constexpr float LINE_SLACK = 6;
// The script sends the ball out through the right edge near frame 1565; the level ends about
// 20 frames later and its record is written then.
constexpr int RUN_FRAMES = 1800;
const std::string LEVEL17_SCRIPT = GLANCE_TEST_DATA "/scripts/level17.txt";

class Level17 : public LevelScene<LEVEL_SCENE> {
protected:
    // How far an urchin's spike reaches from its centre, from its own polygon.
    static float SpikeReach(Durrchin* u) {
        float reach = 0;
        for (const eng::Vector2& p : u->polyColl->points()) reach = std::max({reach, std::abs(p.x), std::abs(p.y)});
        return reach;
    }
};

}  // namespace

TEST_F(Level17, TheSceneLoadsItsOwnMapOnTheSeasTilesetsFloodedToItsMarker) {
    ExpectOwnMap("levels/Level-3-1.tmj", LEVEL_COLUMNS, LEVEL_ROWS);
    EXPECT_EQ(LoadedTilesets(), (std::vector<std::string>{"../tilesets/SeaTerrain.tsj", "Sea.tsj"}));
    EXPECT_FLOAT_EQ(master().waterLevel, WATER_Y);
    ASSERT_TRUE(master().waterObject);
    EXPECT_TRUE(master().waterObject->activeSelf()) << "the surface is shown";
    EXPECT_FLOAT_EQ(eng::GameObject::Find("Ball")->transform()->position().y, ROUTE_Y);
}

TEST_F(Level17, DryLedgesAndFloodedPoolsLieUnderTheLineAndOnlyTheSeaArchesCloseIt) {
    int pools = 0, arch = 0, arches = 0;
    bool inArch = false;
    bool inPool = false;
    for (int c = 1; c < LEVEL_COLUMNS; ++c) {
        const float x = c * 16.0f + 8;
        SCOPED_TRACE("column " + std::to_string(c));
        if (Solid(x, ROUTE_Y)) {
            // An arch: its foot under the surface, open water under it, room for the ball.
            arches += inArch ? 0 : 1;
            inArch = true;
            ++arch;
            float foot = ROUTE_Y;
            while (Solid(x, foot - 1)) foot -= 1;
            EXPECT_LT(foot, WATER_Y) << "its foot is under the surface";
            EXPECT_GT(foot - FloorBelow(x, foot - 1), 3 * BALL_CLEARANCE) << "the way under it";
            continue;
        }
        inArch = false;
        const float floor = FloorBelow(x, ROUTE_Y);
        EXPECT_LT(floor + BALL_CLEARANCE, ROUTE_Y) << "the line clears the rock below";
        EXPECT_GT(CeilingAbove(x, ROUTE_Y) - BALL_CLEARANCE, ROUTE_Y + LINE_SLACK) << "and the rock above";
        const bool flooded = floor < WATER_Y;
        if (flooded && !inPool) ++pools;
        inPool = flooded;
        if (!flooded) {
            EXPECT_GE(floor, WATER_Y + BALL_CLEARANCE) << "a ledge, dry above the water";
        }
    }
    EXPECT_EQ(arches, 2);
    EXPECT_GT(arch, 2 * 2) << "the second arch is the wider";
    EXPECT_GE(pools, 5);
    // The way out is open from under the line to the top of the view.
    ExpectWayOutOpen(LEVEL_COLUMNS, ROUTE_Y - BALL_CLEARANCE, VIEW_TOP);
}

TEST_F(Level17, UrchinsFloatUnderWaterAndTwoFlankTheBlueGemsGap) {
    std::vector<Durrchin*> urchins = eng::GameObject::FindObjectsOfType<Durrchin>();
    ASSERT_GE(urchins.size(), 3u);
    const Gem* blue = nullptr;
    for (Gem* g : eng::GameObject::FindObjectsOfType<Gem>())
        if (g->isBlue) blue = g;
    ASSERT_NE(blue, nullptr);
    const float gemX = blue->transform()->position().x;
    float gapLeft = -1, gapRight = -1;  // the room the urchins leave the ball either side of the gem
    for (Durrchin* u : urchins) {
        ASSERT_TRUE(u->polyColl);
        const eng::Vector3 p = u->basePos;
        const float reach = SpikeReach(u);
        SCOPED_TRACE("Durrchin at x " + std::to_string(p.x));
        // Its spike at the top of its float stays under the surface, so never near the line.
        EXPECT_LT(p.y + u->DIST_FLOAT[0] + reach, WATER_Y);
        EXPECT_FALSE(Solid(p.x, p.y - u->DIST_FLOAT[0] - reach)) << "it floats clear of the bed";
        const float room = std::abs(p.x - gemX) - reach;
        if (room > 0 && room < 48) (p.x < gemX ? gapLeft : gapRight) = room;
    }
    EXPECT_GT(gapLeft, BALL_CLEARANCE * 1.5f) << "an urchin on the gap's left, clear of a straight dive";
    EXPECT_GT(gapRight, BALL_CLEARANCE * 1.5f) << "and one on its right";
}

TEST_F(Level17, DoubloonsWalkSunkenBedsAndTheirShotsBurnOutShortOfTheLine) {
    std::vector<Doubloon*> coins = eng::GameObject::FindObjectsOfType<Doubloon>();
    ASSERT_GE(coins.size(), 2u);
    for (Doubloon* d : coins) {
        const eng::Vector3 p = d->transform()->position();
        const float half = HalfHeight(d);
        SCOPED_TRACE("Doubloon at x " + std::to_string(p.x));
        EXPECT_TRUE(Solid(p.x, p.y - half - 1)) << "it stands on a bed";
        EXPECT_LT(p.y + half, WATER_Y) << "under the surface";
        ASSERT_FALSE(d->projectile.empty());
        ProjectileSimple* shot = d->projectile[0]->GetComponent<ProjectileSimple>();
        ASSERT_NE(shot, nullptr);
        const float shotRadius = shot->GetComponent<eng::CircleCollider2D>()->radius();
        const float reach = p.y + d->projectileLaunchOffset.y + shot->SPEED[0] * shot->BURNOUT_TIME[0] + shotRadius;
        EXPECT_LT(reach, ROUTE_Y - BALL_CLEARANCE) << "a shot straight up burns out below the ball";
    }
}

TEST_F(Level17, TheFishermanSitsOnACliffsEdgeWithHisLineOverAPoolBelowTheBall) {
    FishinWaddler* fisher = eng::GameObject::FindObjectOfType<FishinWaddler>();
    ASSERT_NE(fisher, nullptr);
    const eng::Vector3 p = fisher->transform()->position();
    const float half = HalfHeight(fisher);
    EXPECT_TRUE(Solid(p.x, p.y - half - 1)) << "on a ledge";
    EXPECT_GT(p.y - half, WATER_Y) << "a dry one";
    EXPECT_LT(fisher->facing.x, 0) << "facing the pool on his left";
    ASSERT_TRUE(fisher->fishinHook);
    const eng::Vector3 hook = fisher->fishinHook->transform()->position();
    EXPECT_LT(hook.x, p.x);
    EXPECT_LT(FloorBelow(hook.x, hook.y), WATER_Y) << "the line drops into the water";
    EXPECT_LT(p.y + half, ROUTE_Y - BALL_CLEARANCE) << "the ball passes over him";
    FishinOldBoot* boot = eng::GameObject::FindObjectOfType<FishinOldBoot>();
    ASSERT_NE(boot, nullptr);
    const float bootTop = boot->transform()->position().y + HalfHeight(boot);
    EXPECT_LT(bootTop, ROUTE_Y - BALL_CLEARANCE) << "the boot hangs from his rest point down, never up";
}

TEST_F(Level17, ItHoldsThreeGreenGemsAndABlueOneOnAPoolBed) {
    int green = 0, blue = 0, underArch = 0;
    for (Gem* gem : eng::GameObject::FindObjectsOfType<Gem>()) {
        const eng::Vector3 p = gem->transform()->position();
        EXPECT_FALSE(Solid(p.x, p.y)) << p.x << "," << p.y;
        if (gem->isBlue) {
            ++blue;
            EXPECT_LT(p.y, WATER_Y) << "off the line, down in a pool";
            EXPECT_LE(p.y - FloorBelow(p.x, p.y), 2 * BALL_CLEARANCE) << "on its bed";
        } else {
            ++green;
            // Under an arch: its rock overhead, under the surface.
            if (p.y < WATER_Y && CeilingAbove(p.x, p.y) < WATER_Y) ++underArch;
        }
    }
    EXPECT_EQ(green, 3);
    EXPECT_EQ(blue, 1);
    EXPECT_EQ(underArch, 2) << "a green gem waits under each arch";
}

TEST(Level17Run, TheSceneRunsHeadlessWithoutErrorLines) {
    ExpectRunsBrieflyWithoutLines(LEVEL_SCENE, "warning");
}

TEST(Level17Run, TheScriptDivesUnderBothArchesAndDownTheUrchinsGapSparesTheFishermanAndReachesTheExit) {
    const std::string dump = PlayLevelScript(LEVEL_SCENE, LEVEL17_SCRIPT, RUN_FRAMES);
    ExpectClearedWithEveryGem(dump, LEVEL_INDEX);
    EXPECT_EQ(DumpedPref(dump, SaveKeys::AchievementQueued(OverMaster::AC_SPAREFISHERMAN)), "1")
        << "the ball never touched him";
}
