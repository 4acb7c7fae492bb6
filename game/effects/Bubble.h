#pragma once
// An air bubble: sinks a moment, then rises wobbling until it reaches the water line.
#include <string>
#include <vector>

#include "game/effects/Particle.h"

class Bubble : public Particle {
public:
    static constexpr float BUBBLE_LIFE = 10;
    static constexpr float BUBBLE_RISE = -200;
    static constexpr float BUBBLE_SINK = -0.5f;
    static constexpr float BUBBLE_SURFACE_GAP = 2;

    std::vector<std::string> sprites;  // one is picked at creation

    void Awake() override;
    void Reset() override;
    void Update() override;
};
