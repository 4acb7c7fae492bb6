// The real executable, headless, from the title through a new game on slot 0, the map, level 1-1
// played to its exit and back to the map, on a store that has seen the title before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/Prefs.h"
#include "game/state/SaveKeys.h"
#include "support/RunProcess.h"

namespace {

const std::string SCRIPT = GLANCE_TEST_DATA "/scripts/new-game-road.txt";

TEST(NewGameRoadRun, ANewGameClearsLevel1_1AndTheMapOpensLevel1_2) {
    setenv("LANGUAGE", "en_US", 1);
    unsetenv("GLANCE_GAME_SERVICE");
    std::string dir = MakeTempDir("new-game-road");
    ASSERT_TRUE(eng::Prefs::Open(dir));
    eng::Prefs::SetInt(SaveKeys::SEEN_TITLE, 1);
    eng::Prefs::Close();

    ProcessResult r = RunProcess({GLANCE_BINARY, "--headless", "--frames", "3300", "--data-dir", dir, "--input",
                                  SCRIPT, "--dump-prefs"});
    unsetenv("LANGUAGE");
    ASSERT_EQ(r.status, 0) << r.err;
    // Title, map, level 1-1, then the map again.
    size_t map = r.err.find("scene loaded: 2\n");
    size_t level = r.err.find("scene loaded: 8\n", map == std::string::npos ? 0 : map);
    ASSERT_NE(map, std::string::npos) << r.err;
    ASSERT_NE(level, std::string::npos) << r.err;
    EXPECT_NE(r.err.find("scene loaded: 2\n", level), std::string::npos) << "back on the map: " << r.err;
    // The map has shown what the level earned: 1-1 cleared with everything, 1-2 open.
    EXPECT_EQ(DumpedPref(r.out, SaveKeys::Level(0, 0, "State")), "2") << r.out;
    EXPECT_EQ(DumpedPref(r.out, SaveKeys::Level(0, 1, "State")), "1") << r.out;
    EXPECT_EQ(DumpedPref(r.out, SaveKeys::Slot(0, "StartedNewGame")), "1") << r.out;
}

}  // namespace
