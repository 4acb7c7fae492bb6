/*
 * A timer counts down in Update and each expiry calls Drop, which releases either an ordinary
 * projectile or the one gem rock this dropper refers to. Start sets the timer's first value from
 * the dropper's x, and for a gem dropper also the count to its gem drop. The gem rock is a single
 * object that is moved back and reused, not made anew.
 */
#include "game/enemies/RockDropper.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/enemies/RockWBlueGem.h"
#include "game/level/GameMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(RockDropper, Enemy) {
    r.Field("timer", &RockDropper::timer)
        .Field("W5", &RockDropper::W5)
        .Field("dropsBlueGem", &RockDropper::dropsBlueGem)
        .Field("rockWBlueGem", &RockDropper::rockWBlueGem);
}

RockDropper::RockDropper() {
    dropTime = {2, 1};
    MOD_TIMER = {0.4f, 0.7f};
}

float RockDropper::Period() const { return dropTime[dif] * timerMod; }

void RockDropper::Start() {
    dontAddToEnemyList = true;
    Enemy::Start();
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_NEUTRAL, DCODE_NEUTRAL};
    health = 1;
    facing = FACING_LEFT;
    vel = {};
    timerMod = W5 ? MOD_TIMER[dif] : 1;
    const float tiles = transform()->position().x / static_cast<float>(MapContainer::MAP_TILE);
    // On normal without W5 the period is 2 s, so tile 4 waits 2 * 4 / 16 = 0.5 s, and tile 20
    // waits the same.
    timer = Period() * std::fmod(tiles, DROPPER_PHASE_TILES) / DROPPER_PHASE_TILES;
    if (dropsBlueGem) {
        // Starting at 2 makes the second drop the first one due to carry the gem.
        blueGemCount = DROPPER_GEM_EVERY - 1;
        if (rockWBlueGem) {
            rockWBlueGemScript = rockWBlueGem->GetComponent<RockWBlueGem>();
            // It falls on its own once dropped.
            rockWBlueGem->transform()->SetParent(nullptr);
        }
        // This can put the timer below zero, which makes the first running update drop at once:
        // 0.5 - 2.3 = -1.8, and adding the period of 2 leaves about 0.2 s to the next drop.
        timer -= DROPPER_GEM_HEAD_START;
    }
}

bool RockDropper::BlueGemOut() const {
    if (gm && gm->gemCountB != 0) return true;
    return eng::GameObject::Find("GemBlue") != nullptr;
}

void RockDropper::Update() {
    CheckPauseStatus();
    if (paused) return;
    Enemy::Update();
    timer -= TimeKeeper::capDeltaTime;
    if (timer > 0) return;
    Drop();
    // The overshoot carries over, so the rhythm never drifts.
    timer += Period();
}

void RockDropper::Drop() {
    if (dropsBlueGem) --blueGemCount;
    // A broken gem rock is an empty shell: dropping it again could only bring back a gem
    // already taken.
    const bool gemRockReady = rockWBlueGem && rockWBlueGemScript && !rockWBlueGemScript->broken;
    // A dropper without dropsBlueGem does not count down, so its blueGemCount stays at 1 and it
    // always ends up here.
    if (blueGemCount != 0 || BlueGemOut() || !gemRockReady) {
        FireProjectile({});
        return;
    }
    // The rock is moved while still inactive so that it does not appear at its old place, and
    // Reset takes away the speed built up in an earlier fall.
    rockWBlueGem->transform()->SetPosition(transform()->position());
    rockWBlueGem->SetActive(true);
    rockWBlueGemScript->Reset();
    blueGemCount = DROPPER_GEM_EVERY;
}
