// The swipe threshold: made for hand-held screens, never below one pixel whatever the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "GameStateFixture.h"
#include "game/state/ScreenSettingsHolder.h"

namespace {

using TouchThreshold = GameStateTest;

// The formula written out apart from the game's own, so a changed constant there shows here. For
// base 25, 4.8 inches and full width it gives (30.915 - 7.8816) * 0.85, about 19.58.
float Expected(float base, float inches, float widthRatio) {
    return (base + 5.915f - 1.642f * inches) * widthRatio * 0.85f;
}

TEST_F(TouchThreshold, FollowsTheScreenAndStaysAtLeastOnePixel) {
    struct Case {
        const char* what;
        int w, h;
        float dpi;
        float inchesSetting;  // 0: none
        float expected;
    };
    // With no setting, the inches are width over density: 1920 / 400 = 4.8. A huge screen of 16384
    // / 400 = 40.96 inches turns the formula negative (30.915 - 67.26), so the floor of 1 answers,
    // as it does where no density is known.
    const Case cases[] = {
        {"a phone", 1920, 1080, 400, 0, Expected(25, 4.8f, 1)},
        {"a small phone", 800, 480, 240, 0, Expected(25, 800.0f / 240, 1)},
        {"a desktop's setting", 1920, 1080, 400, 5.5f, Expected(25, 5.5f, 1)},
        {"no density reported", 1920, 1080, 0, 0, 1},
        {"a huge screen", 16384, 16384, 400, 0, 1},
        {"a huge setting", 1920, 1080, 400, 1000, 1},
    };
    BootAndSetUp();
    for (const Case& c : cases) {
        eng::System::ConfigureHeadless(c.w, c.h, c.dpi);
        eng::System::SetScreenSizeInches(c.inchesSetting);
        float t = om().GetTouchThreshold();
        EXPECT_TRUE(std::isfinite(t)) << c.what;
        EXPECT_NEAR(t, c.expected, 1e-3) << c.what;
        EXPECT_GE(t, 1) << c.what;
    }
}

TEST_F(TouchThreshold, UsesTheDeviceSizeOnceTheHolderHasTakenIt) {
    BootAndSetUp();
    // Before the holder has taken the size, the screen's own size serves.
    EXPECT_NEAR(om().GetTouchThreshold(), Expected(25, 4.8f, 1), 1e-3);
    EXPECT_EQ(om().GetDeviceRes().x, 1920);
    ScreenSettingsHolder::Instance()->EstablishDeviceRes();
    // Half the width at half the density keeps 960 / 200 = 4.8 inches, so only the width ratio,
    // 960 / 1920 = 0.5, changes the result.
    eng::System::ConfigureHeadless(960, 540, 200);  // a smaller window later
    EXPECT_EQ(om().GetDeviceRes().x, 1920);
    EXPECT_NEAR(om().GetTouchThreshold(), Expected(25, 4.8f, 0.5f), 1e-3);
}

TEST_F(TouchThreshold, TheBaseStepsByFiveAndWrapsAfterFifty) {
    BootAndSetUp();
    struct Case {
        float from, to;
    };
    // The base is written before each step, so the rows don't depend on each other. 50 goes to 0,
    // not 55, and 0 is a base like the others.
    for (Case c : {Case{25, 30}, Case{45, 50}, Case{50, 0}, Case{0, 5}}) {
        om().baseTouchThreshold = c.from;
        om().IncTouchThreshold();
        EXPECT_EQ(om().baseTouchThreshold, c.to) << c.from;
    }
}

}  // namespace
