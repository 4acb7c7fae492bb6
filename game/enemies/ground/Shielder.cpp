/*
 * Walks a bearer to and fro between ledges and walls, with the shield's cone kept in line with
 * facing. Start sets the leftward walk, Update detects a blocked side and calls Turn, and a later
 * Update completes the turn when the timer runs out. The blue and green kinds change values in
 * their constructors, which Start and Update read later; both death paths go through the shared
 * bearer helper.
 */
#include "game/enemies/ground/Shielder.h"

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(Shielder, ShieldBearer) {
    r.Field("state", &Shielder::state).Field("stateTimer", &Shielder::stateTimer);
}
GLANCE_COMPONENT(ShielderBlue, Shielder) {}
GLANCE_COMPONENT(ShielderGreen, Shielder) {}

namespace {
const bool shielderAnims = eng::AnimatorRequirements::Declare(
    "Shielder", {{"Shielder_Walk"}, {"Shielder_Turn"}, {"Shielder_LoseFooting"}, {"Shielder_Die"}});
const bool shielderBlueAnims = eng::AnimatorRequirements::Declare(
    "ShielderBlue", {{"ShielderBlue_Walk"}, {"ShielderBlue_Turn"}, {"ShielderBlue_LoseFooting"}, {"ShielderBlue_Die"}});
const bool shielderGreenAnims = eng::AnimatorRequirements::Declare(
    "ShielderGreen",
    {{"ShielderGreen_Walk"}, {"ShielderGreen_Turn"}, {"ShielderGreen_LoseFooting"}, {"ShielderGreen_Die"}});
}  // namespace

Shielder::Shielder() { SPEED_WALK = {20, 40}; }

ShielderBlue::ShielderBlue() {
    // The Shielder constructor has already run, so this replaces its speeds.
    SPEED_WALK = {40, 60};
    startingHealth = SHIELDER_BLUE_HEALTH;
    lanternTopples = false;
}

ShielderGreen::ShielderGreen() {
    SPEED_WALK = {40, 50};
    window = SHIELDER_GREEN_WINDOW;
    lanternTopples = false;
}

void Shielder::Start() {
    Enemy::Start();
    HoldShieldLeft(SHIELDER_CONE);
    health = startingHealth;
    walkOnBlocks = true;
    facing = FACING_LEFT;
    vel = {-SPEED_WALK[dif], 0, 0};
    StandOnFeet();
    state = ST_WALK;
    stateTimer = 0;
}

void Shielder::Turn() {
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    vel = {};
    state = ST_TURN;
    stateTimer = SHIELDER_TURN_TIME;
    PlayStateAnimation("Turn");
}

void Shielder::Update() {
    if (PausedOrAsleep(window)) return;
    Enemy::Update();
    if (health <= 0) return;

    // The timer runs in both states, but its end counts only while turning.
    if (RunStateTimer(stateTimer) && state == ST_TURN) {
        state = ST_WALK;
        // Flipped first, because the velocity and the cone below are both built from the new
        // facing.
        facing.x = -facing.x;
        vel = {facing.x * SPEED_WALK[dif], 0, 0};
        damageCode = {DCODE_WIN, DCODE_LOSE};
        damageVector = {facing.x, 0, 0};
        PlayStateAnimation("Walk");
    }
    if (state != ST_WALK) return;
    // Turn zeroes the velocity: one turn a frame at most.
    if (vel.x < 0 && LeftBlocked()) Turn();
    if (vel.x > 0 && RightBlocked()) Turn();
}

void Shielder::Die() {
    Enemy::Die();
    // Added after the base death, so it is not lost if that sets vel; facing left it adds -15.
    vel.x += BEARER_DEATH_SLIDE * facing.x;
}

void Shielder::LoseFooting() { DieWithoutDeathAnimation(false); }

void Shielder::OnHitByVidavazezazud(eng::Vector3 lanternPos) {
    if (lanternTopples)
        DieWithoutDeathAnimation(true, lanternPos);
    else
        Enemy::OnHitByVidavazezazud(lanternPos);
}

void ShielderBlue::TakeDamage() {
    // The base goes first so that health is the value after the hit: a blow that leaves 2 starts a
    // turn, the last one does not.
    Enemy::TakeDamage();
    // A ball that struck its back meets the shield next.
    if (health > 0) Turn();
}
