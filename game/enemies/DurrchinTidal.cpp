/*
 * Switches an enemy between two states by comparing its height with the level's water line. Update
 * runs the shared Enemy step first, then calls GoToState on a change, which swaps animation,
 * collider and damage answer together. On hard, the change to dry also sends a ring of pooled
 * shots through FireRing. The shared coll pointer has to name the collider of the current state,
 * because the Enemy code switches that one off and on.
 */
#include "game/enemies/DurrchinTidal.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/level/GameMaster.h"

GLANCE_COMPONENT(DurrchinTidal, Enemy) {
    r.Field("state", &DurrchinTidal::state).Field("switchCount", &DurrchinTidal::switchCount);
}

namespace {
const bool durrchinTidalAnims = eng::AnimatorRequirements::Declare(
    "DurrchinTidal", {{"DurrchinTidal_Retract"}, {"DurrchinTidal_Protract"}, {"DurrchinTidal_Die"}});

constexpr float DURR_PITCH_LOW = 0.8f, DURR_PITCH_HIGH = 1.2f;
constexpr float DEGREES_PER_SHOT = 45;
}  // namespace

void DurrchinTidal::Start() {
    // Must come first: the base set-up resets damageCode, damageRange and vel and turns facing to
    // the ball, so the values below would be lost.
    Enemy::Start();
    projectileLaunchOffset = {0, DURRCHINTIDAL_LAUNCH_DROP, 0};
    damageRange = 60;
    damageVector = {0, 1, 0};
    state = ST_SPIKES;
    circColl = GetComponent<eng::CircleCollider2D>();
    boxColl = GetComponent<eng::BoxCollider2D>();
    if (circColl) circColl->SetEnabled(true);
    if (boxColl) boxColl->SetEnabled(false);
    if (circColl) coll = circColl.Get();
    damageCode = {DCODE_WIN, DCODE_WIN};
    health = 1;
    walkOnBlocks = true;
    facing = FACING_RIGHT;
    vel = {};
    deathXVelModifier = 0;
    // Works as an acceleration: with a rise of 20 and 150 here, the body climbs for about 0.13
    // seconds and 1.3 units, then falls.
    deathYVel = DURRCHINTIDAL_DEATH_GRAVITY;
}

void DurrchinTidal::Update() {
    CheckPauseStatus();
    if (paused) return;
    // On hard it follows the tide wherever it is, so its shots come on time when the camera arrives.
    if (dif == 0 && health != 0 && ScreenDistH() > DURRCHINTIDAL_WINDOW) return;
    Enemy::Update();
    // Checked again because the base step can kill the enemy, and a dead one must not change
    // state.
    if (health <= 0 || !gm) return;
    const bool dry = transform()->position().y > gm->waterLevel;
    if (dry && state == ST_SPIKES)
        GoToState(ST_VUL);
    else if (!dry && state == ST_VUL)
        GoToState(ST_SPIKES);
}

void DurrchinTidal::GoToState(int st) {
    state = st;
    switch (st) {
        case ST_VUL:
            if (dif == 0) {
                PlayStateAnimation("Retract");
            } else {
                // Straight into the last of the retraction: the shots leave as the spikes go in.
                if (anim) anim->Play(StateAnimationName("Retract"), 0, DURRCHINTIDAL_HARD_RETRACT_FROM);
                // Fires before the count goes up, so the first retraction uses count 0 and the
                // even directions: up, left, down and right.
                FireRing();
                ++switchCount;
            }
            if (boxColl) boxColl->SetEnabled(true);
            if (circColl) circColl->SetEnabled(false);
            if (boxColl) coll = boxColl.Get();
            // Both entries match, so the contact angle does not matter in this state.
            damageCode = {DCODE_LOSE, DCODE_LOSE};
            break;
        case ST_SPIKES:
            PlayStateAnimation("Protract");
            if (circColl) circColl->SetEnabled(true);
            if (boxColl) boxColl->SetEnabled(false);
            if (circColl) coll = circColl.Get();
            damageCode = {DCODE_WIN, DCODE_WIN};
            break;
        default:
            break;
    }
}

void DurrchinTidal::FireRing() {
    for (int i = 0; i < DURRCHINTIDAL_SHOT_DIRECTIONS; ++i) {
        const float a = static_cast<float>(i) * DEGREES_PER_SHOT * 3.14159265f / 180;
        // Up turned counter-clockwise by a.
        const eng::Vector3 dir{-std::sin(a), std::cos(a), 0};
        const eng::Vector3 v = dir * DURRCHINTIDAL_SHOT_SPEED;
        // Launch offsets are mirrored by facing; it always faces right.
        projectileLaunchOffset = v / DURRCHINTIDAL_LAUNCH_DIVISOR;
        // The window mutes the shots but GoToState still counts the retraction, so an enemy far
        // off keeps alternating its sets.
        if (i % 2 == switchCount % 2 && ScreenDistH() <= DURRCHINTIDAL_WINDOW) FireProjectile(v);
    }
}

eng::Vector3 DurrchinTidal::GetVel() {
    // With spikes out this reports the offset to the ball, not a motion: it points at the ball and
    // grows with distance.
    if (state == ST_SPIKES && ball) return ball->transform()->position() - transform()->position();
    return Enemy::GetVel();
}

void DurrchinTidal::Die() {
    Enemy::Die();
    if (circColl) circColl->SetEnabled(false);
    if (boxColl) boxColl->SetEnabled(false);
    // Replaces the knockback and hop that Enemy::Die has just set, so it has to follow that call.
    vel = eng::Vector3{0, 1, 0} * DURRCHINTIDAL_DEATH_RISE;
    if (sounds.size() > SOUND_DURR && sounds[SOUND_DURR]) {
        sounds[SOUND_DURR]->SetPitch(eng::Random::Range(DURR_PITCH_LOW, DURR_PITCH_HIGH));
        sounds[SOUND_DURR]->Play();
    }
}
