#pragma once
// Publishes the game's time step: the frame's scaled delta time, capped so that a slow frame
// never makes gameplay jump.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class TimeKeeper : public eng::Behaviour {
public:
    static constexpr float TIME_CAP = 0.02f;
    // Seconds; every gameplay timer and movement multiplies by it.
    static inline float capDeltaTime = 0;
    static inline eng::Ref<TimeKeeper> instance;
    static TimeKeeper* Instance() { return instance.Get(); }

    // The capped step for a scaled frame time: 0 for negative or non-finite times.
    static float CapDeltaTime(float scaledDeltaTime);

    void Awake() override;
    void Update() override;
};
