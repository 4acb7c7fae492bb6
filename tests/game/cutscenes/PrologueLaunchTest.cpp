// A first launch left alone tells the whole story: the logos, the prologue, the intro and then the
// title, in that order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/RunProcess.h"

namespace {

std::vector<int> LoadedScenes(const std::string& err) {
    std::vector<int> scenes;
    const std::string mark = "scene loaded: ";
    for (size_t at = err.find(mark); at != std::string::npos; at = err.find(mark, at + 1))
        scenes.push_back(std::atoi(err.c_str() + at + mark.size()));
    return scenes;
}

TEST(PrologueLaunch, AFirstLaunchWithNoInputGoesLogoPrologueIntroTitle) {
    setenv("LANGUAGE", "en_US", 1);
    setenv("LC_ALL", "en_US.UTF-8", 1);
    unsetenv("GLANCE_GAME_SERVICE");
    const std::string dir = MakeTempDir("story-launch");
    // About 10 s of logos, 67 s of prologue and 60 s of intro at 60 frames a second.
    ProcessResult r = RunProcess({GLANCE_BINARY, "--headless", "--frames", "9000", "--data-dir", dir});
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    ASSERT_EQ(r.status, 0) << r.err;
    // The title left alone starts the prologue again after a while; the story's own road is the
    // first four loads.
    std::vector<int> scenes = LoadedScenes(r.err);
    if (scenes.size() > 4) scenes.resize(4);
    EXPECT_EQ(scenes, (std::vector<int>{0, 67, 68, 1})) << r.err;
}

}  // namespace
