/*
 * Reset keeps the direction a spike was fired in but replaces its speed with the one for dif. The
 * resulting velocity then decides the sprite, the drawing order against the parent and a small
 * step forward along the course.
 */
#include "game/enemies/ProjectileSpikeBug.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/Enemy.h"

GLANCE_COMPONENT(ProjectileSpikeBug, Projectile) { r.Field("sprites", &ProjectileSpikeBug::sprites); }

namespace {
constexpr float SPIKE_SHORT_VECTOR = 1e-5f;
}

ProjectileSpikeBug::ProjectileSpikeBug() { SPEED = {75, 75}; }

void ProjectileSpikeBug::Start() {
    Projectile::Start();
    WaitInPool();
}

int ProjectileSpikeBug::LookFor(eng::Vector3 v) {
    if (v.x == 0) return SPIKE_UP;
    // A mostly sideways flight such as (60, 20) shows the flat look; an exact diagonal such as
    // (50, 50) fails the strict test and shows the slanted one.
    if (std::fabs(v.x) > std::fabs(v.y)) return v.x > 0 ? SPIKE_RIGHT : SPIKE_LEFT;
    return v.x > 0 ? SPIKE_UP_RIGHT : SPIKE_UP_LEFT;
}

void ProjectileSpikeBug::Reset() {
    Projectile::Reset();
    vel = vel.magnitude() <= SPIKE_SHORT_VECTOR ? eng::Vector3() : vel.normalized() * SPEED[dif];
    const int look = LookFor(vel);
    if (rend) {
        // With a shorter sprite list the spike keeps the sprite it had.
        if (look < static_cast<int>(sprites.size())) rend->sprite = sprites[static_cast<size_t>(look)];
        // Spikes flying ahead of the walker are drawn over it.
        const float ahead = parent ? parent->facing.x : 1;
        const bool front = vel.x == 0 || (vel.x > 0) == (ahead > 0);
        rend->sortingOrder = front ? SPIKE_FRONT_ORDER : SPIKE_BACK_ORDER;
    }
    // At speed 75 this is 3.75 units.
    transform()->Translate(vel * SPIKE_HEAD_START);
}
