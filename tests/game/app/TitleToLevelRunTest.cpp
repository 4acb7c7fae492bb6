// The real executable, headless, played by keyboard alone from the title into level 1-1 on a
// store that has seen the title before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/Prefs.h"
#include "game/state/SaveKeys.h"
#include "support/RunProcess.h"

namespace {

const std::string SCRIPT = GLANCE_TEST_DATA "/scripts/title-to-level.txt";

TEST(TitleToLevelRun, TheKeyboardAloneStartsANewGameOnSlot0AndOpensLevel1_1) {
    setenv("LANGUAGE", "en_US", 1);
    unsetenv("GLANCE_GAME_SERVICE");
    std::string dir = MakeTempDir("title-to-level");
    ASSERT_TRUE(eng::Prefs::Open(dir));
    eng::Prefs::SetInt(SaveKeys::SEEN_TITLE, 1);
    eng::Prefs::Close();

    ProcessResult r = RunProcess({GLANCE_BINARY, "--headless", "--frames", "1500", "--data-dir", dir, "--input",
                                  SCRIPT, "--dump-prefs"});
    unsetenv("LANGUAGE");
    ASSERT_EQ(r.status, 0) << r.err;
    // Boot, title, map, level, in that order, and no prologue on the way.
    size_t title = r.err.find("scene loaded: 1\n"), map = r.err.find("scene loaded: 2\n"),
           level = r.err.find("scene loaded: 8\n");
    ASSERT_NE(title, std::string::npos) << r.err;
    ASSERT_NE(map, std::string::npos) << r.err;
    ASSERT_NE(level, std::string::npos) << r.err;
    EXPECT_LT(title, map);
    EXPECT_LT(map, level);
    EXPECT_EQ(r.err.find("scene loaded: 67"), std::string::npos) << r.err;
    EXPECT_EQ(DumpedPref(r.out, SaveKeys::PlayerInfo(0, "SaveExists")), "1") << r.out;
    EXPECT_EQ(DumpedPref(r.out, SaveKeys::PlayerInfo(1, "SaveExists")), "") << "only slot 0 was started";
}

}  // namespace
