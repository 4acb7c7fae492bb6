#pragma once
// Plays the cast roll from the title: its music is loaded while the title fades out.
#include "game/ui/Button.h"

class CreditsButton : public Button {
public:
    static constexpr int CAST_ROLL_TRACK = 30;
    static constexpr float CREDITS_FADE_SECONDS = 1;

    void DoFunction() override;
};
