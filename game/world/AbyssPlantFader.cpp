/*
 * Sets a sprite's alpha from the sine of a phase that advances only while the game is unpaused.
 */
#include "game/world/AbyssPlantFader.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(AbyssPlantFader, eng::Behaviour) {
    r.Field("timer", &AbyssPlantFader::timer).Field("rend", &AbyssPlantFader::rend);
}

// The cast cuts down rather than rounds: phase 0 gives 0.6666, times 10 is 6.666, so 0.6.
float AbyssPlantFader::AlphaAt(float phase) {
    // Whole tenths, so the plant fades in visible steps.
    return static_cast<int>(((std::sin(phase) + 1) * 0.3333f + 0.3333f) * 10) / 10.0f;
}

void AbyssPlantFader::Apply() {
    if (rend) rend->color = {1, 1, 1, AlphaAt(timer)};
}

void AbyssPlantFader::Start() {
    if (!rend) rend = GetComponent<eng::SpriteRenderer>();
    Apply();
}

void AbyssPlantFader::Update() {
    if (GameMaster::gamePaused) return;
    Apply();
    timer += TimeKeeper::capDeltaTime;
}
