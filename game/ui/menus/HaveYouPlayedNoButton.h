#pragma once
// "No, I have not played": the new game starts with the movement tutorial, then the world map.
#include "game/ui/Button.h"

class HaveYouPlayedNoButton : public Button {
public:
    void DoFunction() override;
};
