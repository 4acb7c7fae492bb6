/*
 * Update runs two states around basePos, the lurking spot fixed in Start. Hiding sways on normal
 * or keeps still on hard until Leap sets an upward velocity; jumping then watches the lava
 * surface, a fixed height above basePos. Crossing it upward sets emerged, splashes and fires the
 * drops, and crossing it downward clears emerged and splashes again. Sinking below basePos ends
 * the jump and starts the hide timer, which has to run out before the next Leap.
 */
#include "game/enemies/Salamander.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/SplashLava.h"
#include "game/state/TimeKeeper.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(Salamander, Enemy) {
    r.Field("state", &Salamander::state)
        .Field("stateTimer", &Salamander::stateTimer)
        .Field("lavaSplash", &Salamander::lavaSplash)
        .Field("lavaSplashScript", &Salamander::lavaSplashScript);
}

namespace {
[[maybe_unused]] const bool salamanderAnims = eng::AnimatorRequirements::Declare(
    "Salamander", {{"Salamander_Hide"}, {"Salamander_Jump"}, {"Salamander_Die"}});
[[maybe_unused]] const bool splashAnims = eng::AnimatorRequirements::Declare("SalamanderSplash", {{"SalamanderSplash"}});
}  // namespace

Salamander::Salamander() {
    HIDETIME = {1, 0.01f};
    JUMPSPEED = {150, 200};
    FALLSPEED = {250, 450};
    MOVESPEED = {10, 10};
}

void Salamander::Start() {
    Enemy::Start();
    projectileLaunchOffset = {0, SALAMANDER_LAUNCH_RISE, 0};
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = 1;
    // On hard it lurks without swaying, so it starts with no velocity here and after each landing.
    vel = dif == 1 ? eng::Vector3() : eng::Vector3{-MOVESPEED[0], 0, 0};
    state = ST_HIDING;
    stateTimer = 0;
    walkOnBlocks = false;
    facing = FACING_LEFT;
    for (auto& s : lavaSplash)
        if (s) s->transform()->SetParent(nullptr);
    // Scene data may leave the scripts out: each splash object carries its own.
    if (lavaSplashScript.size() < lavaSplash.size()) {
        lavaSplashScript.clear();
        // An empty slot still adds a null entry, because MakeSplash finds the script by the index
        // of its splash object.
        for (auto& s : lavaSplash) lavaSplashScript.emplace_back(s ? s->GetComponent<SplashLava>() : nullptr);
    }
    // Has to come before basePos is taken, or the lurking height and the surface would both lie 8
    // units too high. Placed at y 20, it lurks at 12 and the surface is at 35.
    transform()->Translate({0, -SALAMANDER_DEPTH, 0});
    basePos = transform()->position();
}

void Salamander::MakeSplash() {
    if (ScreenDistH() > SALAMANDER_SPLASH_WINDOW) return;
    for (size_t i = 0; i < lavaSplash.size(); ++i) {
        eng::GameObject* s = lavaSplash[i];
        // An active splash is still in use, so the first inactive one is taken; when none is free,
        // there is no splash this time.
        if (!s || s->activeSelf()) continue;
        s->transform()->SetPosition(basePos + eng::Vector3{0, SALAMANDER_SURFACE, 0});
        s->SetActive(true);
        if (SplashLava* script = i < lavaSplashScript.size() ? lavaSplashScript[i].Get() : nullptr) script->Reset();
        if (auto* a = s->GetComponent<eng::Animator>()) a->Play("SalamanderSplash", 0, 0);
        return;
    }
}

void Salamander::Update() {
    CheckPauseStatus();
    if (paused) return;
    Enemy::Update();
    // The base update may have left it without health, and a dead salamander must not leap or
    // fire.
    if (health <= 0) return;

    const float dt = TimeKeeper::capDeltaTime;
    if (stateTimer > 0) stateTimer = std::fmax(0.0f, stateTimer - dt);

    const float surface = basePos.y + SALAMANDER_SURFACE;
    if (state == ST_JUMPING) {
        eng::Vector3 p = transform()->position();
        // Position alone would repeat the splash and both drops on each frame spent above the
        // surface; emerged lets each crossing count once per leap.
        if (!emerged && p.y >= surface) {
            MakeSplash();
            if (rend) rend->sortingOrder = SALAMANDER_EMERGED_ORDER;
            emerged = true;
            PlayStateAnimation("Jump");
            FireProjectile({-SALAMANDER_DROP_SPEED_X, SALAMANDER_DROP_SPEED_Y, 0});
            FireProjectile({SALAMANDER_DROP_SPEED_X, SALAMANDER_DROP_SPEED_Y, 0});
        } else if (emerged && p.y < surface) {
            MakeSplash();
            emerged = false;
            if (rend) rend->sortingOrder = SALAMANDER_HIDDEN_ORDER;
            PlayStateAnimation("Hide");
        }
        ApplyFall(FALLSPEED[dif]);
        if (p.y < basePos.y) {
            // The last step may overshoot the lurking height, so it is put back exactly on it;
            // otherwise each leap could leave it a little deeper. The x is kept, so leaps on hard
            // carry it along the pool.
            p.y = basePos.y;
            transform()->SetPosition(p);
            vel = dif == 1 ? eng::Vector3() : eng::Vector3{-MOVESPEED[dif], 0, 0};
            state = ST_HIDING;
            // The rest is 1 s on normal and 0.01 s on hard, where leaps follow almost without a
            // break.
            stateTimer = HIDETIME[dif];
        }
        return;
    }

    // Hiding.
    const eng::Vector3 p = transform()->position();
    if (dif == 0) {
        // Each limit counts just for movement away from the centre, so it turns once and not on
        // each frame it is still outside. With basePos.x at 100 it sways between about 96 and 104.
        if (vel.x < 0 && p.x < basePos.x - SALAMANDER_SWAY) {
            facing = FACING_RIGHT;
            vel = {MOVESPEED[dif], 0, 0};
        } else if (vel.x > 0 && p.x > basePos.x + SALAMANDER_SWAY) {
            facing = FACING_LEFT;
            vel = {-MOVESPEED[dif], 0, 0};
        }
    }
    // With no ball the distance comes out as 160, twice the reach, which keeps it from leaping on
    // normal.
    const float ballX = ball ? ball->transform()->position().x : p.x + 2 * SALAMANDER_REACH;
    if (stateTimer <= 0 && (std::fabs(ballX - p.x) < SALAMANDER_REACH || dif == 1)) Leap();
}

void Salamander::Leap() {
    if (coll) coll->SetEnabled(true);
    state = ST_JUMPING;
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    const eng::Vector3 p = transform()->position();
    if (dif == 1) {
        const int dir = facing.x < 0 ? -1 : 1;
        if (mapC) {
            // The probe runs from a fixed height above basePos.y, in the direction it is facing. A
            // wall 40 away is under the limit of 60, so a salamander facing left turns and leaps
            // at +70; without a map it keeps its direction.
            const MapRay ray = mapC->CastMapRay(p.x, basePos.y + SALAMANDER_WALL_PROBE, dir, 0, true, false);
            if (ray.distance < SALAMANDER_WALL_TURN) facing.x = -facing.x;
        }
        vel = {facing.x * XSPEED, JUMPSPEED[dif], 0};
    } else {
        // On normal the facing changes but not the course: the leap has no sideways speed.
        FaceBall();
        vel = {0, JUMPSPEED[dif], 0};
    }
}
