// A short soak of every level in the normal suite: a few seconds of seeded random play each,
// through the real binary, so a level that crashes or trips a sanitizer under rough input fails
// here with its seed; make soak plays the same scripts far longer.
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "soak/SoakScript.h"
#include "support/RunProcess.h"

namespace {

constexpr long SHORT_SOAK_FRAMES = 180;
constexpr uint64_t SHORT_SOAK_SEED = 1;

std::vector<soak::LevelScene> Levels() {
    std::string error;
    return soak::LevelScenes(GLANCE_ASSETS_DIR, error);
}

class ShortSoak : public ::testing::TestWithParam<soak::LevelScene> {};

TEST_P(ShortSoak, PlaysThroughRandomInput) {
    const soak::LevelScene& level = GetParam();
    soak::SoakSettings settings;
    settings.seed = soak::LevelSeed(SHORT_SOAK_SEED, level.scene);
    settings.frames = SHORT_SOAK_FRAMES;
    std::string script = soak::MakeScript(settings);
    ASSERT_NE(script.find("down"), std::string::npos) << "the script holds no input";

    std::string dir = MakeTempDir("soak");
    WriteFile(dir + "/input.txt", script);
    ProcessResult r = RunProcess({GLANCE_BINARY, "--headless", "--scene", std::to_string(level.scene), "--frames",
                                  std::to_string(SHORT_SOAK_FRAMES), "--seed", std::to_string(settings.seed),
                                  "--screen", "1024x576", "--input", dir + "/input.txt", "--data-dir", dir + "/data",
                                  "--log-level", "error"});
    EXPECT_EQ(r.status, 0) << level.file << " seed " << settings.seed << "\n" << r.err.substr(0, 4000);
    EXPECT_EQ(r.err.find("runtime error:"), std::string::npos) << r.err.substr(0, 4000);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShortSoak, ::testing::ValuesIn(Levels()),
                         [](const ::testing::TestParamInfo<soak::LevelScene>& info) {
                             std::string name = info.param.file.substr(0, info.param.file.rfind('.'));
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The same seed must give the same play, or a reported seed would not replay the failure.
TEST(SoakScript, IsFixedByItsSeedAndHoldsEveryKindOfInput) {
    soak::SoakSettings a;
    a.seed = 7;
    a.frames = 20000;
    soak::SoakSettings b = a;
    b.seed = 8;
    std::string text = soak::MakeScript(a);
    EXPECT_EQ(text, soak::MakeScript(a));
    EXPECT_NE(text, soak::MakeScript(b));
    eng::InputScript parsed;
    std::string error;
    EXPECT_TRUE(eng::InputScript::ParseText(text, "soak", parsed, error)) << error;
    for (const char* kind : {"pointer down", "touch down", "key down", "pad add", "pad axis", "pad button down",
                             "focus lost", "key down Escape"})
        EXPECT_NE(text.find(kind), std::string::npos) << kind;
}

TEST(SoakScript, EveryLevelOfTheIndexIsSoaked) {
    std::vector<soak::LevelScene> levels = Levels();
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.front().scene, 8);
    for (size_t i = 1; i < levels.size(); ++i) EXPECT_EQ(levels[i].scene, levels[i - 1].scene + 1);
}

}  // namespace
