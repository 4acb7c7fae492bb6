#include "LevelRun.h"

#include <gtest/gtest.h>

#include "game/state/SaveKeys.h"

ProcessResult RunLevelBriefly(int scene, const std::string& logLevel) {
    const std::string dir = MakeTempDir("level-" + std::to_string(scene) + "-load");
    return RunProcess({GLANCE_BINARY, "--headless", "--scene", std::to_string(scene), "--frames", "60", "--data-dir",
                       dir + "/data", "--log-level", logLevel});
}

ProcessResult RunLevelScript(int scene, const std::string& script, int frames) {
    const std::string dir = MakeTempDir("level-" + std::to_string(scene) + "-run");
    return RunProcess({GLANCE_BINARY, "--headless", "--scene", std::to_string(scene), "--input", script, "--frames",
                       std::to_string(frames), "--data-dir", dir + "/data", "--dump-prefs", "--log-level", "error"});
}

void ExpectClearedWithEveryGem(const std::string& dump, int level) {
    SCOPED_TRACE("level " + std::to_string(level));
    // Complete from the next map visit on, with its time.
    EXPECT_EQ(DumpedPref(dump, SaveKeys::Level(0, level, "GoToState")), "2") << dump;
    EXPECT_EQ(DumpedPref(dump, SaveKeys::Level(0, level, "GreenGemCount")), "3");
    EXPECT_EQ(DumpedPref(dump, SaveKeys::Level(0, level, "BlueGemCount")), "1");
    EXPECT_EQ(DumpedPref(dump, SaveKeys::Level(0, level, "DeathCount")), "0");
    const std::string time = DumpedPref(dump, SaveKeys::Level(0, level, "AnyTime"));
    EXPECT_GT(time.empty() ? 0.0f : std::stof(time), 0.0f);
    EXPECT_EQ(DumpedPref(dump, SaveKeys::Level(0, level + 1, "GoToState")), "1");
}
