/*
 * Runs a state machine in which the timer ends every state except the knocked flight, which ends
 * on landing. Each frame Update() takes the base step, calls EndState() if the timer has run out,
 * then applies the rules of the state that is now current. Walking, preparing and firing form a
 * loop; OnNeutralHit() breaks out of it into flight, closing and the burst, after which the object
 * is switched off. That path does not lower health, so the health check in Update() does not cut
 * it short.
 */
#include "game/enemies/Frask.h"

#include <algorithm>

#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/ObjectPooler.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(Frask, Enemy) {
    r.Field("state", &Frask::state).Field("stateTimer", &Frask::stateTimer).Field("fireBall", &Frask::fireBall);
}

namespace {
[[maybe_unused]] const bool fraskAnims = eng::AnimatorRequirements::Declare(
    "Frask", {{"Frask_Walk"}, {"Frask_Fire"}, {"Frask_Die"}, {"Frask_Preexplode"}, {"Frask_Explode"}});

const RecolorRenderer::RecolorColor ALL_WHITE{eng::Color{1, 1, 1, 1}, eng::Color{1, 1, 1, 1}, eng::Color{1, 1, 1, 1}};
}  // namespace

Frask::Frask() {
    SPEED_WALK = {20, 20};
    WALK_TIME = {1.25f, 1.25f};
}

void Frask::Start() {
    Enemy::Start();
    projectileLaunchOffset = {0, 12, 0};
    damageRange = 90;
    damageVector = {0, 1, 0};
    // On hard the ball cannot hurt it: every touch knocks it.
    damageCode = dif == 0 ? std::vector<int>{DCODE_LOSE, DCODE_LOSE} : std::vector<int>{DCODE_NEUTRAL, DCODE_NEUTRAL};
    health = 1;
    walkOnBlocks = true;
    state = ST_WALK;
    // Shorter than the regular 1.25 s walk: the first shot comes after about 0.25 + 0.2 = 0.45 s.
    stateTimer = FRASK_FIRST_WALK;
    facing = FACING_RIGHT;
    vel = {-SPEED_WALK[dif], 0, 0};
    transform()->Translate({0, FRASK_LIFT, 0});
    onGroundTestSizeY += 1;
}

void Frask::SetBubbleVolume(float v) {
    if (SOUND_BUBBLE < static_cast<int>(sounds.size()) && sounds[SOUND_BUBBLE])
        sounds[SOUND_BUBBLE]->SetVolume(std::max(0.0f, v));
}

