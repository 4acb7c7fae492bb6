#pragma once
// The vine crawler: climbs a thorny vine up to the ceiling and back down to the floor, forever.
// Any touch of the ball kills it, and the vine it clung to withers with it. On hard it lunges in
// half-second pulses at a higher speed.
#include <array>

#include "game/enemies/Enemy.h"

class Beeder : public Enemy {
public:
    static constexpr int BEEDER_WINDOW = 7;
    static constexpr float BEEDER_LAUNCH_DROP = -4;
    static constexpr float BEEDER_DEATH_X_MODIFIER = -0.5f;
    static constexpr float BEEDER_VINE_OFFSET = 6;  // from the vine's centre to its body
    static constexpr float BEEDER_PULSE = 0.5f;     // hard: one lunge and rest
    static constexpr float BEEDER_TURN_DISTANCE = 1;
    static constexpr int BEEDER_VINE_MASK = 1 << 8;

    // [normal, hard]
    std::array<float, 2> SPEED_WALK{};

    float stateTimer = 0;
    bool flip = false;  // clings on the vine's right, facing right

    Beeder();
    void Start() override;
    void Update() override;
    void Die() override;
    // Withers the vine tile behind it and, through it, the rest of the vine.
    void DestroyVine();
};
