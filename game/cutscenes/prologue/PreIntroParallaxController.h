#pragma once
// Drives the layers of one prologue panel: pos runs from 0 to 1 at rate per second and stays at 1.
// Hidden with its panel, it stops counting, so a panel's layers move only while it shows.
#include "engine/core/Behaviour.h"

class PreIntroParallaxController : public eng::Behaviour {
public:
    float pos = 0;
    float rate = 0.1f;  // per second

    void Start() override;
    void Update() override;
};
