#pragma once
// Opens the sound-test scene from the title.
#include "game/ui/Button.h"

class SoundTestButton : public Button {
public:
    void DoFunction() override;
};
