#pragma once
// One of the spiked walker's spikes: flies straight at its own speed in the direction it was
// fired, drawn pointing that way, in front of the walker when it flies ahead of it.
#include <array>
#include <string>
#include <vector>

#include "game/enemies/Projectile.h"

class ProjectileSpikeBug : public Projectile {
public:
    static constexpr int SPIKE_LEFT = 0, SPIKE_UP_LEFT = 1, SPIKE_UP = 2, SPIKE_UP_RIGHT = 3, SPIKE_RIGHT = 4;
    static constexpr int SPIKE_FRONT_ORDER = 14;
    static constexpr int SPIKE_BACK_ORDER = 7;
    static constexpr float SPIKE_HEAD_START = 0.05f;  // seconds of flight it starts with

    std::array<float, 2> SPEED{};
    // Left, up-left, up, up-right, right.
    std::vector<std::string> sprites;

    ProjectileSpikeBug();
    void Start() override;
    void Reset() override;

    // Which of the five looks a flight shows.
    static int LookFor(eng::Vector3 velocity);
};
