// Level 1-2 "Candlelit Cave": what its map and scene hold once the game has loaded them, and the
// real executable playing it headless from its start to its exit with a recorded input script.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "game/level/Darkness.h"
#include "game/state/GameStateFixture.h"
#include "game/world/BreakableBlock.h"
#include "game/world/BreakableSpike.h"
#include "game/world/Gem.h"
#include "game/world/Key.h"
#include "game/world/Lock.h"
#include "game/world/MapContainer.h"
#include "LevelRun.h"

namespace {

constexpr int LEVEL_SCENE = OverMaster::OFFSET_FIRST_LEVEL + 1;
constexpr int LEVEL_COLUMNS = 60;
constexpr int LEVEL_ROWS = 11;
constexpr float ROUTE_Y = 72;  // the ball's line, from the level's ball-height marker
constexpr int LOCK_COLUMN = 36;
constexpr int LOCK_ROW = 6;
// The script sends the ball out through the right edge near frame 950; the level ends about
// 20 frames later and its record is written then.
constexpr int RUN_FRAMES = 1150;
const std::string LEVEL1_SCRIPT = GLANCE_TEST_DATA "/scripts/level1.txt";

class Level1 : public LevelScene<LEVEL_SCENE> {};

}  // namespace

TEST_F(Level1, TheSceneLoadsItsOwnMap) {
    ExpectOwnMap("levels/Level-1-2.tmj", LEVEL_COLUMNS, LEVEL_ROWS);
}

TEST_F(Level1, TheKeyComesBeforeTheLockThatClosesTheOnlyWayOn) {
    std::vector<Key*> keys = eng::GameObject::FindObjectsOfType<Key>();
    std::vector<Lock*> locks = eng::GameObject::FindObjectsOfType<Lock>();
    ASSERT_EQ(keys.size(), 1u);
    ASSERT_EQ(locks.size(), 1u);
    const eng::Vector3 key = keys[0]->transform()->position();
    const eng::Vector3 lock = locks[0]->transform()->position();
    EXPECT_LT(key.x, lock.x);
    EXPECT_FLOAT_EQ(key.y, ROUTE_Y);
    EXPECT_FLOAT_EQ(lock.y, ROUTE_Y);
    // The lock's three cells and the rock above and below them seal the lock's column.
    for (int row = 2; row <= 8; ++row) {
        const int expected = std::abs(row - LOCK_ROW) <= 1 ? MapContainer::HITTABLE : MapContainer::SOLID;
        EXPECT_EQ(grid().TileAt(LOCK_COLUMN, row), expected) << row;
    }
    // The way out past it is open.
    for (int row = 2; row <= 8; ++row) EXPECT_EQ(grid().TileAt(LEVEL_COLUMNS - 1, row), MapContainer::EMPTY) << row;
}

TEST_F(Level1, BlocksStandOnTheRouteAndSpikesOffIt) {
    const float lockX = eng::GameObject::FindObjectOfType<Lock>()->transform()->position().x;
    std::vector<BreakableBlock*> blocks = eng::GameObject::FindObjectsOfType<BreakableBlock>();
    ASSERT_EQ(blocks.size(), 2u);
    for (BreakableBlock* block : blocks) {
        const eng::Vector3 p = block->transform()->position();
        EXPECT_FLOAT_EQ(p.y, ROUTE_Y);
        EXPECT_LT(p.x, lockX);
        EXPECT_EQ(grid().MapContents(p.x, p.y), MapContainer::HITTABLE) << p.x;
    }
    std::vector<BreakableSpike*> spikes = eng::GameObject::FindObjectsOfType<BreakableSpike>();
    ASSERT_GE(spikes.size(), 2u);
    for (BreakableSpike* spike : spikes) {
        const eng::Vector3 p = spike->transform()->position();
        EXPECT_GE(std::abs(p.y - ROUTE_Y), 32) << p.x;
        EXPECT_EQ(grid().MapContents(p.x, p.y), MapContainer::DAMAGE) << p.x;
    }
}

TEST_F(Level1, ItHoldsThreeGreenGemsAndABlueOneInOpenAir) {
    int green = 0, blue = 0;
    for (Gem* gem : eng::GameObject::FindObjectsOfType<Gem>()) {
        (gem->isBlue ? blue : green) += 1;
        const eng::Vector3 p = gem->transform()->position();
        EXPECT_EQ(grid().MapContents(p.x, p.y), MapContainer::EMPTY) << p.x << "," << p.y;
    }
    EXPECT_EQ(green, 3);
    EXPECT_EQ(blue, 1);
}

TEST_F(Level1, ItIsDarkAndTheBallCarriesALight) {
    Darkness* dark = eng::GameObject::FindObjectOfType<Darkness>();
    ASSERT_NE(dark, nullptr);
    ASSERT_NE(eng::Camera::main(), nullptr);
    EXPECT_EQ(dark->transform()->parent(), eng::Camera::main()->transform());
    eng::GameObject* light = eng::GameObject::Find("BallLight");
    ASSERT_NE(light, nullptr);
    EXPECT_NE(light->GetComponent<eng::SpriteMask>(), nullptr);
    EXPECT_EQ(light->transform()->parent(), eng::GameObject::Find("Ball")->transform());
}

TEST(Level1Run, TheSceneRunsHeadlessWithoutErrorLines) {
    ExpectRunsBrieflyWithoutLines(LEVEL_SCENE, "error");
}

TEST(Level1Run, TheScriptBreaksThroughOpensTheLockAndReachesTheExit) {
    const std::string dump = PlayLevelScript(LEVEL_SCENE, LEVEL1_SCRIPT, RUN_FRAMES);
    // Cleared with every gem on the way: complete from the next map visit on, and the next level opens.
    ExpectClearedWithEveryGem(dump, 1);
}
