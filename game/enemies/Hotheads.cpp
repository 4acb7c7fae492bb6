/*
 * Drives two walkers that shake, burn for a while and go back to walking, with damageCode switched
 * as they ignite and burn out. For Hothead, stateTimer and EndState alone carry the cycle.
 * HotheadRed splits it: EndState starts the burn and each jump, AirRules counts the landings, and
 * Update ends the burn once readyToStop is set. The order within a frame matters: EndState
 * launches a jump that AirRules handles at once, and a last landing falls through to the burn-out.
 */
#include "game/enemies/Hotheads.h"

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/level/GameMaster.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(Hothead, Enemy) {
    r.Field("state", &Hothead::state).Field("stateTimer", &Hothead::stateTimer).Field("walkSpeed", &Hothead::walkSpeed);
}

GLANCE_COMPONENT(HotheadRed, Enemy) {
    r.Field("state", &HotheadRed::state)
        .Field("stateTimer", &HotheadRed::stateTimer)
        .Field("jumpCount", &HotheadRed::jumpCount)
        .Field("readyToStop", &HotheadRed::readyToStop)
        .Field("jumping", &HotheadRed::jumping);
}

namespace {
const bool hotheadAnims = eng::AnimatorRequirements::Declare(
    "Hothead", {{"Hothead_Walk"}, {"Hothead_Shake"}, {"Hothead_Ignite"}, {"Hothead_BurnOut"}, {"Hothead_Die"}});
const bool hotheadRedAnims = eng::AnimatorRequirements::Declare(
    "HotheadRed",
    {{"HotheadRed_Walk"}, {"HotheadRed_Shake"}, {"HotheadRed_Ignite"}, {"HotheadRed_BurnOut"}, {"HotheadRed_Die"}});
}  // namespace

// ---------------------------------------------------------------- Hothead

Hothead::Hothead() {
    // One round of walk, shake and burn takes 2 + 0.8 + 1.8 = 4.6 s on normal and 1 + 0.4 + 0.9 =
    // 2.3 s on hard; TIME_START replaces the walk in the first round.
    SPEED_WALK = {20, 30};
    SPEED_RUN = {40, 50};
    TIME_SHAKE = {0.8f, 0.4f};
    TIME_FIRE = {1.8f, 0.9f};
    TIME_WALK = {2, 1};
    TIME_START = {1.5f, 0.1f};
}

void Hothead::Start() {
    ballDeathProperty = BALLDEATHEFFECT_FIRE;
    Enemy::Start();
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = 1;
    walkOnBlocks = true;
    walkSpeed = SPEED_WALK[dif];
    vel = {-walkSpeed, 0, 0};
    facing = FACING_LEFT;
    state = ST_WALKING;
    stateTimer = TIME_START[dif];
}

