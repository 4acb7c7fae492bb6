/*
 * Runs the base reset, then sets its own life and a velocity against the x scale: 1 gives -20, -1
 * gives 20.
 */
#include "game/effects/AirPuff.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

GLANCE_COMPONENT(AirPuff, Particle) {}

void AirPuff::Reset() {
    Particle::Reset();
    vel = {transform()->localScale().x * -AIRPUFF_SPEED, 0, 0};
    dTime = AIRPUFF_LIFE;
}

void AirPuff::SetColor(eng::Color c) {
    if (rend) rend->color = c;
}
