#pragma once
// Remembers the device's own screen size, taken once before anything changes the resolution.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ScreenSettingsHolder : public eng::Behaviour {
public:
    static inline eng::Ref<ScreenSettingsHolder> instance;
    static ScreenSettingsHolder* Instance() { return instance.Get(); }

    bool resSet = false;
    float deviceResX = 0;
    float deviceResY = 0;

    void Awake() override;
    // The first call takes the screen size; later calls keep it.
    void EstablishDeviceRes();
};
