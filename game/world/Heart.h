#pragma once
// A heart: one point of health when below the maximum. Placed, carried by enemies, or one of the
// level's pooled reward hearts that rise from below the screen. On severe hearts cannot be taken.
#include "engine/core/Ref.h"
#include "game/world/Collectible.h"

class OverMaster;

class Heart : public Collectible {
public:
    static constexpr float HEART_POOLED_MAX_SPEED = 80;
    static constexpr float HEART_POOLED_ACCEL = 150;
    static constexpr float HEART_SWAY = 20;
    static constexpr float HEART_SWAY_RATE = 4;
    static constexpr float HEART_SEVERE_GRAVITY = 300;
    static constexpr float HEART_TOP_MARGIN = 16;
    static constexpr float HEART_DROP_FACTOR = 0.5f;
    static constexpr int HEART_PICKUP_CLIP = 4;  // the level's shared heart clip

    // A placed heart only sways; released and pooled ones rise.
    float initSpeed = 0;
    float maxSpeed = 0;
    float accel = 0;
    float clampedSpeed = 0;
    float startTime = 0;
    float startX = 0;
    float hoverTime = 0;
    bool pooled = false;  // one of the level controller's reward hearts
    bool falling = false;
    eng::Ref<OverMaster> om;

    void Awake() override;
    void Start() override;
    void FinishGettingHit() override {}
    void OnHit() override;
    void Update() override;

    // A spawned reward heart: spinning, collectable at once, swaying from its new place.
    void Reset();

private:
    // Reset has run: a pool heart first switched on by a spawn must not go back to the pool
    // at its own set-up one frame later.
    bool spawned = false;

    bool Severe() const;
    eng::Vector3 StartVel() const;
};