void Hothead::Update() {
    if (PausedOrAsleep(HOTHEAD_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    if (RunStateTimer(stateTimer)) EndState();
    TurnAtLedgesAndWalls(walkSpeed, "");
}

void Hothead::EndState() {
    switch (state) {
        case ST_WALKING:
            state = ST_SHAKE;
            stateTimer = TIME_SHAKE[dif];
            PlayStateAnimation("Shake");
            // TurnAtLedgesAndWalls gets walkSpeed each frame, so it must drop to 0 together with
            // vel, or a turn could set it moving mid-shake.
            walkSpeed = 0;
            vel = {};
            break;
        case ST_SHAKE:
            // It runs on the way it faces: a Hothead never aims.
            state = ST_FIRE;
            stateTimer = TIME_FIRE[dif];
            PlayStateAnimation("Ignite");
            damageCode = {DCODE_WIN, DCODE_WIN};
            PlaySound(SOUND_IGNITE);
            walkSpeed = SPEED_RUN[dif];
            vel = {facing.x * walkSpeed, 0, 0};
            break;
        case ST_FIRE:
            state = ST_WALKING;
            stateTimer = TIME_WALK[dif];
            PlayStateAnimation("BurnOut");
            damageCode = {DCODE_LOSE, DCODE_LOSE};
            walkSpeed = SPEED_WALK[dif];
            vel = {facing.x * walkSpeed, 0, 0};
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- HotheadRed

HotheadRed::HotheadRed() {
    SPEED_FALL = {250, 400};
    SPEED_JUMP = {170, 250};
    SPEED_WALK = {20, 30};
    SPEED_RUN = {60, 100};
    TIME_WALK = {2, 1};
    TIME_START = {1.5f, 0.5f};
    TIME_RUN = {0.5f, 0.01f};
    TIME_SHAKE = {0.5f, 0.4f};
    COUNT_JUMP = {3, 1};
    START_HEALTH = {1, 2};
}

void HotheadRed::Start() {
    ballDeathProperty = BALLDEATHEFFECT_FIRE;
    Enemy::Start();
    // Its jumps stop at ceilings, so it needs to see them.
    detectCeilings = true;
    PlayStateAnimation("Walk");
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    jumping = false;
    jumpCount = 0;
    health = START_HEALTH[dif];
    walkOnBlocks = true;
    vel = {-SPEED_WALK[dif], 0, 0};
    facing = FACING_LEFT;
    state = ST_WALKING;
    stateTimer = TIME_START[dif];
    // Placed in lava, it starts a tile higher.
    if (DamageTileAt(0)) transform()->Translate({0, static_cast<float>(MapContainer::MAP_TILE), 0});
}

void HotheadRed::Update() {
    if (PausedOrAsleep(HOTHEADRED_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    if (RunStateTimerEveryFrame(stateTimer)) EndState();
    if (AirRules()) return;

    TurnAtLedgesAndWalls(state == ST_FIRE ? SPEED_RUN[dif] : SPEED_WALK[dif], "");
    if (readyToStop) {
        readyToStop = false;
        state = ST_WALKING;
        stateTimer = TIME_WALK[dif];
        PlayStateAnimation("BurnOut");
        damageCode = {DCODE_LOSE, DCODE_LOSE};
        vel = {facing.x * SPEED_WALK[dif], 0, 0};
    }
}

void HotheadRed::EndState() {
    switch (state) {
        case ST_WALKING:
            state = ST_SHAKE;
            // The shake lasts TIME_WALK here, 2 s on normal and 1 s on hard; TIME_SHAKE times the
            // run that follows.
            stateTimer = TIME_WALK[dif];
            PlayStateAnimation("Shake");
            vel = {};
            break;
        case ST_SHAKE:
            state = ST_FIRE;
            stateTimer = TIME_SHAKE[dif];  // the first run before the first jump
            PlayStateAnimation("Ignite");
            damageCode = {DCODE_WIN, DCODE_WIN};
            PlaySound(SOUND_IGNITE);
            jumpCount = COUNT_JUMP[dif];
            FaceBall();
            vel = {facing.x * SPEED_RUN[dif], 0, 0};
            break;
        case ST_FIRE:
            // Airborne or out of jumps, the timer stands at 0 and this runs again next frame.
            if (jumpCount <= 0 || jumping) break;
            // Counted from take-off, so part of it passes in the air: on normal a jump shorter
            // than 0.5 s is followed by a run, a longer one by the next jump a frame after
            // landing, while jumps remain.
            stateTimer = TIME_RUN[dif];
            // On hard it aims the first jump only.
            if (OnGround() && (dif == 0 || jumpCount == COUNT_JUMP[dif])) FaceBall();
            vel = {facing.x * SPEED_RUN[dif], SPEED_JUMP[dif], 0};
            jumping = true;
            break;
        default:
            break;
    }
}

bool HotheadRed::AirRules() {
    // Walking off a ledge counts as a jump too, so the same falling and landing code serves both;
    // while burning, such a landing also uses up one of jumpCount.
    if (!OnGround()) jumping = true;
    if (OnGround() && !jumping) return false;
    ApplyFall(SPEED_FALL[dif]);
    // A landing counts only below the top of the screen, taken as 144 when gm is null.
    const float top = gm ? gm->topOfScreen : 144;
    // The test for vel.y <= 0 keeps the take-off frame, when OnGround may still hold, from being
    // taken for a landing.
    if (transform()->position().y < top && OnGround() && vel.y <= 0) {
        // With 3 jumps the landings leave 2, 1 and 0, and the last sets readyToStop. A fall
        // outside a burn finds jumpCount at 0 and sets nothing.
        if (jumpCount > 0 && --jumpCount == 0) readyToStop = true;
        jumping = false;
        // Also a plain fall lands it running.
        vel = {facing.x * SPEED_RUN[dif], 0, 0};
    }
    // Within 4 units of a ceiling the rise is cut to 0 and the fall takes over; with no ground
    // distance yet, the jump keeps its upward speed.
    if (LowestCeilingDistance() < HOTHEADRED_HEAD_ROOM && vel.y > 0 && LowestGroundDistance() > 0) vel.y = 0;
    if (!jumping) return false;
    TurnAtWallsInAir(SPEED_RUN[dif]);
    return true;
}
