// Level 1-8 "Fossil Bed" (level index 7), world 1's boss level: what its map and scene hold, and
// the real executable beating King Shielder XVII headless with a recorded script, then leaving
// the level through the door its key opens.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/TiledMap.h"
#include "game/bosses/KingShielderXVII/KS17Wall.h"
#include "game/bosses/KingShielderXVII/KingShielderXVII.h"
#include "game/enemies/ground/ShielderFossil.h"
#include "game/state/GameStateFixture.h"
#include "game/ui/BossLifeMeter.h"
#include "game/world/Lock.h"
#include "LevelRun.h"

namespace {

constexpr int LEVEL_SCENE = OverMaster::OFFSET_FIRST_LEVEL + 7;
// The script leaves the level near frame 5400; its record is written a moment later.
constexpr int RUN_FRAMES = 5700;
const std::string LEVEL7_SCRIPT = GLANCE_TEST_DATA "/scripts/level7.txt";

class Level7 : public LevelScene<LEVEL_SCENE> {};

}  // namespace

TEST_F(Level7, TheArenaHoldsTheKingInItsWallBetweenAPairOfDoors) {
    eng::GameObject* mapGo = eng::GameObject::Find("Map");
    ASSERT_NE(mapGo, nullptr);
    EXPECT_EQ(mapGo->GetComponent<eng::TiledMap>()->source, "levels/Level-1-8.tmj");
    std::vector<Lock*> locks = eng::GameObject::FindObjectsOfType<Lock>();
    ASSERT_EQ(locks.size(), 2u);
    Lock* trap = eng::GameObject::Find("Lock")->GetComponent<Lock>();
    ASSERT_NE(trap, nullptr);
    EXPECT_TRUE(trap->isTrap);
    ASSERT_NE(trap->partner.Get(), nullptr);
    // The boss waits switched off inside its wall, which sits between the doors.
    KS17Wall* wall = eng::GameObject::FindObjectOfType<KS17Wall>();
    ASSERT_NE(wall, nullptr);
    const float x = wall->transform()->position().x;
    EXPECT_GT(x, trap->transform()->position().x);
    EXPECT_LT(x, trap->partner->transform()->position().x);
    KingShielderXVII* king = eng::GameObject::FindObjectOfType<KingShielderXVII>(true);
    ASSERT_NE(king, nullptr);
    EXPECT_FALSE(king->gameObject()->activeInHierarchy());
    EXPECT_TRUE(king->inWall);
    EXPECT_NE(king->contentsPrefab.Get(), nullptr);
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<ShielderFossil>().size(), 2u);
    // The level frame finds the bar as a plain object.
    GameMaster* gm = &master();
    ASSERT_NE(gm->bossLifeMeter.Get(), nullptr);
    EXPECT_NE(gm->bossLifeMeter->GetComponent<BossLifeMeter>(), nullptr);
}

TEST(Level7Run, TheScriptBeatsTheKingAndLeavesTheLevel) {
    const std::string dump = PlayLevelScript(LEVEL_SCENE, LEVEL7_SCRIPT, RUN_FRAMES);
    // A boss level counts as cleared with everything: its record and its times are written.
    EXPECT_EQ(DumpedPref(dump, "Save-0-LevelState-07-GoToState"), "2") << dump;
    EXPECT_FALSE(DumpedPref(dump, "Save-0-LevelState-07-AnyTime").empty());
    EXPECT_FALSE(DumpedPref(dump, "Save-0-LevelState-07-HundoTime").empty());
    EXPECT_EQ(DumpedPref(dump, "Save-0-LevelState-07-DeathCount"), "0");
    // After a boss level the map opens the next world's first level.
    EXPECT_EQ(DumpedPref(dump, "Save-0-LevelState-08-GoToState"), "1");
}
