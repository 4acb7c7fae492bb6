/*
 * Moves a line through a loop of waiting, lowering and raising, switching the boot between hooked
 * and falling along the way. Start() looks up the boot and pole by name and keeps the rest
 * positions. Update() runs the base step and lets the timer end the wait; StepLine() then advances
 * lineLength and passes it to SetLineLength(), which places the sprites. Once his health is gone
 * the line is no longer stepped.
 */
#include "game/enemies/FishingWaddler.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/enemies/OldBoot.h"
#include "game/level/GameMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(FishinWaddler, Enemy) {
    r.Field("state", &FishinWaddler::state)
        .Field("stateTimer", &FishinWaddler::stateTimer)
        .Field("lineLength", &FishinWaddler::lineLength)
        .Field("lineSpeed", &FishinWaddler::lineSpeed)
        .Field("fishinLine", &FishinWaddler::fishinLine)
        .Field("fishinHook", &FishinWaddler::fishinHook);
}

namespace {
const bool fishinAnims = eng::AnimatorRequirements::Declare("FishinWaddler", {{"FishinWaddler_Die"}});
}

void FishinWaddler::Start() {
    dontAddToEnemyList = true;
    Enemy::Start();
    projectileLaunchOffset = {0, -4, 0};
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = 1;
    transform()->Translate({0, -FISHIN_DROP, 0});
    walkOnBlocks = true;
    facing = FACING_LEFT;
    transform()->SetLocalScale({facing.x, 1, 1});
    // Rest positions are read before the line first moves; SetLineLength() measures from them, so
    // a later reading would include the current length.
    if (fishinLine) lineBasePos = fishinLine->transform()->localPosition();
    if (fishinHook) hookBasePos = fishinHook->transform()->localPosition();
    top = LINE_TOP;
    bottom = LINE_BOTTOM;
    state = ST_WAITING;
    stateTimer = FISHIN_WAIT_TIME;
    achievementRegistered = false;
    if (eng::GameObject* go = eng::GameObject::Find("FishinOldBoot")) boot = go->GetComponent<FishinOldBoot>();
    if (eng::GameObject* go = eng::GameObject::Find("FishinPole")) poleAnim = go->GetComponent<eng::Animator>();
    Enemy::Update();
}

// With len 10 the hook sits 10 below its rest point, and the line is scaled to 11 and shifted 5.5.
// The extra unit keeps the scale at 1 when len is 0.
void FishinWaddler::SetLineLength(int len) {
    const float l = static_cast<float>(len);
    if (fishinHook) fishinHook->transform()->SetLocalPosition(hookBasePos - eng::Vector3{0, l, 0});
    if (fishinLine) {
        // A one-unit line sprite, stretched from its rest point to the hook.
        fishinLine->transform()->SetLocalPosition(lineBasePos - eng::Vector3{0, (l + 1) / 2, 0});
        fishinLine->transform()->SetLocalScale({1, l + 1, 1});
    }
}

void FishinWaddler::RegisterSparedOnce() {
    if (achievementRegistered || !gm || !gm->levelEnded || health <= 0) return;
    achievementRegistered = true;
    if (OverMaster* om = OverMaster::Instance()) om->RegisterAchievement(OverMaster::AC_SPAREFISHERMAN);
}

void FishinWaddler::Update() {
    if (poleAnim && anim) poleAnim->SetEnabled(anim->enabled());
    CheckPauseStatus();
    // Tested before the return below, so the achievement does not depend on him being near the
    // scroll window.
    RegisterSparedOnce();
    // The distance test applies only while he is alive, so a dead body keeps getting its base
    // step.
    if (paused || (health > 0 && ScreenDistH() >= FISHIN_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    if (RunStateTimer(stateTimer) && state == ST_WAITING) {
        lineSpeed = LINE_SPEED_LOWER;
        state = ST_LOWERING;
    }
    StepLine();
}

void FishinWaddler::StepLine() {
    const float dt = TimeKeeper::capDeltaTime;
    switch (state) {
        case ST_RAISING:
            // Tested on every raising frame, because the boot can come off partway up.
            if (boot && boot->state == FishinOldBoot::ST_FALLING) lineSpeed = LINE_SPEED_RAISE_EMPTY;
            if (lineLength < top) {
                lineLength = top;
                lineSpeed = 0;
                state = ST_WAITING;
                stateTimer = FISHIN_WAIT_TIME;
                if (boot && boot->state == FishinOldBoot::ST_HOOKED) boot->SetState(FishinOldBoot::ST_FALLING);
            }
            break;
        case ST_LOWERING:
            // Starting from 30, the speed reaches about 135 at the bottom, 144 units down, after
            // roughly 1.75 s.
            lineSpeed += LINE_SPEED_GAIN * dt;
            // The limit is tested before this frame's step, so an overshoot lasts one frame and is
            // then clamped.
            if (lineLength > bottom) {
                lineLength = bottom;
                state = ST_RAISING;
                lineSpeed = LINE_SPEED_RAISE;
                if (boot && boot->transform()->position().y < BOOT_PICKUP_BELOW)
                    boot->SetState(FishinOldBoot::ST_HOOKED);
            }
            break;
        default:
            break;
    }
    lineLength += lineSpeed * dt;
    SetLineLength(static_cast<int>(lineLength));
}
