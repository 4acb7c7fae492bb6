#pragma once
// The boot scene: waits for the game service's sign-in (at most 5 s), fades in and out the
// maker's logo and a second logo, then leaves for the prologue on the very first run, else for
// the unlock screen or the title. The alphas below are what the cover and logo sprites show.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class OverMaster;
namespace eng {
class SpriteRenderer;
}

class LogoFader : public eng::Behaviour {
public:
    static constexpr float FADE_SPEED = 2.0f;
    static constexpr float SIGN_IN_WAIT = 5.0f;  // game seconds
    static constexpr float HOLD_TIME = 0.5f;

    float alpha = 0;
    eng::Ref<OverMaster> om;

    float coverAlpha = 0;  // the black cover over the view
    float brindlowAlpha = 1;
    bool brindlowShown = true;
    float secondLogoAlpha = 0;
    bool secondLogoShown = false;
    bool knightShown = false;  // the loading picture
    bool finished = false;     // the sequence has asked to leave

    // What shows those alphas: its own cover, the two logos and the loading picture.
    eng::Ref<eng::SpriteRenderer> rend;
    eng::Ref<eng::SpriteRenderer> brindlowLogo;
    eng::Ref<eng::SpriteRenderer> secondLogo;
    eng::Ref<eng::SpriteRenderer> knightRend;

    void Start() override;
    void LateUpdate() override;
    eng::Routine FadeRoutine();

private:
    bool SignInAnswered() const;
};
