#pragma once
// Drifts its object across the view, bouncing off the edges; the demo's moving sprites.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/render/Rect.h"

namespace eng {

class DemoMover : public Behaviour {
public:
    Vector2 velocity{20, 12};                   // world units a second
    float spin = 0;                             // degrees a second
    std::array<float, 4> area{8, 8, 240, 128};  // x, y, width, height it stays in

    void Update() override;
};

}  // namespace eng
