#pragma once
// Turns the effects reverb on while it is enabled and its object active; the ball switches the
// one on the main camera on under water.
#include "engine/core/Behaviour.h"

namespace eng {

class AudioReverbZone : public Behaviour {
public:
    ~AudioReverbZone() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool counted = false;
};

}  // namespace eng
