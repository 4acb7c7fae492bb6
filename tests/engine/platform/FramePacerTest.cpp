// The window's frame pacer on a fake clock: frames keep 60 per second on average, each frame
// sleeps at most once and never polls the clock in a loop, the sleep's measured slack brings the
// wake onto the deadline, and dropped slots are counted without a burst after a stall.
#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using Clock = eng::FramePacer::Clock;
using std::chrono::duration_cast;
using std::chrono::microseconds;

constexpr double PERIOD_S = 1.0 / 60.0;
const Clock::duration PERIOD = duration_cast<Clock::duration>(std::chrono::duration<double>(PERIOD_S));

// A clock that moves only when the test or a sleep moves it; sleeps wake `overshoot` late.
struct FakeTime {
    Clock::time_point t{std::chrono::seconds(1000)};
    Clock::duration overshoot{};
    int nowCalls = 0;
    int sleeps = 0;
    std::vector<Clock::time_point> asked;
    eng::FramePacer Pacer() {
        return eng::FramePacer(
            PERIOD,
            [this] {
                ++nowCalls;
                return t;
            },
            [this](Clock::time_point when) {
                ++sleeps;
                asked.push_back(when);
                t = std::max(t, when) + overshoot;
            });
    }
};

Clock::duration Ms(double ms) { return duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms)); }

struct SteadyCase {
    const char* name;
    double workMs;       // the frame's own work, before it is paced
    double overshootMs;  // how late every sleep wakes
};

class FramePacerSteady : public ::testing::TestWithParam<SteadyCase> {};

TEST_P(FramePacerSteady, KeepsSixtyPerSecondSleepingOncePerFrameWithoutPolling) {
    const SteadyCase c = GetParam();
    FakeTime time;
    time.overshoot = Ms(c.overshootMs);
    eng::FramePacer pacer = time.Pacer();
    pacer.Pace();
    const int frames = 600;
    Clock::time_point start = time.t;
    double sum = 0;
    for (int i = 0; i < frames; ++i) {
        time.t += Ms(c.workMs);
        int nowBefore = time.nowCalls, sleepsBefore = time.sleeps;
        double measured = pacer.Pace();
        // A spin or yield loop reads the clock again and again; a paced frame reads it at most twice.
        EXPECT_LE(time.nowCalls - nowBefore, 2) << "frame " << i;
        EXPECT_LE(time.sleeps - sleepsBefore, 1) << "frame " << i;
        sum += measured;
    }
    double elapsed = std::chrono::duration<double>(time.t - start).count();
    EXPECT_NEAR(sum / frames, PERIOD_S, PERIOD_S * 0.01);
    EXPECT_NEAR(elapsed, frames * PERIOD_S, PERIOD_S * 1.5);
    EXPECT_EQ(pacer.droppedFrames(), 0);
    EXPECT_EQ(pacer.pacedFrames(), frames);
}

INSTANTIATE_TEST_SUITE_P(Frames, FramePacerSteady,
                         ::testing::Values(SteadyCase{"LightWorkExactTimer", 2, 0},
                                           SteadyCase{"LightWorkLateTimer", 2, 1},
                                           SteadyCase{"HeavyWorkLateTimer", 14, 0.6},
                                           SteadyCase{"TimerLaterThanTheSlackCap", 4, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FramePacer, LearnsTheSlackSoTheWakeLandsOnTheDeadline) {
    FakeTime time;
    time.overshoot = microseconds(900);
    eng::FramePacer pacer = time.Pacer();
    pacer.Pace();
    for (int i = 0; i < 200; ++i) {
        time.t += Ms(3);
        pacer.Pace();
    }
    double slackUs = std::chrono::duration<double, std::micro>(pacer.slack()).count();
    EXPECT_NEAR(slackUs, 900, 30);
    // Settled: every frame is one period long to within a few microseconds.
    for (int i = 0; i < 60; ++i) {
        time.t += Ms(3);
        EXPECT_NEAR(pacer.Pace(), PERIOD_S, 30e-6) << "frame " << i;
    }
}

TEST(FramePacer, FirstCallStartsTheScheduleWithoutWaiting) {
    FakeTime time;
    eng::FramePacer pacer = time.Pacer();
    EXPECT_DOUBLE_EQ(pacer.Pace(), std::chrono::duration<double>(PERIOD).count());
    EXPECT_EQ(time.sleeps, 0);
    time.t += Ms(5);
    EXPECT_NEAR(pacer.Pace(), PERIOD_S, 1e-9);
    ASSERT_EQ(time.asked.size(), 1u);
    EXPECT_EQ(time.asked[0], Clock::time_point(std::chrono::seconds(1000)) + PERIOD);
}

struct SlowCase {
    const char* name;
    double workMs;
    double stallMs;  // one frame this long in the middle; 0 for none
};

class FramePacerSlow : public ::testing::TestWithParam<SlowCase> {};

// Every slot of the schedule is either a paced frame or a dropped one, and no frame after a
// slow one is squeezed short to catch up.
TEST_P(FramePacerSlow, CountsDroppedSlotsAndNeverBursts) {
    const SlowCase c = GetParam();
    FakeTime time;
    time.overshoot = microseconds(100);
    eng::FramePacer pacer = time.Pacer();
    long reported = 0;
    pacer.onDropped = [&](long, long slots) { reported += slots; };
    pacer.Pace();
    Clock::time_point start = time.t;
    const int frames = 300;
    double shortest = 1;
    for (int i = 0; i < frames; ++i) {
        time.t += Ms(i == frames / 2 && c.stallMs > 0 ? c.stallMs : c.workMs);
        double measured = pacer.Pace();
        shortest = std::min(shortest, measured);
    }
    double slots = std::chrono::duration<double>(time.t - start).count() / PERIOD_S;
    EXPECT_NEAR(double(pacer.pacedFrames() + pacer.droppedFrames()), slots, 1.5);
    EXPECT_GT(pacer.droppedFrames(), 0);
    EXPECT_EQ(reported, pacer.droppedFrames());
    EXPECT_GE(shortest, std::min(c.workMs / 1000.0, PERIOD_S / 2));
    if (c.stallMs > 0) {
        EXPECT_GE(pacer.longestFrame(), c.stallMs / 1000.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, FramePacerSlow,
                         ::testing::Values(SlowCase{"OneStallAmongLightFrames", 2, 250},
                                           SlowCase{"EveryFrameLongerThanAPeriod", 20, 0},
                                           SlowCase{"EveryFrameTwoPeriods", 34, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FramePacer, ResetStartsAFreshScheduleAfterAPause) {
    FakeTime time;
    eng::FramePacer pacer = time.Pacer();
    pacer.Pace();
    time.t += std::chrono::seconds(5);  // the window was closed and opened again
    pacer.Reset();
    EXPECT_NEAR(pacer.Pace(), PERIOD_S, 1e-9);
    EXPECT_EQ(pacer.droppedFrames(), 0);
    time.t += Ms(1);
    EXPECT_NEAR(pacer.Pace(), PERIOD_S, 1e-9);
}

}  // namespace
