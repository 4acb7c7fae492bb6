/*
 * Damages the ball on contact, with a knock prepared each frame in Update and applied in OnHit
 * only when the head has moved away from the flail since the lastPos that Morningstar::PlaceStar
 * stored.
 */
#include "game/enemies/MorningstarStar.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/world/Ball.h"
#include "game/world/BallTarget.h"

GLANCE_COMPONENT(MorningstarStar, SimpleDamager) { r.Field("lastPos", &MorningstarStar::lastPos); }

void MorningstarStar::Start() { SimpleDamager::Start(); }

bool MorningstarStar::MovingOutward() const {
    // Positions are local to the flail, whose pivot is the origin.
    return transform()->localPosition().sqrMagnitude() > lastPos.sqrMagnitude();
}

void MorningstarStar::OnHit() {
    BallTarget* b = ballTarget();
    if (!b) return;
    if (MovingOutward())
        b->TakeDamage(vel, vel, BallTarget::DCODE_NORMAL);
    else
        b->TakeDamage(eng::Vector3(), eng::Vector3(), BallTarget::DCODE_NORMAL);
}

void MorningstarStar::Update() {
    eng::Transform* flail = transform()->parent();
    if (flail) {
        const eng::Vector3 d = transform()->position() - flail->position();
        vel = d.sqrMagnitude() > 0 ? d.normalized() * STAR_KNOCK_SPEED : eng::Vector3();
    }
    const Ball* b = ball ? ball->GetComponent<Ball>() : nullptr;
    const bool ballInvincible = b && b->invincTime > 0;
    // Set anew every frame, so contact returns by itself once the ball's invincTime runs out.
    if (coll) coll->SetEnabled(flail != nullptr && !ballInvincible);
}
