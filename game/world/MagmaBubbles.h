#pragma once
// The band of magma bubbles on a lava surface: kept on the 256-unit step nearest the camera, just
// above the level's "Water" object.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

class MagmaBubbles : public eng::Behaviour {
public:
    static constexpr float MAGMABUBBLES_STEP = 256;
    static constexpr float MAGMABUBBLES_ABOVE_WATER = 68;
    static constexpr float MAGMABUBBLES_Z = -9.5f;

    eng::Ref<eng::GameObject> water;

    void Start() override;
    void Update() override;
    // The band's x for a camera x.
    static float BandX(float cameraX);
};