void Frask::Update() {
    if (PausedOrAsleep(FRASK_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;

    SetBubbleVolume(SetProximityVolume(FRASK_BUBBLE_RANGE));
    const float dt = TimeKeeper::capDeltaTime;
    if (justHit > 0) justHit -= dt;

    // A timer at 0 is idle; ST_HIT relies on this while it waits for the ground.
    if (stateTimer > 0) {
        stateTimer -= dt;
        // At or below 0: a timer that lands exactly on 0 still ends its state.
        if (stateTimer <= 0) {
            // Zero or negative: at -0.01 after ST_FIRE, the next walk lasts 1.24 s instead of 1.25
            // s. The timer is cleared first because EndState() may set a new one.
            const float remainder = stateTimer;
            stateTimer = 0;
            EndState(remainder);
            // The end of ST_EXPLODE switches the object off, so no state rules may follow.
            if (!gameObject()->activeSelf()) return;
        }
    }

    switch (state) {
        case ST_WALK: {
            // Turns its walk back at a ledge or a wall; it keeps looking the same way.
            const float speed = SPEED_WALK[dif];
            // Only the side it is moving toward is tested, so after turning it does not flip back
            // while the edge is still behind it.
            if (vel.x < 0 && (!onGround[ONGROUND_LEFT] || touchingWall[TOUCHINGWALL_LEFT]))
                vel = {speed, 0, 0};
            else if (vel.x > 0 && (!onGround[ONGROUND_RIGHT] || touchingWall[TOUCHINGWALL_RIGHT]))
                vel = {-speed, 0, 0};
            break;
        }
        case ST_HIT:
            KnockedFlight(FRASK_GRAVITY);
            // The downward test matters: at the moment of the knock the flask may still touch the
            // ground, and would otherwise count as landed while rising.
            if (OnGround() && vel.y < 0) {
                if (coll) coll->SetEnabled(true);
                vel = {};
                state = ST_CLOSE;
                stateTimer = FRASK_CLOSE_TIME;
                PlayStateAnimation("Preexplode");
            }
            break;
        case ST_CLOSE:
            if (stateTimer < FRASK_FLASH_TIME) {
                if (eng::Time::frameCount % 2 == 1)
                    DisableRecolorGradient();
                else
                    SetRecolorGradient(ALL_WHITE);
            }
            break;
        default:
            break;
    }
}

void Frask::EndState(float remainder) {
    switch (state) {
        case ST_WALK:
            state = ST_PREFIRE;
            PlayStateAnimation("Fire");
            stateTimer = FRASK_PREFIRE_TIME;
            // The flask stands still through ST_PREFIRE and ST_FIRE, then resumes this velocity,
            // direction included.
            cachedVel = vel;
            vel = {};
            break;
        case ST_PREFIRE: {
            state = ST_FIRE;
            // With no ball, x = 0 is used in its place; a ball at exactly the same x counts as
            // right.
            const bool ballRight = (ball ? ball->transform()->position().x : 0) - transform()->position().x >= 0;
            FireProjectile({ballRight ? FRASK_SHOT_SPEED_X : -FRASK_SHOT_SPEED_X, FRASK_SHOT_SPEED_Y, 0});
            stateTimer = FRASK_FIRE_TIME;
            break;
        }
        case ST_FIRE:
            state = ST_WALK;
            vel = cachedVel;
            // The overshoot carries over, so the shots keep their rhythm.
            stateTimer = WALK_TIME[dif] + remainder;
            break;
        case ST_CLOSE:
            Burst();
            break;
        case ST_EXPLODE:
            ReleaseContents();
            gameObject()->SetActive(false);
            break;
        default:
            break;
    }
}

void Frask::Burst() {
    SetRecolorGradient(ALL_WHITE);
    // FireProjectile() draws from projectile, so the swap must come before the ring. The 18 shots
    // leave 20 degrees apart.
    projectile = fireBall;
    UnparentProjectiles();
    FireRing(FRASK_FIREBALLS, FRASK_FIREBALL_SPEED, {0, 5, 0});
    if (rend) rend->sortingOrder = FRASK_BURST_SORTING_ORDER;
    PlayStateAnimation("Explode");
    if (coll) coll->SetEnabled(false);
    transform()->Translate({0, FRASK_BURST_RISE, 0});
    state = ST_EXPLODE;
    stateTimer = FRASK_EXPLODE_TIME;
    PlaySound(SOUND_EXPLODE);
}

// Touches within 0.1 s of a knock are ignored. A later one, even while it is closing, launches it
// again, and the 0.75 s countdown restarts from the next landing.
void Frask::OnNeutralHit() {
    if (justHit > 0) return;
    ReleaseContents();
    state = ST_HIT;
    PlayStateAnimation("Die");
    PlaySound(SOUND_DAMAGE);
    // A hitVector of {5, -2} gives x 30 and y -12 + 50 = 38, which the next line raises to 50.
    vel = hitVector * FRASK_KNOCK_GAIN + eng::Vector3{0, FRASK_KNOCK_LIFT, 0};
    vel.y = std::max(vel.y, FRASK_KNOCK_LIFT);
    // Stops a running walk or close countdown from ending its state in mid-air.
    stateTimer = 0;
    pushStoppedBall = false;
    if (op) op->SpawnImpactStars(transform()->position(), hitVector, false);
    justHit = FRASK_JUST_HIT;
    if (coll) coll->SetEnabled(false);
    // Clears the white left over if the knock came during the closing flash.
    DisableRecolorGradient();
}

bool Frask::OnHitByFireball(eng::Vector3) {
    // A dead or bursting flask has nothing left to knock.
    if (health <= 0 || state == ST_EXPLODE) return false;
    OnNeutralHit();
    return true;
}

// Update() returns before setting the bubble volume once health is gone, so the loop is silenced
// here.
void Frask::Die() {
    Enemy::Die();
    SetBubbleVolume(0);
}
