/*
 * Moves the half that waits inactive after Start until the split, when Doubloon::Die calls
 * StartBouncing on a surviving top. That call sets the course and tests for walls; from then on
 * Update repeats the wall test while it is stuck, bounces or falls through DoBounce, and fires on
 * its own timer. The inWall flag ties these together, as it lifts the map's hold on movement and
 * stops the turning at walls.
 */
#include "game/enemies/DoubloonTop.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(DoubloonTop, Enemy) {
    r.Field("bounceCount", &DoubloonTop::bounceCount)
        .Field("stateTimer", &DoubloonTop::stateTimer)
        .Method("RemoveContents", &DoubloonTop::RemoveContents);
}

namespace {
const bool doubloonTopAnims =
    eng::AnimatorRequirements::Declare("DoubloonTop", {{"DoubloonTop_Bounce"}, {"DoubloonTop_Die"}});
constexpr int DOUBLOONTOP_WALL_MASK = 1 << 8;
}  // namespace

DoubloonTop::DoubloonTop() {
    SPEED_FALL = {700, 700};
    SPEED_JUMP = {200, 200};
    SPEED_WALK = {90, 90};
    ATTACK_TIME = {2, 1.5f};
}

void DoubloonTop::Start() {
    Enemy::Start();
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = 1;
    bounceCount = 2;  // the first bounce after the split is a high one
    facing = FACING_LEFT;
    stateTimer = ATTACK_TIME[dif];
    gameObject()->SetActive(false);  // hidden until the split
}

void DoubloonTop::StartBouncing() {
    FaceBall();
    // FaceBall points it at the ball, so the flip sends it away.
    facing.x = -facing.x;
    vel = {facing.x * SPEED_WALK[dif], 0, 0};
    walkOnBlocks = true;
    CheckIfStuckInWall();
}

void DoubloonTop::CheckIfStuckInWall() {
    const eng::Vector3 p = transform()->position();
    inWall = eng::Physics2D::OverlapCircle({p.x, p.y}, DOUBLOONTOP_WALL_PROBE, DOUBLOONTOP_WALL_MASK) != nullptr;
    dontMoveThroughCeilings = !inWall;
    dontMoveThroughFloors = !inWall;
    dontMoveThroughWalls = !inWall;
    // What it no longer passes it must sense: a ceiling never probed reads as touching it.
    if (dontMoveThroughCeilings) detectCeilings = true;
    if (dontMoveThroughFloors) detectGround = true;
    if (dontMoveThroughWalls) detectWalls = true;
}

void DoubloonTop::RemoveContents() {
    if (!contents) return;
    contents->transform()->SetParent(nullptr);
    contents = nullptr;
}

void DoubloonTop::DoBounce() {
    const float y = transform()->position().y;
    if (y < HOP_LANDING_CEILING) {
        if (HopLanded()) {
            if (GroundAbovePit()) {
                // The count steps 2, 0, 1, 2: a high bounce resets it and two ordinary ones bring
                // it back. The high one rises at 1.75 * 200 = 350 against 200.
                if (bounceCount == 2) {
                    bounceCount = 0;
                    vel = {facing.x * SPEED_WALK[dif], DOUBLOONTOP_HIGH_BOUNCE * SPEED_JUMP[dif], 0};
                } else {
                    ++bounceCount;
                    vel = {facing.x * SPEED_WALK[dif], SPEED_JUMP[dif], 0};
                }
                PlaySound(SOUND_BOUNCE);
                // Starting at time 0 replays the clip from its beginning on each bounce.
                if (anim) anim->Play("DoubloonTop_Bounce", -1, 0);
            } else {
                // Over a pit to the level's bottom it falls out of the level. A floor keeps
                // stopping it: passing floors after every bounce would sink it a little each time.
                dontMoveThroughFloors = false;
            }
        }
        if (!inWall && LowestGroundDistance() > DOUBLOONTOP_AIR_GAP) TurnAtWallsInAir(SPEED_WALK[dif]);
    }
    // Stands outside the height test so that it also comes down from above the landing ceiling.
    ApplyFall(SPEED_FALL[dif]);
}

void DoubloonTop::Update() {
    if (PausedOrAsleep(DOUBLOONTOP_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    // The test stops once it is free, so a later pit fall keeps the floor flag that DoBounce
    // cleared.
    if (inWall) CheckIfStuckInWall();
    DoBounce();
    if (stateTimer > 0) stateTimer -= TimeKeeper::capDeltaTime;
    if (stateTimer <= 0) {
        FireProjectile({});
        // Adding keeps the overshoot: -0.01 on normal gives a next wait of 1.99.
        stateTimer += ATTACK_TIME[dif];
    }
}
