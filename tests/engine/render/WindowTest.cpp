/*
 * Checks opening and closing a window without a real screen. An open headless window becomes
 * Window::Current() and its settings are what the System queries then report, until Close() gives
 * back the earlier answers. The parameterised cases check that bad sizes are refused with a
 * reason, and the last test that a missing display is reported in words.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/Cursor.h"
#include "engine/platform/System.h"
#include "engine/platform/Window.h"

using eng::System;
using eng::Window;
using eng::WindowSettings;

TEST(Window, HeadlessScreenAnswersTheSystemQueries) {
    // Read before Open(), while no window of this test can affect it, so the last check can tell
    // that Close() brought the old width back.
    const int defaultW = System::ScreenWidth();
    Window w;
    WindowSettings s;
    s.headless = true;
    s.width = 1280;
    s.height = 800;
    s.dpi = 320;
    std::string error;
    ASSERT_TRUE(w.Open(s, error)) << error;
    EXPECT_EQ(Window::Current(), &w);
    EXPECT_EQ(System::ScreenWidth(), 1280);
    EXPECT_EQ(System::ScreenHeight(), 800);
    EXPECT_EQ(w.width(), 1280);
    EXPECT_EQ(w.deviceWidth(), 1280);
    EXPECT_FLOAT_EQ(System::Dpi(), 320);
    EXPECT_FLOAT_EQ(w.dpi(), 320);
    w.SetPointerVisible(false);
    EXPECT_FALSE(eng::Cursor::visible());
    w.SetPointerVisible(true);
    w.SetFullScreen(false);
    EXPECT_FALSE(w.fullScreen());
    // Headless runs keep the fixed step: pacing never waits.
    EXPECT_DOUBLE_EQ(w.PaceFrame(), Window::WINDOW_FRAME_SECONDS);
    w.Close();
    EXPECT_EQ(Window::Current(), nullptr);
    EXPECT_EQ(System::ScreenWidth(), defaultW);  // the screen from before comes back
}

struct BadSize {
    int w, h;
};

class WindowSizeTest : public ::testing::TestWithParam<BadSize> {};

TEST_P(WindowSizeTest, OutOfRangeSizesAreRefused) {
    Window w;
    WindowSettings s;
    s.headless = true;
    s.width = GetParam().w;
    s.height = GetParam().h;
    std::string error;
    EXPECT_FALSE(w.Open(s, error));
    EXPECT_NE(error.find("out of range"), std::string::npos) << error;
    EXPECT_FALSE(w.isOpen());
}

// A zero width, a negative height and a width one above the largest allowed: each case breaks one
// side only, so a check missing for that side shows up.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowSizeTest,
                         ::testing::Values(BadSize{0, 100}, BadSize{100, -1},
                                           BadSize{Window::WINDOW_SIZE_MAX + 1, 100}));

TEST(Window, WithoutADisplayAWindowIsRefusedInOneLine) {
    // The last argument of 1 replaces a driver already set in the environment, so the result does
    // not depend on the machine.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string reason;
    EXPECT_FALSE(Window::DisplayAvailable(&reason));
    EXPECT_NE(reason.find("no display"), std::string::npos) << reason;
    Window w;
    std::string error;
    EXPECT_FALSE(w.Open(WindowSettings{}, error));
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}
