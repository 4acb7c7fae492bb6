/*
 * Start fixes velocity and life once, an x scale of 1 giving -20 and -1 giving 20, and Update
 * spends both in TimeKeeper's capDeltaTime until the life drops below zero.
 */
#include "game/cutscenes/CutsceneAirPuff.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(CutsceneAirPuff, eng::Behaviour) {}

void CutsceneAirPuff::Start() {
    vel = {-PUFF_SPEED * transform()->localScale().x, 0, 0};
    dTime = PUFF_LIFE;
}

void CutsceneAirPuff::Update() {
    const float dt = TimeKeeper::capDeltaTime;
    transform()->Translate(vel * dt);
    dTime -= dt;
    if (dTime < 0) gameObject()->SetActive(false);
}
