/*
 * Runs a short popup whose activation is its trigger: OnEnable places it and loads the timer, and
 * Update counts down and deactivates it.
 */
#include "game/ui/TimerBump.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/GameMaster.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(TimerBump, eng::Behaviour) { r.Field("timer", &TimerBump::timer); }

void TimerBump::Start() {
    ball = eng::GameObject::Find("Ball");
    // Must be set before any later activation, or OnEnable would return early.
    started = true;
    gameObject()->SetActive(false);
}

void TimerBump::OnEnable() {
    // The first activation is the scene's own, before the set-up: nothing to show yet.
    if (!started) return;
    if (ball) transform()->SetPosition(ball->transform()->position());
    timer = SHOW_TIME;
}

void TimerBump::Update() {
    const float dt = TimeKeeper::capDeltaTime;
    timer -= dt;
    if (timer <= 0) {
        gameObject()->SetActive(false);
        return;
    }
    // With 0.6 s shown and the last 0.1 s still, it climbs about 15 pixels.
    if (!GameMaster::gamePaused && timer > STAND_TIME) transform()->Translate({0, RISE_SPEED * dt, 0});
}
