/*
 * Update always breathes and turns first, then hands movement to one of two separate schemes.
 * NormalStep works through states and velocity; HardStep ignores both and places the body from
 * basePos and a phase kept in stateTimer. The turn runs beside either one, and the other methods
 * take a turnTimer of exactly 0 to mean that no turn is showing.
 */
#include "game/enemies/Underwaddler.h"

#include <cmath>

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/level/ObjectPooler.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(Underwaddler, Enemy) {
    r.Field("state", &Underwaddler::state)
        .Field("stateTimer", &Underwaddler::stateTimer)
        .Field("jumpCount", &Underwaddler::jumpCount)
        .Field("turnTimer", &Underwaddler::turnTimer);
}

namespace {
const bool underwaddlerAnims = eng::AnimatorRequirements::Declare(
    "Underwaddler", {{"Underwaddler_Wait"}, {"Underwaddler_Swim"}, {"Underwaddler_Sink"}, {"Underwaddler_Turn"},
                     {"Underwaddler_Die"}});
constexpr float PI = 3.14159265358979f;
}  // namespace

Underwaddler::Underwaddler() {
    SPEED_JUMP = {25, 25};
    SPEED_SINK = {30, 30};
    TIME_WAIT = {1, 0.75f};
}

void Underwaddler::Start() {
    Enemy::Start();
    projectileLaunchOffset = {0, UNDERWADDLER_LAUNCH_DROP, 0};
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = 1;
    walkOnBlocks = false;
    vel = {};
    facing = FACING_LEFT;
    state = ST_WAITING;
    bubbleTimer = UNDERWADDLER_BUBBLE_TIME;
    // Half a wait, 0.5 seconds, on normal. On hard the same field is a phase, so the bob begins at
    // 0.375 radians, about 8.8 above basePos.
    stateTimer = TIME_WAIT[dif] * 0.5f;
    turnTimer = 0;
    PlayStateAnimation("Wait");
    if (dif == 1) {
        transform()->Translate({0, UNDERWADDLER_HARD_LIFT, 0});
        // Taken after the lift and before the bob, because HardStep adds the bob's height to it
        // anew each frame.
        basePos = transform()->position();
        transform()->SetPosition(basePos + eng::Vector3{0, UNDERWADDLER_BOB_HEIGHT * std::sin(stateTimer), 0});
    }
}

void Underwaddler::Update() {
    if (PausedOrAsleep(UNDERWADDLER_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    Breathe();
    TurnToBall();
    if (dif == 0)
        NormalStep();
    else
        HardStep();
}

void Underwaddler::Breathe() {
    bubbleTimer -= TimeKeeper::capDeltaTime;
    if (bubbleTimer >= 0) return;
    bubbleTimer = UNDERWADDLER_BUBBLE_TIME;
    if (op) op->SpawnBubble(transform()->position(), {});
}

// A turn has two halves of 0.05 seconds. When the first runs out the body flips and the timer
// restarts; when the second runs out it already faces the ball, so the timer is set to 0 and the
// state's animation returns. If the ball crosses back during the first half, the turn ends without
// a flip.
void Underwaddler::TurnToBall() {
    if (!FacingBall() && turnTimer == 0) {
        turnTimer = UNDERWADDLER_TURN_TIME;
        PlayStateAnimation("Turn");
    }
    if (turnTimer <= 0) return;
    turnTimer -= TimeKeeper::capDeltaTime;
    if (turnTimer > 0) return;
    if (FacingBall()) {
        turnTimer = 0;
        PlayStateAnimation(CurrentStateAnimation());
    } else {
        // The flip comes halfway through the turn; the sprite follows on the base step.
        FaceBall();
        turnTimer = UNDERWADDLER_TURN_TIME;
    }
}

void Underwaddler::NormalStep() {
    const float dt = TimeKeeper::capDeltaTime;
    stateTimer -= dt;
    if (stateTimer <= 0) {
        stateTimer = 0;
        if (state == ST_WAITING) {
            state = ST_SWIMMING;
            PlayUnlessTurning("Swim");
            vel = {0, SPEED_JUMP[dif], 0};
            jumpCount = UNDERWADDLER_STROKES_AFTER_FIRST;
        }
    }
    switch (state) {
        case ST_SWIMMING:
            vel.y -= SPEED_SINK[dif] * dt;
            // A stroke lasts until gravity has used up its speed: 25 / 30, about 0.83 seconds, for
            // a rise of roughly 10 units. The next stroke, or the shot, comes on the frame the
            // speed turns negative.
            if (vel.y >= 0) break;
            if (jumpCount > 0) {
                --jumpCount;
                vel = {0, SPEED_JUMP[dif], 0};
                PlayUnlessTurning("Swim");
            } else {
                // The shot sets its own course when re-armed.
                FireProjectile({});
                state = ST_SINKING;
                PlayUnlessTurning("Sink");
            }
            break;
        case ST_SINKING:
            vel.y -= SPEED_SINK[dif] * dt;
            // Lands when this frame's fall would pass the ground: at speed -30 and a 0.02 frame
            // the step is 0.6, so ground 0.4 away is caught.
            if (LowestGroundDistance() < -vel.y * dt) LandOnGround();
            if (OnGround()) {
                vel = {};
                state = ST_WAITING;
                stateTimer = TIME_WAIT[dif];
                PlayUnlessTurning("Wait");
            }
            break;
        default:
            break;
    }
}

void Underwaddler::HardStep() {
    if (turnTimer == 0) PlayStateAnimation("Swim");
    stateTimer += TimeKeeper::capDeltaTime * UNDERWADDLER_BOB_RATE;
    transform()->SetPosition(basePos + eng::Vector3{0, UNDERWADDLER_BOB_HEIGHT * std::sin(stateTimer), 0});
    // Wrapping at PI rather than a full circle repeats only the upper half of the sine, so it hops
    // up from basePos and back. At 2.5 radians a second that is a shot about every 1.26 seconds.
    if (stateTimer > PI) {
        stateTimer -= PI;
        FireProjectile({});
    }
}

void Underwaddler::PlayUnlessTurning(const std::string& name) {
    if (turnTimer == 0) PlayStateAnimation(name);
}

std::string Underwaddler::CurrentStateAnimation() const {
    // Hard never leaves ST_WAITING, so the switch below would answer "Wait" for a body that is
    // swimming.
    if (dif == 1) return "Swim";
    switch (state) {
        case ST_SINKING: return "Sink";
        case ST_SWIMMING: return "Swim";
        default: return "Wait";
    }
}
