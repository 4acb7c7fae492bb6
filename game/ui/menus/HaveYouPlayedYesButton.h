#pragma once
// "Yes, I have played": the new game starts on the world map.
#include "game/ui/Button.h"

class HaveYouPlayedYesButton : public Button {
public:
    void DoFunction() override;
};
