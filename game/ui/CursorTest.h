#pragma once
// A developers' marker (only with --dev) that follows the pointer: a 1280 x 720 pointer range
// maps onto the 256 x 144 view around the camera.
#include "engine/core/Behaviour.h"

class CursorTest : public eng::Behaviour {
public:
    static constexpr float CURSOR_PIXELS_PER_UNIT = 5;

    void Update() override;
};
