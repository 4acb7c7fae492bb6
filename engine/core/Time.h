#pragma once
// The frame clocks. Headless runs use a fixed step for both clocks, so runs repeat exactly.

namespace eng {

class Time {
public:
    static inline float deltaTime = 0;          // scaled by timeScale
    static inline float unscaledDeltaTime = 0;
    static inline float timeScale = 1;
    static inline double time = 0;              // scaled time since start
    static inline double unscaledTime = 0;
    static inline double realtimeSinceStartup = 0;
    static inline long frameCount = 0;
    static inline bool fixedStepMode = true;
    static inline float fixedStep = 1.0f / 60.0f;
    // A measured frame longer than this counts as this long (a debugger stop, a hitch).
    static inline float maximumDeltaTime = 1.0f / 3.0f;

    // Advances every clock by one frame; measuredSeconds is ignored in fixed-step mode.
    static void Advance(double measuredSeconds);
    static void Reset();
};

}  // namespace eng
