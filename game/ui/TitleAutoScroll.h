#pragma once
// A piece of title scenery that keeps up with the drifting camera by jumping 512 units ahead
// each time the camera passes the next multiple of 512 beyond 128; between jumps it stands still,
// so it must span 1024 units to cover the view.
#include "engine/core/Behaviour.h"

class TitleAutoScroll : public eng::Behaviour {
public:
    static constexpr float STEP = 512;
    static constexpr float OFFSET = 128;
    static constexpr float HEIGHT = 224;

    void Update() override;
    // Where the piece stands for a camera at x.
    static float PieceX(float cameraX);
};
