#pragma once
// Holds the prologue's place: the scene goes back to the title a few seconds after its own load has
// finished, so the title's idle timer never leaves the player on an empty screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

class PreIntroStandIn : public eng::Behaviour {
public:
    static constexpr float HOLD_SECONDS = 3;

    void Start() override;

private:
    eng::Routine BackToTitle();
};
