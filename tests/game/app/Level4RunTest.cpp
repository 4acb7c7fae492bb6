// Level 1-5 "Rockslide": what its map and scene hold once the game has loaded them, and the real
// executable playing it headless from its start to its exit with a recorded input script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/enemies/RockDropper.h"
#include "game/enemies/RockWBlueGem.h"
#include "game/state/GameStateFixture.h"
#include "game/world/Ball.h"
#include "game/world/Gem.h"
#include "game/world/MapContainer.h"
#include "LevelRun.h"

namespace {

constexpr int LEVEL_SCENE = OverMaster::OFFSET_FIRST_LEVEL + 4;
constexpr int LEVEL_COLUMNS = 72;
constexpr int LEVEL_ROWS = 11;
constexpr float ROUTE_Y = 104;  // the ball's line, from the level's ball-height marker
constexpr float BALL_REACH = Ball::HIT_DETECTION_SIZE * 2;
// The script sends the ball out through the right edge near frame 1620; the level ends about
// 20 frames later and its record is written then.
constexpr int RUN_FRAMES = 1800;
const std::string LEVEL4_SCRIPT = GLANCE_TEST_DATA "/scripts/level4.txt";

class Level4 : public LevelScene<LEVEL_SCENE> {
protected:
    std::vector<RockDropper*> Droppers() { return eng::GameObject::FindObjectsOfType<RockDropper>(); }
};

}  // namespace

TEST_F(Level4, TheSceneLoadsItsOwnMap) {
    ExpectOwnMap("levels/Level-1-5.tmj", LEVEL_COLUMNS, LEVEL_ROWS);
}

TEST_F(Level4, EveryDropperHangsInRockOverOpenAir) {
    std::vector<RockDropper*> droppers = Droppers();
    ASSERT_GE(droppers.size(), 8u);
    int fast = 0;
    for (RockDropper* d : droppers) {
        const eng::Vector3 p = d->transform()->position();
        // Its rocks drop out of the tile it sits in: rock there, air under it for them to fall in.
        EXPECT_EQ(grid().MapContents(p.x, p.y), MapContainer::SOLID) << p.x << "," << p.y;
        EXPECT_EQ(grid().MapContents(p.x, p.y - 16), MapContainer::EMPTY) << p.x << "," << p.y;
        if (d->W5) ++fast;
    }
    // The twist needs more than one fast dropper, and the lesson at least one plain one first.
    EXPECT_GE(fast, 2);
    RockDropper* first = droppers[0];
    for (RockDropper* d : droppers)
        if (d->transform()->position().x < first->transform()->position().x) first = d;
    EXPECT_FALSE(first->W5);
}

TEST_F(Level4, TheBlueGemFallsInItsRockUnderTheShelfOffTheLine) {
    RockDropper* gemDropper = nullptr;
    for (RockDropper* d : Droppers()) {
        if (!d->dropsBlueGem) continue;
        EXPECT_EQ(gemDropper, nullptr) << "a second dropper of the blue gem";
        gemDropper = d;
    }
    ASSERT_NE(gemDropper, nullptr);
    ASSERT_TRUE(gemDropper->rockWBlueGem);
    RockWBlueGem* rock = gemDropper->rockWBlueGem->GetComponent<RockWBlueGem>();
    ASSERT_NE(rock, nullptr);
    ASSERT_TRUE(rock->contentsPrefab);
    Gem* inside = rock->contentsPrefab->GetComponent<Gem>();
    ASSERT_NE(inside, nullptr);
    EXPECT_TRUE(inside->isBlue);
    // Below the line, with rock from it up to the line: it only rains into the gallery under it.
    const eng::Vector3 p = gemDropper->transform()->position();
    EXPECT_LT(p.y, ROUTE_Y);
    EXPECT_EQ(grid().MapContents(p.x, ROUTE_Y), MapContainer::EMPTY);
    // The gallery has a way in from the line: some column before it open from the line down to
    // the dropper's rain.
    bool wayIn = false;
    for (float x = 24; x < p.x && !wayIn; x += 16) {
        bool open = true;
        for (float y = p.y - 16; y <= ROUTE_Y; y += 8) open = open && grid().MapContents(x, y) == MapContainer::EMPTY;
        wayIn = open;
    }
    EXPECT_TRUE(wayIn);
}

TEST_F(Level4, ItHoldsThreeGreenGemsOnTheLineAndNoLooseBlueOne) {
    int green = 0, blue = 0;
    for (Gem* gem : eng::GameObject::FindObjectsOfType<Gem>()) {
        (gem->isBlue ? blue : green) += 1;
        const eng::Vector3 p = gem->transform()->position();
        EXPECT_EQ(grid().MapContents(p.x, p.y), MapContainer::EMPTY) << p.x << "," << p.y;
        // Each green one lies in a drop's path or past it, where the ball flies anyway.
        EXPECT_NEAR(p.y, ROUTE_Y, BALL_REACH) << p.x;
    }
    EXPECT_EQ(green, 3);
    EXPECT_EQ(blue, 0);
}

TEST(Level4Run, TheSceneFindsEverythingItUsesWithoutAPlaceholder) {
    ExpectRunsBrieflyWithoutPlaceholders(LEVEL_SCENE);
}

TEST(Level4Run, TheScriptDodgesTheRocksBreaksTheGemRockAndReachesTheExitWithEveryGem) {
    const std::string dump = PlayLevelScript(LEVEL_SCENE, LEVEL4_SCRIPT, RUN_FRAMES);
    ExpectClearedWithEveryGem(dump, 4);
}
