#pragma once
// Steps the sound test to the next (dir +1) or previous (dir -1) track, wrapping at both ends.
#include "engine/core/Ref.h"
#include "game/ui/Button.h"

class SoundTest;

class SoundTestSelectorButton : public Button {
public:
    eng::Ref<SoundTest> st;  // "SoundTest"
    int dir = 1;

    void Start() override;
    void DoFunction() override;
};
