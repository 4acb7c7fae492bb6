/*
 * Holds what throwers have in common: set-up, a javelin overlay that is shown, hidden and slid
 * beside the body, a timed turn, and death. Subclasses run their own states and call these
 * helpers; Langston, for one, raises the overlay as a charge begins and lowers it after the throw.
 * Whether a javelin is raised is kept nowhere but in the overlay renderer's enabled flag, while
 * Die goes by ST_CHARGING to decide whether one drops.
 */
#include "game/enemies/JavelinThrower.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/ProjectileJavelin.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(JavelinThrower, Enemy) {
    r.Field("state", &JavelinThrower::state)
        .Field("stateTimer", &JavelinThrower::stateTimer)
        .Field("javelinOverlayAnim", &JavelinThrower::javelinOverlayAnim)
        .Field("javelinOverlayRend", &JavelinThrower::javelinOverlayRend)
        .Field("startSprite", &JavelinThrower::startSprite)
        .Method("ResumeBodyAnimation", &JavelinThrower::ResumeBodyAnimation);
}

std::string JavelinThrower::BodyAnimation(const std::string& name) const {
    return ClassName() + (dif == 1 ? "Shield_" : "_") + name;
}

void JavelinThrower::PlayBody(const std::string& name) {
    if (anim) anim->Play(BodyAnimation(name));
}

void JavelinThrower::ResumeBodyAnimation() {
    // A dead thrower is left alone, so a late call can't put the walk over its death animation.
    if (health > 0) PlayBody(RestAnimation());
}

bool JavelinThrower::OverlayShown() const { return javelinOverlayRend && javelinOverlayRend->enabled(); }

void JavelinThrower::SetUpThrower(float coneFacing) {
    PlayBody("Walk");
    if (dif == 1 && rend && !startSprite.empty()) rend->sprite = startSprite;
    projectileLaunchOffset = {LAUNCH_AHEAD, 0, 0};
    if (dif == 1) {
        damageRange = SHIELD_CONE;
        damageVector = {coneFacing, 0, 0};
        damageCode = {DCODE_NEUTRAL, DCODE_LOSE};
    } else {
        damageRange = BARE_CONE;
        damageVector = {0, 1, 0};
        damageCode = {DCODE_LOSE, DCODE_LOSE};
    }
    deathXVelModifier = DEATH_KNOCKBACK_GAIN;
    health = 1;
    walkOnBlocks = true;
    LowerJavelin();
}

void JavelinThrower::RaiseJavelin() {
    if (javelinOverlayAnim) {
        javelinOverlayAnim->SetEnabled(true);
        javelinOverlayAnim->Play(OVERLAY_APPEAR, 0, 0);
    }
    if (javelinOverlayRend) javelinOverlayRend->SetEnabled(true);
}

void JavelinThrower::LowerJavelin() {
    if (javelinOverlayAnim) javelinOverlayAnim->SetEnabled(false);
    if (javelinOverlayRend) javelinOverlayRend->SetEnabled(false);
}

void JavelinThrower::SetOverlayPosition(eng::Vector3 p) {
    if (javelinOverlayRend) javelinOverlayRend->transform()->SetLocalPosition(p);
}

void JavelinThrower::SlideOverlayHome() {
    if (!javelinOverlayRend) return;
    const eng::Vector3 home{OVERLAY_X, OVERLAY_Y, 0};
    const eng::Vector3 at = javelinOverlayRend->transform()->localPosition();
    // At 1/60 s a frame covers 20 / 60, a third of the way left; the cap at 1 keeps a frame longer
    // than 0.05 s from overshooting.
    const float f = std::min(1.0f, OVERLAY_SLIDE_RATE * TimeKeeper::capDeltaTime);
    SetOverlayPosition(at + (home - at) * f);
}

void JavelinThrower::SlideOverlayAcross(float timeLeft) {
    // The overlay's x runs from -3 with 0.128 s left through -1.5 at 0.064 s to 0 at the end.
    const float f = std::clamp((TURN_FLIP_TIME - timeLeft) / TURN_FLIP_TIME, 0.0f, 1.0f);
    SetOverlayPosition({OVERLAY_TRAVEL * f + OVERLAY_X, OVERLAY_Y, 0});
}

void JavelinThrower::RunTimedFlip(const std::string& turnAnimation) {
    const float dt = TimeKeeper::capDeltaTime;
    if (turnTimer > 0) {
        SlideOverlayAcross(turnTimer);
        turnTimer -= dt;
        if (turnTimer <= 0) {
            turnTimer = 0;
            // The side is chosen at the end of the flip, so a ball that crossed back meanwhile is
            // still faced; the cone must follow, or the shield would guard the old side.
            FaceBall();
            damageVector = {facing.x, 0, 0};
        }
        return;
    }
    SlideOverlayHome();
    if (FacingBall()) {
        // The wait starts over as soon as the ball is in front, so a shield bearer turns only
        // after 0.75 s with the ball behind it throughout.
        turnDelayTimer = 0;
        return;
    }
    bool turn = dif == 0;
    if (!turn) {
        if (turnDelayTimer > 0) {
            turnDelayTimer -= dt;
            turn = turnDelayTimer <= 0;
        } else {
            turnDelayTimer = TIME_TURN;
        }
    }
    if (turn) {
        turnTimer = TURN_FLIP_TIME;
        PlayBody(turnAnimation);
    }
}

void JavelinThrower::DropRaisedJavelin() {
    for (auto& go : projectile) {
        // The first inactive projectile serves as the dropped one; if all are in flight, nothing
        // falls.
        if (!go || go->activeSelf()) continue;
        const eng::Vector3 p = transform()->position();
        go->transform()->SetPosition({p.x - LAUNCH_AHEAD * facing.x, p.y, 0});
        // Loosed, not thrown: no aim of its own.
        go->SetActive(true);
        if (auto* j = go->GetComponent<ProjectileJavelin>()) j->OnAttackInterrupted();
        return;
    }
}

void JavelinThrower::Die() {
    // The bare soldier of normal leaves no pieces behind.
    if (dif == 0) {
        deathParticle.clear();
        deathParticleScripts.clear();
    }
    // Read before Enemy::Die, so nothing the base class does can change the answer.
    const bool charging = state == ST_CHARGING;
    Enemy::Die();
    if (charging) DropRaisedJavelin();
    LowerJavelin();
}
