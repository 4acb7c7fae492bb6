#pragma once
// Opens the game service's leaderboards screen.
#include "game/ui/Button.h"

class LeaderboardsButton : public Button {
public:
    void DoFunction() override;
};
