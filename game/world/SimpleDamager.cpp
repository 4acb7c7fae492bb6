/*
 * Passes damage to the ball on a hit, provided causeDamage is set and a ball target exists.
 */
#include "game/world/SimpleDamager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/world/BallTarget.h"

GLANCE_COMPONENT(SimpleDamager, Hittable) { r.Field("causeDamage", &SimpleDamager::causeDamage); }

void SimpleDamager::Start() { Hittable::Start(); }

void SimpleDamager::OnHit() {
    if (!causeDamage) return;
    BallTarget* b = ballTarget();
    if (!b) return;
    // The first vector points from this object to the ball: a ball at (20, 30) and an object at
    // (16, 24) give (4, 6).
    b->TakeDamage(ball->transform()->position() - transform()->position(), eng::Vector3(), BallTarget::DCODE_NORMAL);
}
