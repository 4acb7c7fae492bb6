#pragma once
// Goes on to the next level from the results box.
#include "game/ui/Button.h"

class NextLevelButton : public Button {
public:
    void DoFunction() override;
};
