/*
 * Looks up its possible breakers by name on waking, then flings itself off at ten times its offset
 * from the breaker, so a piece 3 units away starts at speed 30. With neither found it starts at
 * rest and just falls.
 */
#include "game/effects/BreakableSpikeBroken.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

GLANCE_COMPONENT(BreakableSpikeBroken, Particle) {}

void BreakableSpikeBroken::Awake() {
    Particle::Awake();
    ball = eng::GameObject::Find("Ball");
    vidavazezazud = eng::GameObject::Find("Vidavazezazud");
    fallSpeed = SPIKE_DEBRIS_FALL;
    Reset(OwnReset{});
}

void BreakableSpikeBroken::Reset(OwnReset) {
    dTime = SPIKE_DEBRIS_LIFE;
    eng::GameObject* from = vidavazezazud ? vidavazezazud.Get() : ball.Get();
    vel = from ? (transform()->position() - from->transform()->position()) * SPIKE_DEBRIS_SPEED : eng::Vector3{};
}
