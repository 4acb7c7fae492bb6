// Level 1-7 "Araknoid Lair": what its map and scene hold once the game has loaded them, and the
// real executable playing it headless from its start to its exit with a recorded input script.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "game/enemies/Web.h"
#include "game/level/Darkness.h"
#include "game/state/GameStateFixture.h"
#include "game/world/Ball.h"
#include "game/world/BreakableSpike.h"
#include "game/world/Gem.h"
#include "game/world/Key.h"
#include "game/world/Lock.h"
#include "game/world/MapContainer.h"
#include "LevelRun.h"

namespace {

constexpr int LEVEL_SCENE = OverMaster::OFFSET_FIRST_LEVEL + 6;
constexpr int LEVEL_COLUMNS = 76;
constexpr int LEVEL_ROWS = 11;
constexpr float ROUTE_Y = 104;  // the ball's line, from the level's ball-height marker
constexpr float UNDER_Y = 64;   // the line under the hanging curtain of rock
constexpr float BALL_REACH = Ball::HIT_DETECTION_SIZE * 2;
// The script sends the ball out through the right edge near frame 1330; the level ends about
// 20 frames later and its record is written then.
constexpr int RUN_FRAMES = 1550;
const std::string LEVEL6_SCRIPT = GLANCE_TEST_DATA "/scripts/level6.txt";

class Level6 : public LevelScene<LEVEL_SCENE> {};

}  // namespace

TEST_F(Level6, TheSceneLoadsItsOwnMap) {
    ExpectOwnMap("levels/Level-1-7.tmj", LEVEL_COLUMNS, LEVEL_ROWS);
}

TEST_F(Level6, ItIsDarkAndTheBallCarriesALight) {
    Darkness* dark = eng::GameObject::FindObjectOfType<Darkness>();
    ASSERT_NE(dark, nullptr);
    ASSERT_NE(eng::Camera::main(), nullptr);
    EXPECT_EQ(dark->transform()->parent(), eng::Camera::main()->transform());
    eng::GameObject* light = eng::GameObject::Find("BallLight");
    ASSERT_NE(light, nullptr);
    EXPECT_NE(light->GetComponent<eng::SpriteMask>(), nullptr);
    EXPECT_EQ(light->transform()->parent(), eng::GameObject::Find("Ball")->transform());
}

TEST_F(Level6, TheKeyLiesBeforeTheLockThatSealsTheOnlyWayOn) {
    std::vector<Key*> keys = eng::GameObject::FindObjectsOfType<Key>();
    std::vector<Lock*> locks = eng::GameObject::FindObjectsOfType<Lock>();
    ASSERT_EQ(keys.size(), 1u);
    ASSERT_EQ(locks.size(), 1u);
    const eng::Vector3 key = keys[0]->transform()->position();
    const eng::Vector3 lock = locks[0]->transform()->position();
    EXPECT_LT(key.x, lock.x);
    EXPECT_EQ(grid().MapContents(key.x, key.y), MapContainer::EMPTY);
    EXPECT_FLOAT_EQ(lock.y, ROUTE_Y);
    // From the floor to the ceiling, the lock's column holds nothing the ball can pass.
    for (float y = 8; y < 144; y += 16) {
        const int code = grid().MapContents(lock.x, y);
        EXPECT_TRUE(code == MapContainer::SOLID || code == MapContainer::HITTABLE) << y;
    }
    // The way out past it is open along the line.
    EXPECT_EQ(grid().MapContents(LEVEL_COLUMNS * 16.0f - 8, ROUTE_Y), MapContainer::EMPTY);
}

