/*
 * Runs a heart from spawn to pickup, or to leaving the screen. Start or Reset sets the first
 * velocity and the centre of the sway; Update then moves it, with a separate falling path on
 * severe, and OnHit adds health and starts the inherited GetCollected. Pool hearts go dormant in
 * Start and are woken by Reset, which may also run before Start; the spawned flag keeps Start from
 * switching such a heart off again.
 */
#include "game/world/Heart.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/level/SFXHolder.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/world/Ball.h"

GLANCE_COMPONENT(Heart, Collectible) {
    r.Field("initSpeed", &Heart::initSpeed)
        .Field("maxSpeed", &Heart::maxSpeed)
        .Field("accel", &Heart::accel)
        .Field("pooled", &Heart::pooled)
        .Method("Reset", &Heart::Reset);
}

namespace {
[[maybe_unused]] const bool heartAnims =
    eng::AnimatorRequirements::Declare("Heart", {{"Heart_Spin"}, {"Heart_Collect"}});
}

void Heart::Awake() {
    if (eng::GameObject* go = eng::GameObject::Find("OverMaster")) om = go->GetComponent<OverMaster>();
}

bool Heart::Severe() const { return om && om->currentDifficulty == OverMaster::DIF_SEVERE; }

eng::Vector3 Heart::StartVel() const {
    return hitVector.y < 0 ? eng::Vector3{0, -1, 0} * initSpeed * HEART_DROP_FACTOR : eng::Vector3();
}

void Heart::Start() {
    if (!initialized) Initialize();
    // Makes the collider countdown of the base class stop before it switches anything on.
    if (Severe()) colliderActivated = true;  // never switched on
    gameObject()->name = "Heart";
    falling = false;
    startTime = hoverTime;  // the sway starts from where the heart stands
    startX = transform()->position().x;
    vel = StartVel();
    if (!sounds.empty() && sounds[0] && gm && gm->sfxHolder) {
        const std::string& clip = gm->sfxHolder->Clip(SFXHolder::SFX_HEARTPICKUP);
        if (!clip.empty()) sounds[0]->SetClip(clip);
    }
    if (pooled) {
        maxSpeed = HEART_POOLED_MAX_SPEED;
        accel = HEART_POOLED_ACCEL;
        if (!spawned) gameObject()->SetActive(false);  // waits in the pool
    }
}

// The caller must have placed the heart already, since startX is read here. Initialize runs even
// on a used heart because it clears collected; it also turns the collider off, so the collider is
// switched on only after it.
void Heart::Reset() {
    spawned = true;
    if (pooled) {
        // Also when its set-up has not run yet: a pool heart may start switched off.
        maxSpeed = HEART_POOLED_MAX_SPEED;
        accel = HEART_POOLED_ACCEL;
    }
    Initialize();
    if (anim) anim->Play("Heart_Spin", 0);
    SetColliderOn(true);
    colliderActivated = true;  // a spawned heart can be taken at once
    startX = transform()->position().x;
    startTime = hoverTime;
    ShowSprite(true);
    vel = StartVel();
}

void Heart::OnHit() {
    if (collected) return;
    if (Ball* b = ball ? ball->GetComponent<Ball>() : nullptr) b->AddHealth();
    StartRoutine(GetCollected());
}

void Heart::Update() {
    CheckPauseStatus();
    if (paused) return;
    eng::Transform* t = transform();
    const float dt = TimeKeeper::capDeltaTime;
    const float top = gm ? gm->topOfScreen : 0;
    if (Severe()) {
        // Hearts fall through the ball upside down on severe.
        if (!falling) {
            t->SetLocalScale({1, -1, 0});
            if (!pooled && sounds.size() > 1 && sounds[1]) sounds[1]->Play();
            falling = true;
        }
        // Repeated each frame because Reset turns the collider on whatever the difficulty.
        SetColliderOn(false);
        vel = vel + eng::Vector3{0, -1, 0} * HEART_SEVERE_GRAVITY * dt;
        t->SetPosition(t->position() + vel * dt);
        if (t->position().y < -HEART_TOP_MARGIN - top) gameObject()->SetActive(false);
        return;
    }
    hoverTime += dt;
    // Once collected, GetCollected does the moving.
    if (!collected) {
        eng::Vector3 pos = t->position() + vel * dt;
        // Swings 20 units to either side of startX, one full cycle taking 2 * pi / 4, about 1.57
        // seconds.
        pos.x = startX + HEART_SWAY * std::sin(HEART_SWAY_RATE * (hoverTime - startTime));
        t->SetPosition(pos);
        vel = vel + eng::Vector3{0, 1, 0} * accel * dt;
        // Only rising is limited. A heart dropped at -50 with accel 150 slows, turns after a third
        // of a second and then rises at up to maxSpeed.
        if (vel.y > 0) {
            vel = {0, std::min(vel.y, maxSpeed), 0};
            clampedSpeed = vel.y;
        }
    }
    // A pooled heart that drifts away returns to its pool.
    if (t->position().y > top + HEART_TOP_MARGIN) gameObject()->SetActive(false);
}
