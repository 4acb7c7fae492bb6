/*
 * Clears the velocity after the base Start, so none set there survives.
 */
#include "game/enemies/ProjectileTest.h"

#include "engine/core/ComponentRegistry.h"

GLANCE_COMPONENT(ProjectileTest, Projectile) {}

void ProjectileTest::Start() {
    Projectile::Start();
    vel = {};
}
