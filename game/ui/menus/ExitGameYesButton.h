#pragma once
// "Yes" in the quit window: the title fades out and the game ends.
#include "game/ui/Button.h"

class ExitGameYesButton : public Button {
public:
    void DoFunction() override;
};
