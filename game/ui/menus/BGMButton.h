#pragma once
// Steps the music level through 0..3; the mixer follows at once.
#include "game/ui/menus/CyclerButton.h"

class BGMButton : public CyclerButton {
public:
    int FaceValue() override;
    void DoFunction() override;
    void IncBGMLevel(int value);
};
