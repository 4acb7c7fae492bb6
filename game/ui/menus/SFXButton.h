#pragma once
// Steps the effects level through 0..3; the mixer follows at once.
#include "game/ui/menus/CyclerButton.h"

class SFXButton : public CyclerButton {
public:
    int FaceValue() override;
    void DoFunction() override;
    void IncSFXLevel(int value);
};
