// Level 1-4 "Flooded Grotto": what its map holds once the game has loaded it (the water, the
// swimmers under it, the shells on the sunken ledges, the rock that sends the ball under water), and
// the real executable playing it headless from its start to its exit with a recorded script.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "game/enemies/Underwaddler.h"
#include "game/enemies/Whelk.h"
#include "game/state/GameStateFixture.h"
#include "game/world/Ball.h"
#include "game/world/Gem.h"
#include "game/world/MapContainer.h"
#include "LevelRun.h"

namespace {

constexpr int LEVEL_INDEX = 3;
constexpr int LEVEL_SCENE = OverMaster::OFFSET_FIRST_LEVEL + LEVEL_INDEX;
constexpr int LEVEL_COLUMNS = 64;
constexpr int LEVEL_ROWS = 11;
constexpr float ROUTE_Y = 112;    // the ball's line, from the level's ball-height marker
constexpr float CEILING_Y = 128;  // the underside of the ceiling along the route
constexpr float WATER_Y = 72;     // the surface, from the level's water marker
// The ball touches what comes within its probes: one probe ahead of its centre, one to each side.
constexpr float BALL_REACH = Ball::HIT_DETECTION_SIZE * 2;
// The script sends the ball out through the right edge near frame 1120; the level ends about
// 20 frames later and its record is written then.
constexpr int RUN_FRAMES = 1400;
const std::string LEVEL3_SCRIPT = GLANCE_TEST_DATA "/scripts/level3.txt";

class Level3 : public LevelScene<LEVEL_SCENE> {};

}  // namespace

TEST_F(Level3, TheSceneLoadsItsOwnMapFloodedToItsMarker) {
    ExpectOwnMap("levels/Level-1-4.tmj", LEVEL_COLUMNS, LEVEL_ROWS);
    EXPECT_FLOAT_EQ(master().waterLevel, WATER_Y);
    ASSERT_TRUE(master().waterObject);
    EXPECT_TRUE(master().waterObject->activeSelf()) << "the surface is shown";
    // The ball starts dry, on its line; the way out is open from the line to the ceiling.
    EXPECT_FLOAT_EQ(eng::GameObject::Find("Ball")->transform()->position().y, ROUTE_Y);
    ExpectWayOutOpen(LEVEL_COLUMNS, ROUTE_Y - 8, CEILING_Y);
}

TEST_F(Level3, UnderwaddlersSwimTheBasinsAndWhelksPaceTheSunkenLedgesBelowTheLine) {
    int swimmers = 0, shells = 0;
    for (Underwaddler* u : eng::GameObject::FindObjectsOfType<Underwaddler>()) {
        ++swimmers;
        const eng::Vector3 p = u->transform()->position();
        SCOPED_TRACE("Underwaddler at x " + std::to_string(p.x));
        const float h = HalfHeight(u);
        EXPECT_EQ(grid().MapContents(p.x, p.y - h - 1), MapContainer::SOLID) << "rests on a basin floor";
        EXPECT_LT(p.y + h, WATER_Y) << "under the surface";
        // Three strokes, each rising v^2 / 2g: the top of its swim, still under water.
        const float v = u->SPEED_JUMP[0], g = u->SPEED_SINK[0];
        EXPECT_LT(p.y + h + 3 * v * v / (2 * g), WATER_Y);
        EXPECT_EQ(u->projectile.size(), 2u) << "its own shots";
    }
    for (Whelk* w : eng::GameObject::FindObjectsOfType<Whelk>()) {
        ++shells;
        const eng::Vector3 p = w->transform()->position();
        SCOPED_TRACE("Whelk at x " + std::to_string(p.x));
        EXPECT_EQ(grid().MapContents(p.x, p.y - Whelk::WHELK_HALF_HEIGHT - 1), MapContainer::SOLID) << "on its ledge";
        EXPECT_LT(p.y - Whelk::WHELK_HALF_HEIGHT, WATER_Y) << "a sunken ledge";
        EXPECT_LT(p.y + Whelk::WHELK_HALF_HEIGHT + BALL_REACH, ROUTE_Y) << "the ball flies over its shell";
    }
    EXPECT_GE(swimmers, 3);
    EXPECT_GE(shells, 2);
}

TEST_F(Level3, RockHangsIntoTheWaterAcrossTheLineSoTheWayOnIsUnderIt) {
    // Along the line, the first column closed between the line and the surface.
    int closed = -1;
    for (int c = 1; c < LEVEL_COLUMNS && closed < 0; ++c)
        if (grid().MapContents(c * 16.0f + 8, ROUTE_Y) == MapContainer::SOLID) closed = c;
    ASSERT_GE(closed, 0);
    float underside = ROUTE_Y;
    while (grid().MapContents(closed * 16.0f + 8, underside - 1) == MapContainer::SOLID) underside -= 16;
    underside = std::floor(underside / 16) * 16;
    EXPECT_LT(underside, WATER_Y) << "its foot is under the surface";
    // Under it, open water with room for the ball, down to the basin floor.
    EXPECT_EQ(grid().MapContents(closed * 16.0f + 8, underside - 8), MapContainer::EMPTY);
    EXPECT_EQ(grid().MapContents(closed * 16.0f + 8, underside - 24), MapContainer::EMPTY);
}

TEST_F(Level3, ItHoldsThreeGreenGemsAndABlueOneUnderWater) {
    int green = 0, blue = 0, underWater = 0;
    for (Gem* gem : eng::GameObject::FindObjectsOfType<Gem>()) {
        (gem->isBlue ? blue : green) += 1;
        const eng::Vector3 p = gem->transform()->position();
        EXPECT_EQ(grid().MapContents(p.x, p.y), MapContainer::EMPTY) << p.x << "," << p.y;
        if (p.y < WATER_Y) ++underWater;
        if (gem->isBlue) {
            EXPECT_LT(p.y, WATER_Y) << "off the line, at the bottom of a basin";
        }
    }
    EXPECT_EQ(green, 3);
    EXPECT_EQ(blue, 1);
    EXPECT_EQ(underWater, 2) << "the blue gem and the one under the hanging rock";
}

TEST(Level3Run, TheSceneFindsEverythingItUsesWithoutAPlaceholder) {
    ExpectRunsBrieflyWithoutPlaceholders(LEVEL_SCENE);
}

TEST(Level3Run, TheScriptDivesForTheGemsUnderTheRockAndReachesTheExit) {
    const std::string dump = PlayLevelScript(LEVEL_SCENE, LEVEL3_SCRIPT, RUN_FRAMES);
    // Cleared with every gem: complete from the next map visit on, and the next level opens.
    ExpectClearedWithEveryGem(dump, 3);
}
