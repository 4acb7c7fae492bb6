// Where the game reads its data: the environment, else an install beside the executable, else
// the build tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/DataDirs.h"

namespace fs = std::filesystem;

TEST(DataDirs, EnvironmentThenInstalledFolderThenBuildTree) {
    fs::path installed = fs::path(::testing::TempDir()) / ("datadirs-" + std::to_string(getpid()));
    fs::create_directories(installed / "assets");
    const fs::path present = installed / "assets", absent = installed / "nothing";
    struct Case {
        const char* env;
        fs::path installed;
        std::string expected;
    } cases[] = {
        {"/elsewhere", present, "/elsewhere"},   // the override wins over an install
        {"", present, present.string()},          // an empty variable counts as unset
        {nullptr, present, present.string()},
        {nullptr, absent, "/build/tree"},          // not installed: a build tree's run
        {nullptr, fs::path(), "/build/tree"},      // executable unknown
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::DataDirs::Choose(c.env, c.installed, "/build/tree"), c.expected)
            << "env " << (c.env ? c.env : "(unset)") << ", installed " << c.installed;
    fs::remove_all(installed);
}
