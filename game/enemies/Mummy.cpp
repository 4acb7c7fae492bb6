/*
 * Runs a walking enemy as a timed state machine: walk, charge, fire, walk again, with knockback
 * and fall as interruptions. Each frame Update takes the base step, lets a run-out stateTimer pass
 * through EndState, then applies the movement rule of the state that is now current. GoToState
 * sets up walking, charging and falling, while OnHit and EndState enter knockback and firing by
 * hand. Once health is gone the states stop and Spin plays out the death on its own timer.
 */
#include "game/enemies/Mummy.h"

#include <algorithm>

#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(Mummy, Enemy) {
    r.Field("state", &Mummy::state)
        .Field("stateTimer", &Mummy::stateTimer)
        .Field("particleReleaseTimer", &Mummy::particleReleaseTimer)
        .Field("alreadyTurnedOnce", &Mummy::alreadyTurnedOnce);
}

namespace {
const bool mummyAnims = eng::AnimatorRequirements::Declare(
    "Mummy", {{"Mummy_Walk"}, {"Mummy_Charge"}, {"Mummy_Fire"}, {"Mummy_Turn"}, {"Mummy_Fall"}, {"Mummy_Die"}});
}

Mummy::Mummy() {
    SPEED_WALK = {20, 20};
    SPEED_KNOCKBACK = {25, 20};
    SPEED_FALL = {400, 400};
    KNOCKBACK_STOP_RATE = {6, 4};
    CHARGE_TIME = {0.6f, 0.25f};
    WALK_TIME = {2.5f, 1.5f};
    KNOCKBACK_TIME = {0.25f, 0.15f};
}

void Mummy::Start() {
    Enemy::Start();
    projectileLaunchOffset = {0, MUMMY_LAUNCH_DROP, 0};
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = MUMMY_HEALTH;
    walkOnBlocks = true;
    GoToState(ST_WALKING);
    // The walk rule sets the velocity from this on the first frame.
    facing = FACING_LEFT;
}

eng::AudioSource* Mummy::Sound(int slot) const {
    return slot < static_cast<int>(sounds.size()) ? sounds[static_cast<size_t>(slot)].Get() : nullptr;
}

// Changes nothing for ST_FIRING or ST_KNOCKBACK, which fall to the default case.
void Mummy::GoToState(int st) {
    switch (st) {
        case ST_WALKING:
            state = st;
            stateTimer = WALK_TIME[dif];
            PlayStateAnimation("Walk");
            vel = CheckIfTrapped() ? eng::Vector3() : eng::Vector3{facing.x * SPEED_WALK[dif], 0, 0};
            break;
        case ST_CHARGING:
            state = st;
            stateTimer = CHARGE_TIME[dif];
            PlayStateAnimation("Charge");
            vel = {};
            break;
        case ST_FALL:
            state = st;
            // A fall ends by landing, not by time; EndState has no case for it.
            stateTimer = 0;
            PlayStateAnimation("Fall");
            // The old vel.x picks the direction, so it must still be intact here: on normal a push
            // to the left gives -40, while standing still counts as right and gives 40.
            vel = {(vel.x >= 0 ? 2 : -2) * SPEED_WALK[dif], MUMMY_FALL_HOP, 0};
            break;
        default:
            break;
    }
}

void Mummy::OnHit() {
    // Tested before Enemy::OnHit, so health and invincTime are still those from before this touch.
    // A mummy already pushed or falling is not pushed again.
    if (state != ST_KNOCKBACK && state != ST_FALL && health > 0 && invincTime == 0) {
        state = ST_KNOCKBACK;
        stateTimer = KNOCKBACK_TIME[dif];
        KnockBack(SPEED_KNOCKBACK[dif]);
    }
    Enemy::OnHit();
}

// Only starts the spin; Spin releases the real particles when this timer ends.
void Mummy::ReleaseParticles() { particleReleaseTimer = MUMMY_SPIN_TIME; }

