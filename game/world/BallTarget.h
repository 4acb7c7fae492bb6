#pragma once
// What the level's objects need of the player's ball when it touches them. The ball implements
// it; objects find it on the "Ball" object, so they work (and can be tested) without the ball.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Hittable;

class BallTarget {
public:
    // Damage codes handed to TakeDamage.
    static constexpr int DCODE_NORMAL = 0;
    static constexpr int DCODE_SPIKE = 1;

    virtual ~BallTarget();

    // The last object that touched the ball; read when the ball dies (its look and the report).
    std::string lastContactedObjectName;
    eng::Ref<Hittable> lastContactedObject;

    // Hurts the ball. normal points from the hurting object to the ball; a non-zero
    // reboundAngle sends the ball off with that velocity.
    virtual void TakeDamage(eng::Vector3 normal, eng::Vector3 reboundAngle, int damageCode) = 0;
    // The ball no longer overlaps an object that kept it from being trapped.
    virtual void LeaveCollider() = 0;
};
