/*
 * Shows a boss's remaining health by sliding a mask along a fixed bar. Each Update takes the
 * health fraction from TargetFraction, moves curValue part of the way toward it and hands the
 * result to UpdateBar. Start must run before a boss writes startingHP, because it resets that
 * field to 0, which leaves the bar empty.
 */
#include "game/ui/BossLifeMeter.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/enemies/Enemy.h"
#include "game/state/TimeKeeper.h"
#include "game/ui/SlideToPos.h"

GLANCE_COMPONENT(BossLifeMeter, eng::Behaviour) {
    r.Field("barAnim", &BossLifeMeter::barAnim)
        .Field("mask", &BossLifeMeter::mask)
        .Field("startingHP", &BossLifeMeter::startingHP)
        .Field("curValue", &BossLifeMeter::curValue)
        .Method("ResetAnimation", &BossLifeMeter::ResetAnimation);
}

namespace {
const bool barAnims = eng::AnimatorRequirements::Declare("BossLifeMeter", {{"BossLifeMeter"}});
}

void BossLifeMeter::Start() {
    startingHP = 0;
    curValue = 0;
    if (mask) mask->transform()->SetLocalPosition({BAR_LENGTH, 0, 0});
    ResetAnimation();
}

void BossLifeMeter::ResetAnimation() {
    if (!barAnim) return;
    barAnim->Play(WARNING_STATE, -1, 0);
    barAnim->speed = 0;
}

// The covered part is 48 minus the truncated shown length: 0.5 gives 24, and 0.99 gives 48 - 47 =
// 1, so only a full 1 uncovers the last pixel.
float BossLifeMeter::MaskX(float value) { return BAR_LENGTH - std::trunc(value * BAR_LENGTH); }

void BossLifeMeter::UpdateBar(float value) {
    if (mask) mask->transform()->SetLocalPosition({MaskX(value), 0, 0});
}

float BossLifeMeter::TargetFraction() const {
    // A boss bound before its health was set has nothing to show, not an infinite bar.
    if (!boss || startingHP <= 0) return 0;
    return static_cast<float>(boss->health) / static_cast<float>(startingHP);
}

void BossLifeMeter::Update() {
    if (!boss) return;
    if (boss->health == 1 && barAnim) {
        barAnim->SetEnabled(true);
        barAnim->speed = 1;
    }
    // The clamp keeps a long step from overshooting: 0.3 s would give a factor of 1.5, cut to 1.
    curValue += (TargetFraction() - curValue) * std::clamp(EASE_RATE * TimeKeeper::capDeltaTime, 0.0f, 1.0f);
    UpdateBar(curValue);
}

eng::Routine BossLifeMeter::GoToPos(eng::Vector3 dest) { return SlideToPos(transform(), dest); }
