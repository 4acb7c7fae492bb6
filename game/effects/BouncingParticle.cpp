/*
 * After the base step has moved the particle, tests the map at its new position; the first solid
 * hit turns a vel.y of -100 into 50, sets bounced and calls OnBounce.
 */
#include "game/effects/BouncingParticle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(BouncingParticle, Particle) {}

void BouncingParticle::Awake() {
    Particle::Awake();
    if (eng::GameObject* go = eng::GameObject::Find("MapContainer")) mapC = go->GetComponent<MapContainer>();
}

void BouncingParticle::Update() {
    Particle::Update();
    if (Paused() || bounced || !mapC) return;
    eng::Vector3 p = transform()->position();
    if (mapC->MapContents(p.x, p.y) == MapContainer::SOLID) {
        bounced = true;
        vel.y *= BOUNCE_FACTOR;
        OnBounce();
    }
}
