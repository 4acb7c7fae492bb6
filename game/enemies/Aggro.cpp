/*
 * Drives the enemy as a state machine. Each awake frame Update runs the base enemy, lets an
 * expired stateTimer hand over to EndState, then applies StateRules for the current state. Rage
 * and stun end by time, a lunge by time or on a wall, and the other states when the ball comes
 * into range or the floor is reached. After Start, state changes go through GoToState, which sets
 * up velocity, animation, sounds and damage codes together.
 */
#include "game/enemies/Aggro.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/GameMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(Aggro, Enemy) { r.Field("state", &Aggro::state).Field("stateTimer", &Aggro::stateTimer); }

namespace {
const bool aggroAnims = eng::AnimatorRequirements::Declare(
    "Aggro", {{"Aggro_Run"}, {"Aggro_Turn"}, {"Aggro_Rage"}, {"Aggro_Charge"}, {"Aggro_PostAttack"}, {"Aggro_Flip"},
              {"Aggro_Stuck"}, {"Aggro_FlipBack"}, {"Aggro_Die"}});
}

Aggro::Aggro() {
    SPEED_WALK = {60, 60};
    SPEED_WALK_MAX = {100, 100};
    SPEED_FALL = {600, 600};
    SPEED_ATTACK = {250, 300};
    PREATTACK_TIME = {0.5f, 0.25f};
    ATTACK_TIME = {0.3f, 0.3f};
    STUCK_TIME = {2, 1.5f};
}

eng::Vector3 Aggro::BallPosition() const { return ball ? ball->transform()->position() : eng::Vector3(); }

void Aggro::SetRunVolume() {
    if (SOUND_RUN < static_cast<int>(sounds.size()) && sounds[SOUND_RUN])
        sounds[SOUND_RUN]->SetVolume(SetProximityVolume(AGGRO_RUN_RANGE) * AGGRO_RUN_VOLUME);
}

// Enters the walk directly rather than through GoToState, so neither the damage tile check nor the
// Run animation happens here. The base Start runs first, and the values below are set on top of
// it.
void Aggro::Start() {
    Enemy::Start();
    // A lunge stops rising under a ceiling, so it needs to see them.
    detectCeilings = true;
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_WIN, DCODE_WIN};
    health = 1;
    facing = FACING_LEFT;
    walkOnBlocks = true;
    vel = {-SPEED_WALK[dif], 0, 0};
    state = ST_WALK;
    stateTimer = 0;
    spawnHitSparkOnDeath = false;
    SetRunVolume();
    PlaySound(SOUND_RUN);
}

// Scales the offset to the ball to SPEED_ATTACK. When the two positions coincide there is no
// direction to scale, so it lunges along its facing instead of dividing by zero.
eng::Vector3 Aggro::LungeVelocity() const {
    const eng::Vector3 to = BallPosition() - transform()->position();
    const float len = to.magnitude();
    const float speed = SPEED_ATTACK[dif];
    eng::Vector3 v = len < 1e-5f ? eng::Vector3{facing.x, 0, 0} * speed : to * (speed / len);
    if (v.y > std::fabs(v.x)) {
        // Too steep: turned down to exactly 45 degrees.
        const float side = v.x < 0 || (v.x == 0 && facing.x < 0) ? -1.0f : 1.0f;
        // Both parts equal speed / sqrt(2), so the total speed is kept. On normal, a ball 30 to
        // the right and 40 up gives (150, 200), which is too steep and becomes about (177, 177).
        const float d = speed / std::sqrt(2.0f);
        v = {side * d, d, 0};
    }
    return v;
}

void Aggro::GoToState(int st) {
    // Whatever it was about to do, above spikes or lava it dies.
    if (DamageTileAt(-static_cast<float>(MapContainer::MAP_TILE))) {
        TakeDamage();
        // state stays as it was, so callers must not assume the requested state was entered.
        return;
    }
    const float walk = SPEED_WALK[dif];
    switch (st) {
        case ST_WALK:
            PlayStateAnimation("Run");
            // Brings a faster drift down to 60, below the running limit of 100; the run then has
            // to build up speed again.
            vel = {std::clamp(vel.x, -walk, walk), 0, 0};
            damageCode = {DCODE_WIN, DCODE_WIN};
            SetRunVolume();
            PlaySound(SOUND_RUN);
            break;
        case ST_PREATTACK:
            stateTimer = PREATTACK_TIME[dif];
            PlayStateAnimation("Rage");
            if (std::fabs(vel.x) > AGGRO_SKID_SPEED) PlaySound(SOUND_STOP);
            if (SOUND_RUN < static_cast<int>(sounds.size()) && sounds[SOUND_RUN]) sounds[SOUND_RUN]->Stop();
            break;
        case ST_ATTACK:
            stateTimer = ATTACK_TIME[dif];
            // Must come before the puff and LungeVelocity, which both read facing.
            FaceBall();
            SpawnAirPuffAhead(facing.x);
            PlayStateAnimation("Charge");
            vel = LungeVelocity();
            PlaySound(SOUND_ATTACK);
            // Stays on for the lunge only: ST_POSTATTACK and ST_FLIP, its two ways out, both clear
            // it.
            hardRebound = true;
            break;
        case ST_POSTATTACK:
            PlayStateAnimation("PostAttack");
            // Cuts the lunge from 250 or 300 to at most 60 on each axis before gravity takes over
            // in StateRules.
            vel = {std::clamp(vel.x, -walk, walk), std::clamp(vel.y, -walk, walk), 0};
            damageCode = {DCODE_WIN, DCODE_NEUTRAL};
            hardRebound = false;
            break;
        case ST_FLIP:
            PlayStateAnimation("Flip");
            // Throws it up and back against its motion, so vel.x must still hold the lunge's
            // direction on entry.
            vel = {vel.x >= 0 ? -AGGRO_FLIP_THROW : AGGRO_FLIP_THROW, AGGRO_FLIP_THROW, 0};
            damageCode = {DCODE_LOSE, DCODE_NEUTRAL};
            if (gm) gm->ShakeScreen(AGGRO_SHAKE_TIME);
            PlaySound(SOUND_HITWALL);
            hardRebound = false;
            break;
        case ST_STUCK:
            stateTimer = STUCK_TIME[dif];
            PlayStateAnimation("Stuck");
            vel = {};
            // Widened from 90 together with both codes, so any touch counts against it;
            // ST_FLIPBACK puts the 90 back.
            damageRange = AGGRO_STUCK_CONE;
            damageCode = {DCODE_LOSE, DCODE_LOSE};
            break;
        case ST_FLIPBACK:
            PlayStateAnimation("FlipBack");
            vel = {0, AGGRO_FLIPBACK_HOP, 0};
            damageRange = 90;
            damageCode = {DCODE_NEUTRAL, DCODE_NEUTRAL};
            PlaySound(SOUND_FLIPBACK);
            break;
        default:
            return;
    }
    state = st;
}

