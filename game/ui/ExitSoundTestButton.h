#pragma once
// Leaves the sound test for the title.
#include "engine/core/Ref.h"
#include "game/ui/Button.h"

class SoundTest;

class ExitSoundTestButton : public Button {
public:
    eng::Ref<SoundTest> st;  // "SoundTest"

    void Start() override;
    void DoFunction() override;
};
