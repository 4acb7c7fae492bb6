#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <thread>

namespace eng {
namespace {
// How fast the slack follows the measured lateness of the sleeps: an eighth of each new one.
constexpr int SLACK_WEIGHT = 8;
}  // namespace

FramePacer::FramePacer(Clock::duration period, NowFn nowFn, SleepFn sleepFn)
    : periodValue(period), now(std::move(nowFn)), sleepUntil(std::move(sleepFn)) {}

void FramePacer::SleepUntilSystem(Clock::time_point when) { std::this_thread::sleep_until(when); }

double FramePacer::Pace() {
    Clock::time_point t = now();
    if (!started) {
        started = true;
        frameStart = t;
        deadline = t + periodValue;
        return std::chrono::duration<double>(periodValue).count();
    }
    Clock::time_point wake = deadline - slackValue;
    if (t < wake) {
        sleepUntil(wake);
        t = now();
        // A wake later than the cap is the system being busy, not the timer's usual slack.
        Clock::duration late = std::clamp(t - wake, Clock::duration::zero(), SLACK_MAX);
        slackValue += (late - slackValue) / SLACK_WEIGHT;
        // A frame that wakes a little early starts early: spinning out the rest costs a core.
    }
    Clock::duration lateness = t - deadline;
    if (lateness > periodValue / 2) {
        long slots = std::max<long>(1, static_cast<long>((lateness + periodValue / 2) / periodValue));
        dropped += slots;
        // Stay on the grid past the slots overrun, so a stall is never followed by a burst.
        deadline += periodValue * (slots + 1);
        if (onDropped) onDropped(paced + 1, slots);
    } else {
        deadline += periodValue;
    }
    double measured = std::chrono::duration<double>(t - frameStart).count();
    frameStart = t;
    ++paced;
    longest = std::max(longest, measured);
    return measured;
}

}  // namespace eng
