#pragma once
// A leaf or petal: a feather that sometimes flutters anew; three in ten drift behind the terrain.
#include "game/effects/FeatherParticle.h"

class Leaf : public FeatherParticle {
public:
    static constexpr float LEAF_WIND_WEIGHT = 2;
    static constexpr float LEAF_LIFE = 5;
    static constexpr float LEAF_BG_CHANCE = 0.3f;
    static constexpr float LEAF_BG_SLOWDOWN = 0.75f;
    static constexpr float LEAF_FLUTTER_CHANCE = 0.002f;
    static constexpr float LEAF_FLUTTER_DAMPING = 50;
    static constexpr int LEAF_ORDER_BG = 3;
    static constexpr int LEAF_ORDER_FG = 31;

    bool isFlowerParticle = false;
    bool isBGParticle = false;

    void Reset() override;
    void Update() override;
};
