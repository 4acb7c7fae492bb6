/*
 * Drives the half that waits inactive after Start and, if it survives the split in Doubloon::Die,
 * alternates between falling and running. The jumping flag divides Update: in the air it falls and
 * looks for ground, on the ground it runs and starts a hop at an edge. Landing picks the direction
 * to the ball, a hop the opposite of the run. The shot timer stands before that division and so
 * runs in both phases.
 */
#include "game/enemies/DoubloonBottom.h"

#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(DoubloonBottom, Enemy) {
    r.Field("state", &DoubloonBottom::state)
        .Field("stateTimer", &DoubloonBottom::stateTimer)
        .Field("jumping", &DoubloonBottom::jumping);
}

namespace {
const bool doubloonBottomAnims =
    eng::AnimatorRequirements::Declare("DoubloonBottom", {{"DoubloonBottom_Run"}, {"DoubloonBottom_Die"}});
constexpr float DOUBLOONBOTTOM_LAUNCH_BEHIND = 4;
constexpr float DOUBLOONBOTTOM_STEP_PITCH_LOW = 1.1f;
constexpr float DOUBLOONBOTTOM_STEP_PITCH_HIGH = 1.3f;
constexpr float DOUBLOONBOTTOM_AIM_MIN = 1e-5f;
}  // namespace

DoubloonBottom::DoubloonBottom() {
    SPEED_WALK = {120, 120};
    SPEED_JUMP = {175, 175};
    SPEED_FALL = {425, 425};
    SHOT_RATE = {1, 1};
}

void DoubloonBottom::Start() {
    Enemy::Start();
    projectileLaunchOffset = {DOUBLOONBOTTOM_LAUNCH_BEHIND, 0, 0};
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = 1;
    walkOnBlocks = true;
    vel = {-SPEED_WALK[dif], 0, 0};
    facing = FACING_LEFT;
    state = ST_WALKING;
    stateTimer = SHOT_RATE[dif];
    transform()->Translate({0, DOUBLOONBOTTOM_LIFT, 0});
    basePos = transform()->position();
    // Starting as airborne lets a survivor drop to the floor first; landing then sets its run
    // towards the ball.
    jumping = true;
    gameObject()->SetActive(false);  // hidden until the split
}

bool DoubloonBottom::OnHitByFireball(eng::Vector3) { return false; }

void DoubloonBottom::Update() {
    if (PausedOrAsleep(DOUBLOONBOTTOM_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    const float dt = TimeKeeper::capDeltaTime;

    if (stateTimer > 0) {
        stateTimer -= dt;
        if (stateTimer <= 0) {
            stateTimer = SHOT_RATE[dif];
            const eng::Vector3 toBall =
                (ball ? ball->transform()->position() : transform()->position()) - transform()->position();
            const float len = toBall.magnitude();
            // Scales the offset to speed 250: (30, 40) has length 50, is multiplied by 5 and
            // becomes (150, 200). With no ball the offset is zero, and the minimum length prevents
            // a division by it.
            FireProjectile(len < DOUBLOONBOTTOM_AIM_MIN ? eng::Vector3() : toBall * (DOUBLOONBOTTOM_SHOT_SPEED / len));
        }
    }

    if (jumping) {
        ApplyFall(SPEED_FALL[dif]);
        // Lands when the gap is smaller than this frame's fall: at vel.y -200 and a step of 0.02
        // that is 4, so a gap of 3 counts. While it rises the right side is negative, which holds
        // off a landing just after take-off.
        if (LowestGroundDistance() < -vel.y * dt) {
            if (GroundAbovePit()) {
                jumping = false;
                PlaySound(SOUND_FOOTSTEP);
                footstepTimer = DOUBLOONBOTTOM_STEP_TIME;
                FaceBall();
                vel = {facing.x * SPEED_WALK[dif], 0, 0};
            } else {
                dontMoveThroughFloors = false;
            }
        }
        // In mid-air the missing ground would pass for a ledge below and could start another hop.
        return;
    }

    // It hops back a tile before a wall, not at it.
    if (vel.x < 0 && (!onGround[ONGROUND_LEFT] || wallDistance[TOUCHINGWALL_LEFT] < DOUBLOONBOTTOM_WALL_GAP)) {
        facing = FACING_RIGHT;
        vel = {SPEED_WALK[dif], SPEED_JUMP[dif], 0};
        jumping = true;
    } else if (vel.x > 0 && (!onGround[ONGROUND_RIGHT] || wallDistance[TOUCHINGWALL_RIGHT] < DOUBLOONBOTTOM_WALL_GAP)) {
        facing = FACING_LEFT;
        vel = {-SPEED_WALK[dif], SPEED_JUMP[dif], 0};
        jumping = true;
    }
    footstepTimer -= dt;
    if (footstepTimer <= 0) {
        footstepTimer += DOUBLOONBOTTOM_STEP_TIME;
        if (sounds.size() > SOUND_FOOTSTEP && sounds[SOUND_FOOTSTEP]) {
            sounds[SOUND_FOOTSTEP]->SetPitch(eng::Random::Range(DOUBLOONBOTTOM_STEP_PITCH_LOW, DOUBLOONBOTTOM_STEP_PITCH_HIGH));
            sounds[SOUND_FOOTSTEP]->Play();
        }
    }
}
