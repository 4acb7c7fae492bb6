/*
 * Checks the mixer's named decibel levels, their conversion to linear gain, and the gain a group
 * ends up with once the master is multiplied in. The tests work on the one shared mixer that
 * AudioMixer::Main() returns, so the fixture resets it before and after each test; a level set in
 * one would otherwise carry over into the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

using eng::AudioMixer;

namespace {

class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override { mixer.Reset(); }
    void TearDown() override { mixer.Reset(); }
    AudioMixer& mixer = AudioMixer::Main();
};

struct LevelCase {
    const char* name;
    float set;
    float expected;
};

TEST_F(AudioMixerTest, ExposedParametersKeepTheirLevelWithinRange) {
    const LevelCase cases[] = {
        {"BGMVolume", -6, -6},      {"SFXVolume", -25, -25},   {"MasterVolume", 0, 0},
        {"BGMVolume", -200, -80},   {"SFXVolume", 35, 20},     {"BGMVolume", -80, -80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.set));
        ASSERT_TRUE(mixer.SetFloat(c.name, c.set));
        float got = 123;
        ASSERT_TRUE(mixer.GetFloat(c.name, got));
        EXPECT_FLOAT_EQ(got, c.expected);
    }
}

TEST_F(AudioMixerTest, UnknownNamesAndNaNAreRefused) {
    float v = 7;
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", -10));
    EXPECT_FALSE(mixer.GetFloat("MusicVolume", v));
    EXPECT_FLOAT_EQ(v, 7);  // untouched
    EXPECT_FALSE(mixer.SetFloat("bgmvolume", -10));  // names are exact
    EXPECT_FALSE(mixer.SetFloat("BGMVolume", std::numeric_limits<float>::quiet_NaN()));
    ASSERT_TRUE(mixer.GetFloat("BGMVolume", v));
    // Still the level that Reset gives, so neither the wrongly cased name nor the NaN changed it.
    EXPECT_FLOAT_EQ(v, 0);
}

TEST_F(AudioMixerTest, DecibelsConvertToLinearGain) {
    struct {
        float db, gain;
    } cases[] = {{0, 1}, {-6, 0.50119f}, {-20, 0.1f}, {-22, 0.07943f}, {20, 10}, {-80, 0}, {-120, 0}, {60, 10}};
    // Within the range the gain is 10^(dB/20), so -6 dB gives 10^-0.3 = 0.5012. The table also
    // goes past both ends: -120 gives the same 0 as -80, and 60 the same 10 as 20.
    for (const auto& c : cases) EXPECT_NEAR(AudioMixer::DecibelsToGain(c.db), c.gain, 1e-4f) << c.db << " dB";
}

TEST_F(AudioMixerTest, GroupsMultiplyWithTheMaster) {
    mixer.SetFloat("MasterVolume", -6);
    mixer.SetFloat("SFXVolume", -6);
    mixer.SetFloat("BGMVolume", -80);
    // SFX and the master are both at -6 dB, so the group gets 0.5012 * 0.5012 = 0.2512, while
    // "Master" and the empty name get 0.5012 once.
    EXPECT_NEAR(mixer.GroupGain("SFX"), 0.2512f, 1e-3f);
    EXPECT_NEAR(mixer.GroupGain("Master"), 0.5012f, 1e-3f);
    EXPECT_NEAR(mixer.GroupGain(""), 0.5012f, 1e-3f);
    EXPECT_EQ(mixer.GroupGain("BGM"), 0.0f);
}

TEST_F(AudioMixerTest, UnknownGroupPlaysThroughMasterAndIsLoggedOnce) {
    static int run = 0;
    std::string group = "Voices" + std::to_string(++run);  // logged once per name for the whole run
    eng::LogCapture log;
    mixer.SetFloat("MasterVolume", -20);
    EXPECT_NEAR(mixer.GroupGain(group), 0.1f, 1e-4f);
    EXPECT_NEAR(mixer.GroupGain(group), 0.1f, 1e-4f);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(group));
}

}  // namespace