// The ball may be at most 16 below and must be less than 48 to the side. A ball 40 across and 30
// up starts the rage; one 30 across and 40 up does not.
void Aggro::CheckForChargeAttack() {
    const eng::Vector3 b = BallPosition();
    const eng::Vector3 p = transform()->position();
    const float dx = std::fabs(b.x - p.x);
    // Close, and more to the side than above; the side does not matter, it already faces the ball.
    if (dx < X_RANGE && p.y <= b.y + AGGRO_BELOW_BALL && b.y < p.y + Y_RANGE && b.y - p.y < dx)
        GoToState(ST_PREATTACK);
}

void Aggro::Update() {
    if (!PausedOrAsleep(AGGRO_WINDOW)) {
        Enemy::Update();
        if (health > 0) {
            if (RunStateTimer(stateTimer)) EndState();
            // EndState can reach TakeDamage through GoToState, so health is read again before the
            // rules move it.
            if (health > 0) StateRules();
        }
    }
    // Stands outside the pause and sleep check, so the running loop is silenced even when the rest
    // of the update is skipped. The walk raises the volume again.
    if (ScreenDistH() > AGGRO_WINDOW && SOUND_RUN < static_cast<int>(sounds.size()) && sounds[SOUND_RUN])
        sounds[SOUND_RUN]->SetVolume(0);
}

void Aggro::EndState() {
    switch (state) {
        case ST_PREATTACK:
            GoToState(ST_ATTACK);
            break;
        case ST_ATTACK:
            GoToState(ST_POSTATTACK);
            break;
        case ST_STUCK:
            GoToState(ST_FLIPBACK);
            break;
        default:
            break;
    }
}

void Aggro::StateRules() {
    const float dt = TimeKeeper::capDeltaTime;
    switch (state) {
        case ST_WALK: {
            SetRunVolume();
            if (!FacingBall()) {
                if (anim) anim->Play(StateAnimationName("Turn"), 0, 0.0f);
                if (std::fabs(vel.x) > AGGRO_SKID_SPEED) PlaySound(SOUND_STOP);
                FaceBall();
            }
            // Bounces back off an edge or a wall, still facing the ball.
            if (LedgeOrWallAhead()) vel = {-vel.x, 0, 0};
            const float ballLeft = BallPosition().x < transform()->position().x ? -1.0f : 1.0f;
            const float maxSpeed = SPEED_WALK_MAX[dif];
            // SPEED_WALK acts as acceleration here. Running at 100 away from the ball, it needs
            // 100 / 60, about 1.7 seconds, to come to a stop before it gains speed the other way.
            vel = {std::clamp(vel.x + ballLeft * SPEED_WALK[dif] * dt, -maxSpeed, maxSpeed), 0, 0};
            CheckForChargeAttack();
            break;
        }
        case ST_PREATTACK:
            // Exponential decay gives the same skid at any frame rate. From 100 it is down to
            // about 14 after the 0.5 seconds on normal, and to about 37 after the 0.25 on hard.
            vel.x *= std::exp(-AGGRO_SKID_DECAY * dt);
            vel.z = 0;
            // Stops dead once the leading foot has no floor, so the skid does not carry it over a
            // ledge.
            if ((vel.x < 0 && !onGround[ONGROUND_LEFT]) || (vel.x > 0 && !onGround[ONGROUND_RIGHT])) vel = {};
            break;
        case ST_ATTACK:
            // No gravity: it flies straight.
            if ((vel.x < 0 && touchingWall[TOUCHINGWALL_LEFT]) || (vel.x > 0 && touchingWall[TOUCHINGWALL_RIGHT])) {
                GoToState(ST_FLIP);
                break;
            }
            // Removes only the rise, so the lunge goes on sideways beneath the ceiling.
            if (LowestCeilingDistance() < 1 && vel.y > 0) vel.y = 0;
            break;
        case ST_POSTATTACK:
        case ST_FLIPBACK:
            ApplyFall(SPEED_FALL[dif]);
            if (TouchedDown()) GoToState(ST_WALK);
            break;
        case ST_FLIP:
            ApplyFall(SPEED_FALL[dif]);
            if (TouchedDown()) GoToState(ST_STUCK);
            break;
        default:
            break;
    }
}
