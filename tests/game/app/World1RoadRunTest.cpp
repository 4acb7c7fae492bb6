// The real executable, headless, plays all of world 1 in one run: a new game on slot 0, then each
// level entered from the map and played to its exit by its own script, the king's scene, the boss.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "game/state/SaveKeys.h"
#include "support/RunProcess.h"

namespace {

const std::string SCRIPT = GLANCE_TEST_DATA "/scripts/world1-road.txt";
constexpr int RUN_FRAMES = 30000;

TEST(World1RoadRun, EveryLevelFromTheMapToItsExitAndTheBossOpensWorldTwo) {
    setenv("LANGUAGE", "en_US", 1);
    unsetenv("GLANCE_GAME_SERVICE");
    const std::string dir = MakeTempDir("world1-road");
    ASSERT_TRUE(eng::Prefs::Open(dir));
    eng::Prefs::SetInt(SaveKeys::SEEN_TITLE, 1);
    eng::Prefs::Close();

    ProcessResult r = RunProcess({GLANCE_BINARY, "--headless", "--frames", std::to_string(RUN_FRAMES), "--data-dir",
                                  dir, "--input", SCRIPT, "--dump-prefs"});
    unsetenv("LANGUAGE");
    ASSERT_EQ(r.status, 0) << r.err;
    // The map between every two levels, the king's scene before the boss level.
    const std::vector<int> order = {1, 2, 8, 2, 9, 2, 10, 2, 11, 2, 12, 2, 13, 2, 14, 2, 61, 15};
    std::size_t at = 0;
    for (int scene : order) {
        at = r.err.find("scene loaded: " + std::to_string(scene) + "\n", at);
        ASSERT_NE(at, std::string::npos) << "scene " << scene << " in order: " << r.err;
        ++at;
    }
    EXPECT_EQ(r.err.find("input script:"), std::string::npos) << "every input was played: " << r.err;
    for (int level = 0; level < 8; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(DumpedPref(r.out, SaveKeys::Level(0, level, "GoToState")), "2") << r.out;
        EXPECT_EQ(DumpedPref(r.out, SaveKeys::Level(0, level, "DeathCount")), "0");
        EXPECT_FALSE(DumpedPref(r.out, SaveKeys::Level(0, level, "AnyTime")).empty());
    }
    for (int level = 0; level < 7; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(DumpedPref(r.out, SaveKeys::Level(0, level, "GreenGemCount")), "3");
        EXPECT_EQ(DumpedPref(r.out, SaveKeys::Level(0, level, "BlueGemCount")), "1");
    }
    EXPECT_EQ(DumpedPref(r.out, SaveKeys::Level(0, 8, "GoToState")), "1") << "world 2's first level opens";
}

}  // namespace
