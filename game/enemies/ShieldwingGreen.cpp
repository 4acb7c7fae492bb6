/*
 * Replaces the circle with a wide sweep and derives the shield's angle from the step just flown,
 * so the ball has no part in it. Shieldwing::Update still drives the frame and turns the body
 * toward the ball.
 */
#include "game/enemies/ShieldwingGreen.h"

#include <cmath>

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(ShieldwingGreen, Shieldwing) {}

namespace {
const bool shieldwingGreenAnims =
    eng::AnimatorRequirements::Declare("ShieldwingGreen", {{"ShieldwingGreen_Fly"}, {"ShieldwingGreen_Die"}});
}

void ShieldwingGreen::Start() {
    Shieldwing::Start();
    spriteNumOffset = 17;
}

void ShieldwingGreen::DoLogic() {
    const float dt = TimeKeeper::capDeltaTime;
    const float r = RADIUS_FLY[dif];
    posTimer += SPEED_FLY[dif] * dt * PHASE_RATE;
    lastPos = transform()->position();
    transform()->SetPosition(basePos + eng::Vector3{SWEEP_WIDTH * r * std::sin(posTimer),
                                                    BOB_HEIGHT * r * std::cos(BOBS_PER_SWEEP * posTimer), 0});
    const eng::Vector3 step = transform()->position() - lastPos;
    // Measured from up and negated for leftward steps: level flight to the left gives -90, which
    // ShieldStep reads as 270.
    const float angle = eng::Vector2::Angle({0, 1}, {step.x, step.y});
    shieldCurAngle = step.x < 0 ? -angle : angle;
    PlaceShield(shieldCurAngle);
}
