/*
 * Steps the shared frame clocks, from either a fixed step or a measured duration.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Time::Advance(double measuredSeconds) {
    float dt = fixedStepMode ? fixedStep : static_cast<float>(measuredSeconds);
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    if (!fixedStepMode) dt = std::min(dt, maximumDeltaTime);
    if (!std::isfinite(timeScale) || timeScale < 0) timeScale = 0;
    unscaledDeltaTime = dt;
    deltaTime = dt * timeScale;
    time += deltaTime;
    unscaledTime += dt;
    // Measured time is added uncapped: with the default maximum, a 2 s frame moves unscaledTime by
    // 1/3 s but this clock by 2 s.
    realtimeSinceStartup += fixedStepMode ? dt : measuredSeconds;
    ++frameCount;
}

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    time = unscaledTime = realtimeSinceStartup = 0;
    frameCount = 0;
}

}  // namespace eng
