/*
 * Each frame step reads the sign-in state afresh and lays out this button and the two service
 * buttons to match, so signing in or out needs no separate notice.
 */
#include "game/ui/menus/BrindlowButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/System.h"
#include "game/state/OverMaster.h"
#include "game/state/SocialMaster.h"

#ifndef GLANCE_MAKER_URL
// Used only when the build does not define its own address.
#define GLANCE_MAKER_URL "https://www.example.com/"
#endif

GLANCE_COMPONENT(BrindlowButton, Button) {
    r.Field("achievementsButton", &BrindlowButton::achievementsButton)
        .Field("leaderboardButton", &BrindlowButton::leaderboardButton);
}

using eng::Vector3;

const char* BrindlowButton::MakerURL() { return GLANCE_MAKER_URL; }

void BrindlowButton::DoFunction() { eng::System::OpenURL(MakerURL()); }

void BrindlowButton::FrameStep() {
    Button::FrameStep();
    // A missing link anywhere in this chain counts as signed out.
    bool signedIn = om && om->sm && om->sm->loggedIn;
    float z = transform()->localPosition().z;
    // Sets x to 0 and y to -29 or 0, but keeps z so the depth does not change.
    transform()->SetLocalPosition({0, signedIn ? SIGNED_IN_Y : 0, z});
    auto place = [&](eng::GameObject* go, float x) {
        if (!go) return;
        if (signedIn) {
            // Skipped when signed out, since the button is then switched off anyway.
            go->transform()->SetLocalPosition({x, SERVICE_BUTTON_Y, go->transform()->localPosition().z});
        }
        go->SetActive(signedIn);
    };
    place(achievementsButton, -SERVICE_BUTTON_X);
    place(leaderboardButton, SERVICE_BUTTON_X);
}
