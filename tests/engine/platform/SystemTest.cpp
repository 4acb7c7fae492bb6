// System queries as a headless run answers them, with their fallbacks.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/System.h"

namespace {

using eng::System;
using eng::SystemLanguage;

// System holds its settings in static state, so the constructor and destructor both reset it.
// Without that, a DPI, screen size or locale set by one test would change the answers in the next.
class SystemTest : public ::testing::Test {
protected:
    SystemTest() { System::Reset(); }
    ~SystemTest() override { System::Reset(); }
};

TEST_F(SystemTest, DpiFallsBackWhenTheScreenReportsNone) {
    // Zero, a negative number and NaN must all end in the fallback. NaN has its own row because
    // every ordered comparison with it is false, so a plain dpi <= 0 check would let it through.
    const std::pair<float, float> cases[] = {
        {400, 400}, {0, eng::SYSTEM_DPI_FALLBACK}, {-3, eng::SYSTEM_DPI_FALLBACK}, {NAN, eng::SYSTEM_DPI_FALLBACK}};
    for (auto [given, expected] : cases) {
        System::ConfigureHeadless(1280, 720, given);
        EXPECT_EQ(System::Dpi(), expected) << given;
    }
}

TEST_F(SystemTest, HeadlessScreenIsTheConfiguredOne) {
    EXPECT_EQ(System::ScreenWidth(), 1920);  // a phone unless told otherwise
    EXPECT_EQ(System::ScreenHeight(), 1080);
    System::ConfigureHeadless(1024, 576, 200);
    EXPECT_EQ(System::ScreenWidth(), 1024);
    EXPECT_EQ(System::ScreenHeight(), 576);
    // The third value is not an argument of ConfigureHeadless; the headless screen answers 60 by
    // itself.
    EXPECT_EQ(System::CurrentResolution(), (eng::Resolution{1024, 576, 60}));
}

TEST_F(SystemTest, ScreenSizeInInchesIsTheSettingOrTheHeadlessScreen) {
    System::ConfigureHeadless(1920, 1080, 400);
    // The size is the width over the DPI, not the diagonal: 1920 / 400 = 4.8.
    EXPECT_FLOAT_EQ(System::ScreenSizeInches(), 4.8f);
    System::ConfigureHeadless(1920, 1080, 0);  // no DPI: the fallback keeps the size finite
    EXPECT_FLOAT_EQ(System::ScreenSizeInches(), 1920 / eng::SYSTEM_DPI_FALLBACK);
    System::SetScreenSizeInches(5.5f);
    EXPECT_EQ(System::ScreenSizeInches(), 5.5f);
    // Zero takes the setting back, so the size is worked out from the headless screen again.
    System::SetScreenSizeInches(0);
    EXPECT_FLOAT_EQ(System::ScreenSizeInches(), 1920 / eng::SYSTEM_DPI_FALLBACK);
}

struct LocaleCase {
    const char* locale;
    const char* language;
    const char* region;
    SystemLanguage expected;
};

TEST_F(SystemTest, LocaleOverrideGivesLanguageAndRegion) {
    // The separator may be _ or -, the region comes back in capitals and an encoding suffix is
    // dropped. In Chinese a script tag is not taken for a region and it settles the language:
    // zh-Hans-HK is Simplified with region HK, while zh_TW has only its region to go by.
    const LocaleCase cases[] = {
        {"fr_CA", "fr", "CA", SystemLanguage::French},
        {"fr-fr", "fr", "FR", SystemLanguage::French},
        {"pt_BR.UTF-8", "pt", "BR", SystemLanguage::Portuguese},
        {"zh_TW", "zh", "TW", SystemLanguage::ChineseTraditional},
        {"zh-Hant", "zh", "", SystemLanguage::ChineseTraditional},
        {"zh-Hans-HK", "zh", "HK", SystemLanguage::ChineseSimplified},
        {"zh_CN", "zh", "CN", SystemLanguage::ChineseSimplified},
        {"ar_EG", "ar", "EG", SystemLanguage::Arabic},
        {"tr", "tr", "", SystemLanguage::Turkish},
        {"sv_SE", "sv", "SE", SystemLanguage::Other},
        {"C", "en", "", SystemLanguage::English},
    };
    for (const LocaleCase& c : cases) {
        System::SetLocaleOverride(c.locale);
        EXPECT_EQ(System::LanguageCode(), c.language) << c.locale;
        EXPECT_EQ(System::RegionCode(), c.region) << c.locale;
        EXPECT_EQ(System::Language(), c.expected) << c.locale;
    }
}

TEST_F(SystemTest, OnlyWebLinksAreOpenedAndHeadlessRunsLogThem) {
    eng::LogCapture log;
    EXPECT_TRUE(System::OpenURL("https://example.com/glance?a=1"));
    EXPECT_TRUE(log.Contains("open URL: https://example.com/glance?a=1"));
    EXPECT_EQ(System::LastOpenedUrl(), "https://example.com/glance?a=1");
    // A refused link must also leave the last opened URL alone, so the good one from above is
    // checked again after each. The third entry has a web scheme and fails for the space in it.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "", "/usr/bin/xterm"}) {
        EXPECT_FALSE(System::OpenURL(bad)) << bad;
        EXPECT_EQ(System::LastOpenedUrl(), "https://example.com/glance?a=1");
    }
}

TEST_F(SystemTest, HeadlessDeviceAnswersAreFixedSoRunsRepeat) {
    EXPECT_EQ(System::DeviceKind(), eng::DeviceType::Desktop);
    EXPECT_EQ(static_cast<int>(System::DeviceKind()), 3);  // the number analytics reports
    EXPECT_EQ(System::DeviceModel(), "Headless");
    EXPECT_EQ(System::DeviceName(), "Headless");
    // The name depends on the machine that runs the test, so only its presence is checked.
    EXPECT_FALSE(System::OperatingSystem().empty());
    EXPECT_EQ(System::Version(), GLANCE_VERSION);
}

}  // namespace
