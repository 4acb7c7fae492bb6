#pragma once
// Plays the intro scene again from the title.
#include "game/ui/Button.h"

class WatchIntroButton : public Button {
public:
    void DoFunction() override;
};
