/*
 * Advances pos evenly toward 1, which takes ten seconds at the default rate, and cuts the last
 * step to exactly 1.
 */
#include "game/cutscenes/prologue/PreIntroParallaxController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

GLANCE_COMPONENT(PreIntroParallaxController, eng::Behaviour) { r.Field("rate", &PreIntroParallaxController::rate); }

void PreIntroParallaxController::Start() { pos = 0; }

void PreIntroParallaxController::Update() {
    if (pos >= 1) return;
    pos += rate * eng::Time::deltaTime;
    if (pos >= 1) pos = 1;
}
