#pragma once
// Switches controller rumble on and off.
#include "game/ui/menus/CyclerButton.h"

class RumbleButton : public CyclerButton {
public:
    // The face shows 0 while the option is on and 1 while it is off.
    int FaceValue() override;
    void DoFunction() override;
};
