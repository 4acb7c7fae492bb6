// The game's time step and the single persistent instances.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GameStateFixture.h"
#include "game/state/MusicMaster.h"
#include "game/state/ScreenSettingsHolder.h"
#include "game/state/ScreenWipe.h"

namespace {

// CapDeltaTime is called on its own here, without a scene. A frame up to 0.02 passes through
// unchanged and a longer one becomes 0.02, but an infinite frame gives 0 rather than the cap, as
// do NaN and negative ones.
TEST(TimeKeeperStep, IsTheScaledFrameCappedAtTwoHundredths) {
    struct Case {
        float frame, step;
    };
    const Case cases[] = {{0.05f, 0.02f},
                          {0.01f, 0.01f},
                          {0.02f, 0.02f},
                          {0, 0},
                          {-0.1f, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 0}};
    // Exact equality holds because the result is the input itself or a constant. The frame is
    // printed to tell the rows apart.
    for (Case c : cases) EXPECT_EQ(TimeKeeper::CapDeltaTime(c.frame), c.step) << c.frame;
}

using Persistent = GameStateTest;

TEST_F(Persistent, TheTimeStepFollowsTheTimeScale) {
    BootAndSetUp();
    eng::Time::fixedStep = 0.05f;
    Step();
    EXPECT_EQ(TimeKeeper::capDeltaTime, TimeKeeper::TIME_CAP);
    // Scaling comes before the cap: 0.05 * 0.1 = 0.005, whereas capping first would give 0.002.
    eng::Time::timeScale = 0.1f;
    Step();
    EXPECT_FLOAT_EQ(TimeKeeper::capDeltaTime, 0.005f);
    eng::Time::timeScale = 0;
    Step();
    EXPECT_EQ(TimeKeeper::capDeltaTime, 0);
}

// Copies of the persistent objects that a later scene brings along remove themselves.
TEST_F(Persistent, LaterCopiesRemoveThemselves) {
    BootAndSetUp();
    OverMaster* first = OverMaster::Instance();
    TimeKeeper* keeper = TimeKeeper::Instance();
    MusicMaster* music = MusicMaster::Instance();
    ScreenSettingsHolder* holder = ScreenSettingsHolder::Instance();
    holder->EstablishDeviceRes();
    // The screen shrinks after the holder took 1920 by 1080, so reading the size again would show
    // up below as 800 by 600.
    eng::System::ConfigureHeadless(800, 600, 200);
    world.LoadSceneImmediate(OverMaster::SCENE_LOGO);
    // Gives the copies that came with the scene a frame to go before the objects are counted.
    Step();
    EXPECT_EQ(OverMaster::Instance(), first);
    EXPECT_EQ(TimeKeeper::Instance(), keeper);
    EXPECT_EQ(MusicMaster::Instance(), music);
    EXPECT_EQ(ScreenSettingsHolder::Instance(), holder);
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<OverMaster>().size(), 1u);
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<TimeKeeper>().size(), 1u);
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<ScreenSettingsHolder>().size(), 1u);
    // The first size taken stays.
    holder->EstablishDeviceRes();
    EXPECT_EQ(holder->deviceResX, 1920);
    EXPECT_EQ(holder->deviceResY, 1080);
    // Two calls, one message: the second call took no size.
    EXPECT_EQ(log.Count("Device resolution established - X: 1920 Y: 1080"), 1);
}

}  // namespace
