#pragma once
// Paces a window's frames to a fixed period by sleeping on the clock, never by spinning. Each
// frame sleeps once, to the frame's deadline less the measured slack (how late the system's
// sleeps wake), so the wake lands on the deadline; the deadlines step by whole periods, so the
// rate holds on average, and a stall starts a fresh schedule instead of racing to catch up.
// The clock and the sleep are given, so tests can drive it with a fake clock.
#include <chrono>
#include <functional>

namespace eng {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using NowFn = std::function<Clock::time_point()>;
    using SleepFn = std::function<void(Clock::time_point)>;  // sleeps until about then

    // The slack never grows past this: a sleep that woke later than this is a stall, not slack.
    static constexpr Clock::duration SLACK_MAX = std::chrono::milliseconds(2);

    explicit FramePacer(Clock::duration period, NowFn now = Clock::now, SleepFn sleepUntil = SleepUntilSystem);

    // Waits out the rest of the frame and returns the measured length of the frame that just
    // ended, in seconds. The first call only starts the schedule and returns one period.
    double Pace();
    // Forgets the schedule (the next Pace starts afresh).
    void Reset() { started = false; }

    // Frame slots missed since the start: a frame that ends more than half a period past its
    // deadline drops the slots it overran.
    long droppedFrames() const { return dropped; }
    long pacedFrames() const { return paced; }
    // The longest frame measured, in seconds.
    double longestFrame() const { return longest; }
    // The current estimate of how late a sleep wakes.
    Clock::duration slack() const { return slackValue; }
    Clock::duration period() const { return periodValue; }
    // Called with the frame count and the slots dropped, whenever a frame drops some.
    std::function<void(long frame, long slots)> onDropped;

    static void SleepUntilSystem(Clock::time_point when);

private:
    Clock::duration periodValue;
    NowFn now;
    SleepFn sleepUntil;
    bool started = false;
    Clock::time_point frameStart{}, deadline{};
    Clock::duration slackValue{};
    long dropped = 0;
    long paced = 0;
    double longest = 0;
};

}  // namespace eng
