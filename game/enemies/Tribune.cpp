/*
 * Moves the thrower along a fixed looping arc and runs a charge-and-throw timer beside it.
 * Position is computed from posTimer and basePos and set directly, so vel stays zero and GetVel
 * works from the last step instead. The sign of that step drives the jump animation and sound.
 */
#include "game/enemies/Tribune.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(Tribune, JavelinThrower) {
    r.Field("posTimer", &Tribune::posTimer).Field("moveDir", &Tribune::moveDir);
}

namespace {
const bool tribuneAnims = eng::AnimatorRequirements::Declare(
    "Tribune", {{"Tribune_JumpRight"}, {"Tribune_JumpLeft"}, {"Tribune_Turn"}, {"Tribune_Die"},
                {"TribuneShield_JumpRight"}, {"TribuneShield_JumpLeft"}, {"TribuneShield_Turn"}});
constexpr float PI = 3.14159265358979f;
constexpr float HOP_CYCLE = 2;
}  // namespace

Tribune::Tribune() {
    SHOT_RATE = {1.2f, 1};
    TIME_TURN = 0.75f;
}

void Tribune::Start() {
    Enemy::Start();
    // The cone takes the side the base set-up faced it, toward the ball; the body starts left.
    SetUpThrower(facing.x);
    PlayBody("JumpRight");
    facing = FACING_LEFT;
    state = ST_WALKING;
    transform()->Translate({0, LIFT, 0});
    // Taken after the lift, since the whole arc is measured from this point.
    basePos = transform()->position();
    vel = {};
    stateTimer = SHOT_RATE[dif];
    lastPos = basePos;
}

// The distance moved in the last frame, not a speed per second. Update must store lastPos before
// it moves the body.
eng::Vector3 Tribune::GetVel() { return transform()->position() - lastPos; }

// Facing left (-1) and moving right (1) gives -1 and so JumpRight; facing and moving the same way
// gives JumpLeft.
std::string Tribune::RestAnimation() const {
    return facing.x * static_cast<float>(moveDir) == -1 ? "JumpRight" : "JumpLeft";
}

void Tribune::OnNeutralHit() { PlaySound(SOUND_NEUTRAL); }

void Tribune::EndState() {
    if (state == ST_WALKING) {
        state = ST_CHARGING;
        stateTimer = CHARGE_TIME;
        RaiseJavelin();
        PlaySound(SOUND_CHARGE);
    } else if (state == ST_CHARGING) {
        if (FacingBall()) {
            state = ST_WALKING;
            stateTimer = SHOT_RATE[dif];
            FireProjectile({});
            LowerJavelin();
        } else {
            // Not facing the ball, it stays charged and tests again after THROW_WAIT.
            stateTimer = THROW_WAIT;
        }
    }
}

void Tribune::Update() {
    if (PausedOrAsleep(TRIBUNE_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    const float dt = TimeKeeper::capDeltaTime;
    if (RunStateTimer(stateTimer)) EndState();
    RunTimedFlip("Turn");

    lastPos = transform()->position();
    // The phase runs from 0 to 2, so at 1.3 per second a round trip takes about 1.54 s.
    posTimer = std::fmod(posTimer + HOP_RATE * dt, HOP_CYCLE);
    pos = posTimer - 1;
    // Phase 0 is 20 left of the centre and phase 1 is 20 right, both at base height; at 0.5 and
    // 1.5 it is over the centre, 40 up.
    transform()->SetPosition({basePos.x + HOP_WIDTH * (0.5f - std::fabs(pos)),
                              basePos.y + std::fabs(HOP_HEIGHT * std::sin(PI * posTimer)), basePos.z});

    const int d = GetVel().x >= 0 ? 1 : -1;
    if (d != moveDir) {
        moveDir = d;
        // A turn in progress keeps its animation. moveDir is updated regardless, so RestAnimation
        // still picks the right jump.
        if (turnTimer == 0) PlayBody(facing.x * static_cast<float>(d) == -1 ? "JumpRight" : "JumpLeft");
        PlaySound(SOUND_JUMP);
    }
}