void Mummy::Die() {
    // The death sound waits for the end of the spin.
    if (eng::AudioSource* s = Sound(SOUND_DIE)) s->SetVolume(0);
    PlaySound(SOUND_DAMAGE);
    Enemy::Die();
    // Set after Enemy::Die so that the slower spinning fall stands whatever the base death left
    // there.
    deathYVel = MUMMY_SPIN_FALL;
    PlaySound(SOUND_SPIN);
}

void Mummy::Spin() {
    if (particleReleaseTimer <= 0) return;
    const float dt = TimeKeeper::capDeltaTime;
    if (eng::AudioSource* s = Sound(SOUND_SPIN)) {
        // Over the 0.85 s spin the volume drops and the pitch rises by about 0.85 in all.
        s->SetVolume(s->volume() - dt);
        s->SetPitch(s->pitch() + dt);
    }
    if (!RunStateTimer(particleReleaseTimer)) return;
    // The call names Hittable because this class's own ReleaseParticles would just start the spin
    // again.
    Hittable::ReleaseParticles();
    deathYVel = MUMMY_BODY_FALL;
    vel = {0, ENEMY_DEATH_HOP, 0};
    if (eng::AudioSource* s = Sound(SOUND_SPIN)) s->Stop();
    if (eng::AudioSource* s = Sound(SOUND_DIE)) {
        s->SetVolume(1);
        s->Play();
    }
}

void Mummy::Update() {
    if (PausedOrAsleep(MUMMY_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) {
        Spin();
        return;
    }
    if (RunStateTimer(stateTimer)) EndState();

    const float dt = TimeKeeper::capDeltaTime;
    switch (state) {
        case ST_WALKING:
            if (TurnAtLedgesAndWalls(SPEED_WALK[dif], "Turn")) stateTimer += MUMMY_LEDGE_TURN_TIME;
            // Set anew each frame, since a turn may have flipped facing and the mummy may have
            // become trapped or free.
            vel = CheckIfTrapped() ? eng::Vector3() : eng::Vector3{facing.x * SPEED_WALK[dif], 0, 0};
            break;
        case ST_CHARGING:
            FaceBall();
            break;
        case ST_KNOCKBACK:
            // On the ground the push fades by a share of itself: on normal a 0.02 s step takes 6 x
            // 0.02 = 12%, so 25 becomes 22. The clamp keeps a long step from reversing the push.
            if (OnGround())
                vel = vel - vel * std::clamp(dt * KNOCKBACK_STOP_RATE[dif], 0.0f, 1.0f);
            else
                GoToState(ST_FALL);
            StopAgainstWall();
            break;
        case ST_FALL:
            ApplyFall(SPEED_FALL[dif]);
            if (HopLanded()) {
                if (GroundAbovePit()) {
                    GoToState(ST_CHARGING);
                } else {
                    // Over a bottomless pit: out of the level, no longer an enemy to beat.
                    dontMoveThroughFloors = false;
                    fellOffScreen = true;
                }
            }
            break;
        default:
            break;
    }
}

void Mummy::EndState() {
    switch (state) {
        case ST_WALKING:
            // With the ball behind it, the first run-out only turns the mummy and sets the flag.
            // The state stays ST_WALKING, so it walks the new way for 0.2 s, and the second
            // run-out charges whether or not it faces the ball.
            if (FacingBall() || alreadyTurnedOnce) {
                alreadyTurnedOnce = false;
                GoToState(ST_CHARGING);
            } else {
                // One turn a walk; then it charges wherever the ball has gone.
                PlayStateAnimation("Turn");
                FaceBall();
                alreadyTurnedOnce = true;
                stateTimer = MUMMY_TURN_TIME;
            }
            break;
        case ST_CHARGING:
            state = ST_FIRING;
            stateTimer = MUMMY_FIRE_TIME;
            PlayStateAnimation("Fire");
            FireProjectile({});
            break;
        case ST_FIRING:
            GoToState(ST_WALKING);
            break;
        case ST_KNOCKBACK:
            if (OnGround()) {
                FaceBall();
                GoToState(ST_CHARGING);
                // Must follow GoToState, which has just set the usual 0.25 s for hard.
                if (dif == 1) stateTimer = MUMMY_HARD_RECOVER_CHARGE;
            } else {
                GoToState(ST_FALL);
            }
            break;
        default:
            break;
    }
}
