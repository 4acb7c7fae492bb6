// The real executable, headless, plays world-1 levels on hard: slot 0 holds a game that cleared
// the levels before on normal, with hard unlocked; the title's hard button starts the slot, the
// map enters its selected node, and the level's hard script plays it to its exit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "engine/platform/Prefs.h"
#include "game/state/OverMaster.h"
#include "game/state/SaveKeys.h"
#include "LevelRun.h"

namespace {

constexpr int WORLD1_BOSS_LEVEL = 7;

// The store as the game leaves it when a player has cleared every level before `level` on slot 0
// (with all gems), last played on normal, and has hard mode unlocked: `level` is open and
// selected on the map, the ones after it are closed, the boss's scene still waits.
void StoreSlotBeforeLevel(const std::string& dir, int level) {
    ASSERT_TRUE(eng::Prefs::Open(dir));
    eng::Prefs::SetInt(SaveKeys::SEEN_TITLE, 1);
    for (int u = 0; u < OverMaster::NUM_UNLOCKABLES; ++u)
        eng::Prefs::SetInt(SaveKeys::Unlockable(u),
                           u == OverMaster::UNLOCKABLE_HARDMODE ? OverMaster::UL_UNLOCKED : OverMaster::UL_LOCKED);
    for (int n = 0; n < OverMaster::NUM_LEVELS; ++n) {
        const bool cleared = n < level;
        const int state = cleared ? 2 : n == level ? 1 : 0;
        eng::Prefs::SetInt(SaveKeys::Level(0, n, "State"), state);
        eng::Prefs::SetInt(SaveKeys::Level(0, n, "GoToState"), state);
        eng::Prefs::SetInt(SaveKeys::Level(0, n, "BlueGemCount"), cleared ? 1 : 0);
        eng::Prefs::SetInt(SaveKeys::Level(0, n, "GreenGemCount"), cleared ? 3 : 0);
        eng::Prefs::SetFloat(SaveKeys::Level(0, n, "AnyTime"), cleared ? 90.0f : 0.0f);
        eng::Prefs::SetFloat(SaveKeys::Level(0, n, "HundoTime"), cleared ? 90.0f : 0.0f);
        eng::Prefs::SetInt(SaveKeys::Level(0, n, "CutsceneAttached"),
                           n == WORLD1_BOSS_LEVEL ? OverMaster::CUTSCENE_KS17 : -1);
        eng::Prefs::SetInt(SaveKeys::Level(0, n, "HaveVisited"), cleared ? 1 : 0);
        eng::Prefs::SetInt(SaveKeys::Level(0, n, "DeathCount"), 0);
    }
    for (int t = 0; t < OverMaster::NUM_TREASURES; ++t) eng::Prefs::SetInt(SaveKeys::Treasure(0, t), 0);
    for (int t : {OverMaster::TUTORIAL_MAP, OverMaster::TUTORIAL_MAP_BUTTON})
        eng::Prefs::SetInt(SaveKeys::Tutorial(0, t), 1);
    eng::Prefs::SetInt(SaveKeys::Slot(0, "Game-Started"), 1);
    eng::Prefs::SetInt(SaveKeys::Slot(0, "StartedNewGame"), 1);
    eng::Prefs::SetInt(SaveKeys::PlayerInfo(0, "CurrentLevel"), level - 1);
    eng::Prefs::SetInt(SaveKeys::PlayerInfo(0, "CurrentWorld"), 0);
    eng::Prefs::SetInt(SaveKeys::PlayerInfo(0, "SelectedLevel"), level);
    eng::Prefs::SetInt(SaveKeys::PlayerInfo(0, "Difficulty"), OverMaster::DIF_NORMAL);
    eng::Prefs::SetInt(SaveKeys::PlayerInfo(0, "SaveExists"), 1);
    eng::Prefs::SetInt(SaveKeys::PlayerInfo(0, "VersionNum"), OverMaster::VERSION_NUM);
    eng::Prefs::SetInt(SaveKeys::MOST_RECENT_SAVE_SLOT, 0);
    eng::Prefs::Close();
}

struct HardLevel {
    int level;
    const char* script;
    int frames;  // the whole run, title to the level's end
};

class HardRun : public testing::TestWithParam<HardLevel> {};

TEST_P(HardRun, TheScriptClearsTheLevelOnHardWithoutADeath) {
    const HardLevel& c = GetParam();
    setenv("LANGUAGE", "en_US", 1);
    unsetenv("GLANCE_GAME_SERVICE");
    const std::string dir = MakeTempDir("hard-" + std::to_string(c.level));
    StoreSlotBeforeLevel(dir, c.level);
    ProcessResult r = RunProcess({GLANCE_BINARY, "--headless", "--frames", std::to_string(c.frames), "--data-dir", dir,
                                  "--input", std::string(GLANCE_TEST_DATA "/scripts/") + c.script, "--dump-prefs"});
    unsetenv("LANGUAGE");
    ASSERT_EQ(r.status, 0) << r.err;

    std::size_t at = 0;
    // Title, map, level.
    for (int scene : {OverMaster::SCENE_TITLE, OverMaster::SCENE_MAP, OverMaster::OFFSET_FIRST_LEVEL + c.level}) {
        at = r.err.find("scene loaded: " + std::to_string(scene) + "\n", at);
        ASSERT_NE(at, std::string::npos) << "scene " << scene << " in order: " << r.err;
        ++at;
    }
    EXPECT_EQ(r.err.find("input script:"), std::string::npos) << "every input was played: " << r.err;
    // The slot remembers the difficulty it was last played on: hard, not the normal it was stored with.
    EXPECT_EQ(DumpedPref(r.out, SaveKeys::PlayerInfo(0, "Difficulty")), std::to_string(OverMaster::DIF_HARD)) << r.out;

    ExpectClearedWithEveryGem(r.out, c.level);
    // Hard loads the slot's game rather than starting a new one over it.
    if (c.level > 0) {
        EXPECT_EQ(DumpedPref(r.out, SaveKeys::Level(0, c.level - 1, "GoToState")), "2");
    }
}

const HardLevel HARD_LEVELS[] = {
    {0, "level0-hard.txt", 2700}, {1, "level1-hard.txt", 2600}, {2, "level2-hard.txt", 3000},
    {3, "level3-hard.txt", 2600}, {4, "level4-hard.txt", 2700}, {5, "level5-hard.txt", 3100},
    {6, "level6-hard.txt", 3000},
};

INSTANTIATE_TEST_SUITE_P(World1, HardRun, testing::ValuesIn(HARD_LEVELS),
                         [](const testing::TestParamInfo<HardLevel>& info) {
                             return "Level1_" + std::to_string(info.param.level + 1);
                         });

// 1-8 on hard: the king's volleys are fans of three and his bounds are quicker, so the fight has a
// script of its own. A new slot would see his scene first; this one has not seen it either.
TEST(HardRun, TheKingIsBeatenOnHardWithoutADeath) {
    constexpr int PRE_BOSS_SCENE = 61;
    setenv("LANGUAGE", "en_US", 1);
    unsetenv("GLANCE_GAME_SERVICE");
    const std::string dir = MakeTempDir("hard-7");
    StoreSlotBeforeLevel(dir, WORLD1_BOSS_LEVEL);
    ProcessResult r = RunProcess({GLANCE_BINARY, "--headless", "--frames", "9800", "--data-dir", dir, "--input",
                                  GLANCE_TEST_DATA "/scripts/level7-hard.txt", "--dump-prefs"});
    unsetenv("LANGUAGE");
    ASSERT_EQ(r.status, 0) << r.err;

    std::size_t at = 0;
    for (int scene : {OverMaster::SCENE_TITLE, OverMaster::SCENE_MAP, PRE_BOSS_SCENE,
                      OverMaster::OFFSET_FIRST_LEVEL + WORLD1_BOSS_LEVEL}) {
        at = r.err.find("scene loaded: " + std::to_string(scene) + "\n", at);
        ASSERT_NE(at, std::string::npos) << "scene " << scene << " in order: " << r.err;
        ++at;
    }
    EXPECT_EQ(r.err.find("input script:"), std::string::npos) << "every input was played: " << r.err;
    // Two volleys can be in the air at once; the pool holds both.
    EXPECT_EQ(r.err.find("ran out of projectiles"), std::string::npos) << r.err;
    EXPECT_EQ(DumpedPref(r.out, SaveKeys::PlayerInfo(0, "Difficulty")), std::to_string(OverMaster::DIF_HARD)) << r.out;
    EXPECT_EQ(DumpedPref(r.out, SaveKeys::Level(0, WORLD1_BOSS_LEVEL, "GoToState")), "2") << r.out;
    EXPECT_EQ(DumpedPref(r.out, SaveKeys::Level(0, WORLD1_BOSS_LEVEL, "DeathCount")), "0");
    EXPECT_EQ(DumpedPref(r.out, SaveKeys::Level(0, WORLD1_BOSS_LEVEL + 1, "GoToState")), "1");
}

}  // namespace