TEST_F(Level6, TheCurtainSendsTheBallUnderItAndTheSpikesKeepBelowEitherLine) {
    // Somewhere the line is closed by rock hanging from the ceiling while the line under it is open.
    bool curtain = false;
    for (int column = 0; column < LEVEL_COLUMNS; ++column) {
        const float x = column * 16.0f + 8;
        if (grid().MapContents(x, ROUTE_Y) == MapContainer::SOLID && grid().MapContents(x, UNDER_Y) == MapContainer::EMPTY &&
            grid().MapContents(x, 128 + 8) == MapContainer::SOLID)
            curtain = true;
    }
    EXPECT_TRUE(curtain);
    std::vector<BreakableSpike*> spikes = eng::GameObject::FindObjectsOfType<BreakableSpike>();
    ASSERT_GE(spikes.size(), 8u);
    for (BreakableSpike* spike : spikes) {
        const eng::Vector3 p = spike->transform()->position();
        EXPECT_EQ(grid().MapContents(p.x, p.y), MapContainer::DAMAGE) << p.x;
        // A spike's cell ends 8 above its centre; the ball's probes must clear it on the low line.
        EXPECT_LT(p.y + 8 + BALL_REACH, UNDER_Y) << p.x;
        EXPECT_EQ(grid().MapContents(p.x, p.y - 16), MapContainer::SOLID) << "resting on the floor at " << p.x;
    }
}

TEST_F(Level6, WebsHangInCornersAndLeaveTheWayDownBesideThemOpen) {
    std::vector<Web*> webs = eng::GameObject::FindObjectsOfType<Web>();
    ASSERT_GE(webs.size(), 4u);
    for (Web* web : webs) {
        const eng::Vector3 p = web->transform()->position();
        const eng::Vector2 size = web->GetComponent<eng::BoxCollider2D>()->size();
        const float half = size.x / 2;
        EXPECT_EQ(grid().MapContents(p.x, p.y), MapContainer::EMPTY) << p.x;
        // Its art hangs from the ceiling and a wall beside it: both must be rock.
        EXPECT_EQ(grid().MapContents(p.x, p.y + size.y / 2 + 8), MapContainer::SOLID) << "ceiling above " << p.x;
        const bool wallLeft = grid().MapContents(p.x - half - 8, p.y) == MapContainer::SOLID;
        const bool wallRight = grid().MapContents(p.x + half + 8, p.y) == MapContainer::SOLID;
        EXPECT_NE(wallLeft, wallRight) << "one wall beside " << p.x;
        // On its open side the ball has a column to drop from the line to the low line and back
        // without touching it.
        const float open = wallLeft ? p.x + half + BALL_REACH + 1 : p.x - half - BALL_REACH - 1;
        for (float y = UNDER_Y; y <= ROUTE_Y; y += 8)
            EXPECT_EQ(grid().MapContents(open, y), MapContainer::EMPTY) << open << "," << y;
        // It hangs above the low line, which stays clear under it.
        EXPECT_GT(p.y - size.y / 2, UNDER_Y + BALL_REACH) << p.x;
    }
}

TEST_F(Level6, ItHoldsThreeGreenGemsAndABlueOneInOpenAir) {
    int green = 0, blue = 0;
    for (Gem* gem : eng::GameObject::FindObjectsOfType<Gem>()) {
        (gem->isBlue ? blue : green) += 1;
        const eng::Vector3 p = gem->transform()->position();
        EXPECT_EQ(grid().MapContents(p.x, p.y), MapContainer::EMPTY) << p.x << "," << p.y;
    }
    EXPECT_EQ(green, 3);
    EXPECT_EQ(blue, 1);
}

TEST(Level6Run, TheSceneFindsEverythingItUsesWithoutAPlaceholder) {
    ExpectRunsBrieflyWithoutPlaceholders(LEVEL_SCENE);
}

TEST(Level6Run, TheScriptTakesTheKeyOpensTheLockAndReachesTheExitWithEveryGem) {
    const std::string dump = PlayLevelScript(LEVEL_SCENE, LEVEL6_SCRIPT, RUN_FRAMES);
    ExpectClearedWithEveryGem(dump, 6);
    // The next level is the world's boss level.
}
