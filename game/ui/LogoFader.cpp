/*
 * Plays the boot sequence as one coroutine that changes only alphas and flags, while LateUpdate
 * copies them to the sprite renderers. Start finds the renderers it needs and launches the
 * routine, which ends by asking OverMaster for the next scene.
 */
#include "game/ui/LogoFader.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/DataMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/SaveKeys.h"
#include "game/state/ScreenWipe.h"
#include "game/state/SocialMaster.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(LogoFader, eng::Behaviour) {
    r.Field("brindlowLogo", &LogoFader::brindlowLogo)
        .Field("secondLogo", &LogoFader::secondLogo)
        .RoutineMethod("FadeRoutine", &LogoFader::FadeRoutine);
}

using eng::WaitEndOfFrame;
using eng::WaitNextFrame;
using eng::WaitSeconds;

namespace {
float Clamp01(float a) { return std::clamp(a, 0.0f, 1.0f); }
// The alpha change for one frame: with capDeltaTime at 0.02 it is 0.04, so a full fade takes about
// 25 frames.
float FadeStep() { return LogoFader::FADE_SPEED * TimeKeeper::capDeltaTime; }
}  // namespace

void LogoFader::Start() {
    if (eng::Camera* cam = eng::Camera::main()) cam->orthographicSize = eng::Camera::CAMERA_DEFAULT_SIZE;
    om = OverMaster::Instance();
    rend = GetComponent<eng::SpriteRenderer>();
    if (eng::GameObject* k = eng::GameObject::Find("KnightSilhouette")) knightRend = k->GetComponent<eng::SpriteRenderer>();
    coverAlpha = 0;  // black and clear until the sequence starts
    StartRoutine(FadeRoutine());
}

void LogoFader::LateUpdate() {
    auto show = [](eng::SpriteRenderer* r, bool shown, float a) {
        // A missing renderer is skipped, so the sequence runs on without that picture.
        if (!r) return;
        r->SetEnabled(shown);
        r->color.a = a;
    };
    show(rend.Get(), true, coverAlpha);
    show(brindlowLogo.Get(), brindlowShown, brindlowAlpha);
    show(secondLogo.Get(), secondLogoShown, secondLogoAlpha);
    show(knightRend.Get(), knightShown, 1);
}

bool LogoFader::SignInAnswered() const {
    SocialMaster* sm = om ? om->sm.Get() : nullptr;
    // Searches the scene when om is unset or has no SocialMaster. If that finds none the answer
    // stays false, and FadeRoutine goes on once SIGN_IN_WAIT has passed.
    if (!sm) sm = eng::GameObject::FindObjectOfType<SocialMaster>();
    return sm && sm->loginComplete;
}

eng::Routine LogoFader::FadeRoutine() {
    alpha = 1;
    coverAlpha = 1;

    float waited = 0;
    while (!SignInAnswered() && waited < SIGN_IN_WAIT) {
        co_await WaitNextFrame{};
        waited += eng::Time::deltaTime;
    }
    co_await WaitEndOfFrame{};

    // The cover lifts on the maker's logo.
    while (alpha > 0) {
        // alpha may step past 0 here, which ends the loop; only the clamped copy reaches the
        // sprite.
        alpha -= FadeStep();
        coverAlpha = Clamp01(alpha);
        co_await WaitNextFrame{};
    }
    alpha = 1;
    co_await WaitSeconds{HOLD_TIME};

    while (alpha > 0) {
        alpha -= FadeStep();
        brindlowAlpha = Clamp01(alpha);
        co_await WaitNextFrame{};
    }
    // The logos change places while the first has faded to 0 and the second starts at 0, so the
    // swap is not seen.
    brindlowShown = false;
    secondLogoAlpha = 0;
    secondLogoShown = true;
    alpha = 0;

    while (alpha < 1) {
        alpha += FadeStep();
        secondLogoAlpha = Clamp01(alpha);
        co_await WaitNextFrame{};
    }

    // The cover has been clear since the first fade. It now rises from 0 to 1 to black out the
    // second logo.
    coverAlpha = 0;
    alpha = 0;
    co_await WaitSeconds{HOLD_TIME};
    while (alpha < 1) {
        alpha += FadeStep();
        coverAlpha = Clamp01(alpha);
        co_await WaitNextFrame{};
    }

    if (ScreenWipe* wipe = ScreenWipe::Instance()) wipe->SetShown(true);
    knightShown = true;

    finished = true;
    // Looked up once more in case Start found none; without it the routine ends with finished
    // already set.
    if (!om) om = OverMaster::Instance();
    if (!om) {
        eng::Log::Error("the logo scene has no OverMaster to go on with");
        co_return;
    }
    if (DataMaster::HasKey(SaveKeys::SEEN_TITLE))
        om->CheckUnlockablesOnStartup();
    else
        om->GoToPreIntro();
}
