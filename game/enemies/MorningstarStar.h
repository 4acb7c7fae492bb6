#pragma once
// The flail's spiked head. While it hangs on its chain it hurts the ball on contact, knocking it
// outward from the flail when the head is flying outward and with no knock while it is pulled
// back. An invincible ball passes through it; a loose head (its flail dead) touches nothing.
#include "engine/core/Math.h"
#include "game/world/SimpleDamager.h"

class MorningstarStar : public SimpleDamager {
public:
    static constexpr float STAR_KNOCK_SPEED = 100;

    eng::Vector3 lastPos;  // its local position one frame earlier

    void Start() override;
    void OnHit() override;
    void Update() override;

    // Farther from the flail than a frame ago.
    bool MovingOutward() const;
};
