#pragma once
// The maker's button on the title: opens the maker's web page. While the player is signed in
// to the game service it moves down and shows the achievements and leaderboards buttons above.
// The address is a setting of the build (GLANCE_MAKER_URL).
#include "engine/core/Ref.h"
#include "game/ui/Button.h"

class BrindlowButton : public Button {
public:
    static constexpr float SIGNED_IN_Y = -29;
    static constexpr float SERVICE_BUTTON_X = 39, SERVICE_BUTTON_Y = 28;

    eng::Ref<eng::GameObject> achievementsButton;
    eng::Ref<eng::GameObject> leaderboardButton;

    void DoFunction() override;
    void FrameStep() override;

    static const char* MakerURL();
};
