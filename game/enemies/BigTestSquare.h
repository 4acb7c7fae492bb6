#pragma once
// A developer actor: a square that drifts left and jumps back to the right, like a conveyor.
#include "game/world/Hittable.h"

class BigTestSquare : public Hittable {
public:
    static constexpr float BIGTESTSQUARE_SPEED = 50;
    static constexpr float BIGTESTSQUARE_RANGE = 64;
    static constexpr float BIGTESTSQUARE_WRAP = 200;

    float leftRange = 0, rightRange = 0;

    void Start() override;
    void Update() override;
};
