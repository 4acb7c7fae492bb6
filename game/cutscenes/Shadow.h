#pragma once
// A drop shadow: each frame, after everything else has moved and animated, it shows its parent's
// sprite in translucent black at the parent's position plus offset. It fades as the parent is
// darkened and hides with the parent's renderer.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class SpriteRenderer;
}  // namespace eng

class Shadow : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> papa;
    eng::Ref<eng::SpriteRenderer> papaRend;
    eng::Ref<eng::SpriteRenderer> rend;
    eng::Vector3 offset;
    float intensity = 0.3f;

    void Start() override;
    void LateUpdate() override;
};
