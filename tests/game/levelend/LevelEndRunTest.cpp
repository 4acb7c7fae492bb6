#include <gtest/gtest.h>

#include <string>

#include "support/RunProcess.h"

namespace {

// Plays the first level until the developers' end key at frame endFrame; the store's listing.
std::string PlayUntilEnd(const std::string& dir, int endFrame) {
    std::string script = dir + "/end" + std::to_string(endFrame) + ".txt";
    WriteFile(script, std::to_string(endFrame) + " key down E\n" + std::to_string(endFrame + 2) + " key up E\n");
    ProcessResult r =
        RunProcess({GLANCE_BINARY, "--headless", "--scene", "8", "--dev", "--frames", std::to_string(endFrame + 60),
                    "--data-dir", dir + "/data", "--input", script, "--dump-prefs", "--log-level", "error"});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

float DumpedTime(const std::string& dump, const std::string& key) {
    std::string v = DumpedPref(dump, key);
    return v.empty() ? -1 : std::stof(v);
}

}  // namespace

// A level's record survives the run in the store; a slower clear never replaces a faster one.
TEST(LevelEndRun, TheClearTimeIsStoredAndOnlyAFasterClearReplacesIt) {
    const std::string dir = MakeTempDir("levelend");
    const std::string key = "Save-0-LevelState-00-AnyTime";

    std::string first = PlayUntilEnd(dir, 500);
    const float slow = DumpedTime(first, key);
    ASSERT_GT(slow, 0) << first;
    EXPECT_EQ(DumpedPref(first, "Save-0-LevelState-00-HaveVisited"), "1");

    std::string second = PlayUntilEnd(dir, 200);
    const float fast = DumpedTime(second, key);
    EXPECT_GT(fast, 0);
    EXPECT_LT(fast, slow);

    std::string third = PlayUntilEnd(dir, 500);
    EXPECT_FLOAT_EQ(DumpedTime(third, key), fast);
}
