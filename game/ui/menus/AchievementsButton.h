#pragma once
// Opens the game service's achievements screen.
#include "game/ui/Button.h"

class AchievementsButton : public Button {
public:
    void DoFunction() override;
};
