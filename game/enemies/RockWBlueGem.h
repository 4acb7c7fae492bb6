#pragma once
// The rock that holds a level's blue gem, dropped by a rock dropper: falls with gravity, and one
// touch of the ball breaks it open and lets the gem out. Not an enemy.
#include <array>

#include "game/world/Hittable.h"

class RockWBlueGem : public Hittable {
public:
    static constexpr int GEMROCK_SORTING_ORDER = 14;
    static constexpr float GEMROCK_SINK_SPEED = 30;  // broken, it sinks away
    static constexpr float GEMROCK_GONE_BELOW = -8;

    std::array<float, 2> SPEED{};       // its speed as it drops
    std::array<float, 2> SPEED_FALL{};  // units per second squared
    bool broken = false;
    int health = 1;
    int dif = 0;

    RockWBlueGem();
    void Start() override;
    void OnHit() override;
    // A fresh drop: falling from rest speed.
    void Reset();
    void Update() override;
};
