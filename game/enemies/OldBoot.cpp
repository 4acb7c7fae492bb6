/*
 * Runs an enemy that either hangs from a hook, copying its position each frame, or falls under its
 * own gravity. TakeDamage handles hits without the base version, and shares specialInvinc with
 * Update, which counts it down.
 */
#include "game/enemies/OldBoot.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(FishinOldBoot, Enemy) {
    r.Field("state", &FishinOldBoot::state)
        .Field("fishinHook", &FishinOldBoot::fishinHook)
        .Field("specialInvinc", &FishinOldBoot::specialInvinc);
}

void FishinOldBoot::Start() {
    Enemy::Start();
    projectileLaunchOffset = {0, -4, 0};
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = OLDBOOT_HEALTH;
    state = ST_FALLING;
    facing = FACING_LEFT;
    vel = {};
    transform()->SetParent(nullptr);
    dontPlayDeathAnimation = true;
    pushStoppedBall = false;
}

// Clearing the velocity makes a fall start from rest; a boot without health keeps its state.
void FishinOldBoot::SetState(int destSt) {
    if (health <= 0) return;
    state = destSt;
    vel = {};
}

eng::Vector3 FishinOldBoot::GetVel() { return state == ST_HOOKED ? eng::Vector3{0, 1, 0} : eng::Vector3{0, -1, 0}; }

void FishinOldBoot::Update() {
    CheckPauseStatus();
    if (paused || ScreenDistH() > OLDBOOT_WINDOW) return;
    Enemy::Update();
    // Must stop at exactly 0, because TakeDamage refuses hits while the value is anything else,
    // negative included.
    specialInvinc = std::max(0.0f, specialInvinc - TimeKeeper::capDeltaTime);
    if (health <= 0) return;
    if (state == ST_HOOKED) {
        if (fishinHook) transform()->SetPosition(fishinHook->transform()->position() + OLDBOOT_HOOK_OFFSET);
    } else {
        vel.y -= OLDBOOT_GRAVITY * TimeKeeper::capDeltaTime;
    }
}

void FishinOldBoot::TakeDamage() {
    if (specialInvinc != 0) return;
    // Comes before the count because SetState ignores a boot without health: a last hit taken on
    // the hook would otherwise leave it hooked.
    if (state == ST_HOOKED) SetState(ST_FALLING);
    --health;
    PlaySound(SOUND_DIE);
    if (health <= 0) Die();
    // Replaces the death hop too: a boot hit from above drops slowly, else it is thrown up.
    vel = {0, hitVector.y < 0 ? OLDBOOT_PUSHED_DOWN : OLDBOOT_THROWN_UP, 0};
    specialInvinc = OLDBOOT_HIT_GAP;
}

void FishinOldBoot::Die() {
    Enemy::Die();
    if (contents)
        contents->transform()->SetPosition(transform()->position() + eng::Vector3{0, OLDBOOT_CONTENTS_LIFT, 0});
}
