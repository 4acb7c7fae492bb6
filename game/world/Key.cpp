#include "game/world/Key.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/state/TimeKeeper.h"
#include "game/world/Ball.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(Key, Collectible) { r.Field("multiKey", &Key::multiKey); }

namespace {
[[maybe_unused]] const bool keyAnims = eng::AnimatorRequirements::Declare("Key", {{"Key_Collect"}});

// A carrier that still holds its key: the key is its inactive child until its death releases it.
bool StillCarries(const Hittable& carrier) {
    const eng::GameObject* key = carrier.contents.Get();
    return key && !key->activeSelf() && key->transform()->parent() == carrier.transform();
}
}  // namespace

void Key::Start() {
    if (!initialized) Initialize();
    basePos = transform()->position();
    if (CheckForMultiKeyDeactivation()) gameObject()->SetActive(false);
}

bool Key::CheckForMultiKeyDeactivation() {
    if (!multiKey) return false;
    // Renamed, so the carriers still holding a key of the set are the ones named "KeyMulti".
    gameObject()->name = "Key";
    for (Hittable* h : eng::GameObject::FindObjectsOfType<Hittable>()) {
        if (h == this || !h->contents || h->contents->name != "KeyMulti") continue;
        if (h->OnScreen(0) && StillCarries(*h)) return true;
    }
    return false;
}

void Key::OnHit() {
    if (collected) return;
    if (CheckForMultiKeyDeactivation()) {
        gameObject()->SetActive(false);
        return;
    }
    if (!ball) ball = eng::GameObject::Find("Ball");
    if (Ball* b = ball ? ball->GetComponent<Ball>() : nullptr) b->hasKey = true;
    StartRoutine(GetCollected());
}

void Key::Update() {
    CheckPauseStatus();
    if (paused) return;
    const float dt = TimeKeeper::capDeltaTime;
    hoverTime += dt;
    if (collected) {
        if (anim) anim->Play("Key_Collect");
        return;
    }
    transform()->SetPosition({basePos.x, basePos.y + KEY_HOVER * std::sin(KEY_HOVER_RATE * hoverTime), 0});
    if (!mapC || !ball) return;
    const eng::Vector3 p = transform()->position();
    const int tile = mapC->MapContents(p.x, p.y);
    if (tile == MapContainer::SOLID || tile == MapContainer::HITTABLE || tile == MapContainer::DAMAGE) {
        // Dropped inside a wall, a block or spikes: drift out to the ball.
        const eng::Vector3 b = ball->transform()->position();
        basePos = basePos + (b - basePos) * (KEY_DRIFT_RATE * dt);
    }
}
