#pragma once
// A hazard source in the ceiling, not one of the level's enemies: drops a rock on a fixed period,
// its first drop phased by its x so that a row of droppers rains in a ripple. One marked
// dropsBlueGem also drops, every third time, the rock that holds the level's blue gem, while
// that gem has neither been taken nor lies in the level.
#include <array>

#include "engine/core/Ref.h"
#include "game/enemies/Enemy.h"

class RockWBlueGem;

class RockDropper : public Enemy {
public:
    static constexpr float DROPPER_PHASE_TILES = 16;  // the ripple repeats every 16 tiles
    static constexpr float DROPPER_GEM_HEAD_START = 2.3f;
    static constexpr int DROPPER_GEM_EVERY = 3;

    // [normal, hard]
    std::array<float, 2> dropTime{};
    std::array<float, 2> MOD_TIMER{};  // period factor of the droppers marked W5

    float timer = 0;  // to the next drop
    bool W5 = false;
    float timerMod = 1;
    bool dropsBlueGem = false;
    int blueGemCount = 1;  // drops left until the gem rock
    eng::Ref<eng::GameObject> rockWBlueGem;
    eng::Ref<RockWBlueGem> rockWBlueGemScript;

    RockDropper();
    void Start() override;
    void Update() override;

    // The seconds between two drops.
    float Period() const;

private:
    void Drop();
    bool BlueGemOut() const;
};
