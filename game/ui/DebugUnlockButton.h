#pragma once
// One of the hidden pair on the title that switches developer mode on. The two must be pressed
// in turn, starting with polarity 0; each accepted press advances both counts, and the
// polarity-0 button turns the mode on at the last press. The pair only answers in a run started
// with --dev, so a player's build never reaches developer mode.
#include "engine/core/Ref.h"
#include "game/ui/Button.h"

namespace eng {
class AudioSource;
}

class DebugUnlockButton : public Button {
public:
    static constexpr int DEBUG_UNLOCK_PRESSES = 10;  // accepted presses, even, so polarity 0 ends

    eng::Ref<eng::AudioSource> sound;
    int count = 0;
    eng::Ref<DebugUnlockButton> partner;
    int polarity = 0;

    void DoFunction() override;
    void IncCount();
};
