#pragma once
// Opens the movement tutorial from the title; it comes back to the title.
#include "game/ui/Button.h"

class HowToPlayButton : public Button {
public:
    void DoFunction() override;
};
