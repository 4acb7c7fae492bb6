/*
 * Steps a timer around a loop of length 2, folds it into a smooth brightness wave and passes the
 * resulting palette to the recolourer on the same object. The wave holds while the game is paused.
 */
#include "game/effects/AuroraRecolor.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(AuroraRecolor, eng::Behaviour) {}

void AuroraRecolor::Start() {
    rend = GetComponent<eng::SpriteRenderer>();
    rRend = GetComponent<RecolorRenderer>();
    timer = transform()->position().x / AURORA_PHASE_WIDTH;
}

void AuroraRecolor::Update() {
    if (GameMaster::gamePaused) return;
    timer = std::fmod(timer + AURORA_RATE * TimeKeeper::capDeltaTime, AURORA_PERIOD);
    // Timer 0 gives u = 1 and timer 1 gives 0. The cap covers a negative timer, from an object
    // left of x 0, where u would pass 1.
    float u = std::min(std::fabs(timer - 1), 1.0f);
    float s = 3 * u * u - 2 * u * u * u;
    // This is s + 0.25 clamped, so the glow stays at full strength while s is above 0.75.
    float x = eng::Mathf::Clamp01(1.25f * s + 0.25f * (1 - s));
    SetRecolorGradient(AuroraPalette(x));
}

RecolorRenderer::RecolorColor AuroraRecolor::AuroraPalette(float x) {
    const eng::Color glow{0.246f * x, 0.078f + 0.539f * x, 0.3f + 0.212f * x, 1};
    return RecolorRenderer::RecolorColor({0, 0.078f, 0.3f, 1}, glow, glow);
}

void AuroraRecolor::SetRecolorGradient(const RecolorRenderer::RecolorColor& recolorColor) {
    if (rRend) rRend->SetRecolorGradient(recolorColor);
}

void AuroraRecolor::DisableRecolorGradient() {
    if (rRend) rRend->DisableRecolorGradient();
}
