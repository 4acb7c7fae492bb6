/*
 * Drifts a square left at constant speed and shifts it right by a fixed distance whenever it
 * passes its left limit.
 */
#include "game/enemies/BigTestSquare.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(BigTestSquare, Hittable) {}

void BigTestSquare::Start() {
    Hittable::Start();
    vel = {-BIGTESTSQUARE_SPEED, 0, 0};
    const float x = transform()->position().x;
    rightRange = x + BIGTESTSQUARE_RANGE;
    leftRange = x - BIGTESTSQUARE_RANGE;
}

void BigTestSquare::Update() {
    CheckPauseStatus();
    if (paused) return;
    transform()->Translate(vel * TimeKeeper::capDeltaTime);
    // Starting from x = 0, it jumps just past -64 to about 136, keeping any overshoot.
    if (vel.x < 0 && transform()->position().x < leftRange) transform()->Translate({BIGTESTSQUARE_WRAP, 0, 0});
}
