/*
 * Runs the sword pickup through two states split by the collected flag. While free, it hops from
 * its starting place, falls under its own acceleration and becomes takeable once
 * colliderActiveTimer has run down to 0. OnHit then fixes it to the ball, starts its sounds and
 * tells the ball its new status. From then on Update stops moving it and calls Sweep each unpaused
 * frame to strike whatever is near. The spin angle advances in both states, and only the set of
 * drawings changes.
 */
#include "game/world/Sword.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/level/ObjectPooler.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/world/Ball.h"

GLANCE_COMPONENT(Sword, Collectible) {
    r.Field("sprites", &Sword::sprites)
        .Field("spinSprites", &Sword::spinSprites)
        .Field("colliderActiveTimer", &Sword::colliderActiveTimer);
}

void Sword::Start() {
    if (!initialized) Initialize();
    accel = SWORD_ACCEL;
    const eng::Camera* cam = eng::Camera::main();
    // A sword at x 30 with the camera at 50 hops right, and one exactly level with the camera hops
    // left. Rising at 200 against a pull of 250, it peaks after about 0.8 seconds and roughly 80
    // units up, so with the default half-second timer it can be taken while still rising.
    const float camX = cam ? cam->transform()->position().x : 0;
    // A hop towards the middle of the screen.
    vel = {transform()->position().x < camX ? SWORD_HOP_X : -SWORD_HOP_X, SWORD_HOP_Y, 0};
    SetColliderOn(false);
    // The sword keeps its own collider timer instead of the pickups' three-frame delay.
    StopAllRoutines();
}

// Takes the sword, once. A hit that comes while the collider timer still runs is refused, though
// it has already stopped the routines by then. Without a ball the sword counts as collected but
// stays where it is, since Update no longer applies vel.
void Sword::OnHit() {
    if (!initialized) Initialize();
    StopAllRoutines();
    if (collected || colliderActiveTimer != 0) return;
    collected = true;
    vel = eng::Vector3();
    if (ball) {
        transform()->SetParent(ball->transform());
        transform()->SetLocalPosition(eng::Vector3());
    }
    // Each index is checked on its own, so a shorter sound list or an empty slot silences just
    // that sound. The spin sound has to be set looping before it is played.
    for (int which : {SOUND_UNSHEATH, SOUND_SPIN, SOUND_FANFARE}) {
        if (which >= static_cast<int>(sounds.size()) || !sounds[which]) continue;
        if (which == SOUND_SPIN) sounds[which]->SetLoop(true);
        sounds[which]->Play();
    }
    // From here Sweep finds the targets by itself, so the pickup collider is no longer needed.
    SetColliderOn(false);
    if (Ball* b = ball ? ball->GetComponent<Ball>() : nullptr) b->SetStatus(Ball::STATUS_SWORD);
    if (OverMaster* om = OverMaster::Instance()) om->RegisterAchievement(OverMaster::AC_GETSWORD);
}

// Rounds an angle to the nearest of sixteen steps; the added half step turns truncation into
// rounding. For example, 100 becomes 111.25 and gives step 4, while 350 becomes 361.25, wraps to
// 1.25 and gives step 0. Exactly 348.75 gives 16, which UpdateSprite draws as a full turn with
// drawing 0, the same picture as step 0.
int Sword::SpriteStep(float angle) {
    float a = std::fmod(angle, 360.0f);
    if (a < 0) a += 360;
    a += SWORD_STEP_ANGLE / 2;
    if (a > 360) a -= 360;
    return static_cast<int>(a / SWORD_STEP_ANGLE);
}

void Sword::UpdateSprite(float angle) {
    const int k = SpriteStep(angle);
    if (!rend) return;
    // Step 6 splits into one quarter turn (6 / 4) and drawing 2 (6 % 4). The minus sign sets the
    // direction of the turn.
    rend->gameObject()->transform()->SetLocalRotation(-90.0f * static_cast<float>(k / 4));
    const std::vector<std::string>& looks = collected ? spinSprites : sprites;
    const size_t index = static_cast<size_t>(k % 4);
    if (index < looks.size()) rend->sprite = looks[index];
}

void Sword::Update() {
    CheckPauseStatus();
    if (paused) return;
    const float dt = TimeKeeper::capDeltaTime;
    UpdateSprite(curAngle);
    if (gm && gm->levelEnded && SOUND_SPIN < static_cast<int>(sounds.size()) && sounds[SOUND_SPIN])
        sounds[SOUND_SPIN]->SetVolume(sounds[SOUND_SPIN]->volume() - SWORD_SPIN_FADE * dt);
    // Kept within a turn so a long level does not wear the angle's precision away.
    curAngle = std::fmod(curAngle + SWORD_SPIN_RATE * dt, 360.0f);

    eng::Transform* t = transform();
    if (collected) {
        if (eng::Transform* parent = t->parent()) {
            const eng::Vector3 s = t->localScale();
            // Multiplied by the parent's own x scale this gives minus its square, so the sword
            // keeps the same handedness when the ball flips its x scale.
            t->SetLocalScale({-parent->localScale().x, s.y, s.z});
        }
        Sweep();
        return;
    }
    t->SetPosition(t->position() + vel * dt);
    vel = vel + eng::Vector3{0, -1, 0} * accel * dt;
    // The field must not start below 0: neither this test nor the one for 0 would match, and OnHit
    // would go on refusing.
    if (colliderActiveTimer > 0) {
        SetColliderOn(false);
        // Lands on exactly 0, which is what makes the sword collectable.
        colliderActiveTimer = std::max(0.0f, colliderActiveTimer - dt);
    }
    if (colliderActiveTimer == 0) SetColliderOn(true);
    const eng::Camera* cam = eng::Camera::main();
    const float half = cam ? cam->orthographicSize : 0;
    // The limit is counted from world height 0, so a half height of 100 switches the sword off
    // below -116.
    if (t->position().y < -SWORD_BOTTOM_MARGIN - half) gameObject()->SetActive(false);
}

// Strikes at most SWORD_MAX_HITS colliders around the sword per call. The strike goes to the
// Hittable found on the collider's object or above it, so two colliders under one Hittable strike
// it twice.
void Sword::Sweep() {
    const eng::Vector3 p = transform()->position();
    std::array<eng::Collider2D*, SWORD_MAX_HITS> found{};
    const int n = eng::Physics2D::OverlapCircleNonAlloc({p.x, p.y}, SWORD_SWEEP_RADIUS, found, SWORD_SWEEP_MASK);
    // Slots past the count are set to null, so hitObjects keeps its fixed size and holds nothing
    // from an earlier frame.
    for (int i = 0; i < SWORD_MAX_HITS; ++i)
        hitObjects[static_cast<size_t>(i)] = i < n ? found[static_cast<size_t>(i)] : nullptr;
    for (int i = 0; i < n; ++i) {
        eng::Collider2D* c = found[static_cast<size_t>(i)];
        if (!c) continue;
        Hittable* h = c->gameObject()->GetComponentInParent<Hittable>();
        if (!h || h == this) continue;
        hittable = h;
        // The answer may switch the object off or destroy it, so read its place first.
        const eng::Vector3 hp = h->transform()->position();
        h->OnHitBySword();
        if (op) op->SpawnImpactStars(hp, p - hp, false);
    }
}
