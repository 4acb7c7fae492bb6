#pragma once
// The trail behind the pointer or finger. It is drawn 1000 units below the level, where the
// pointer-effect camera "MouseEffectCam" picks it up and shows it over the view. While play is
// paused the trail holds its shape; once play resumes it fades within 0.1 s.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class TrailRenderer;
}  // namespace eng

class GameMaster;

class MouseEffect : public eng::Behaviour {
public:
    static constexpr float MOUSE_EFFECT_DEPTH = 1000;  // how far below the level the trail is drawn
    static constexpr float MOUSE_EFFECT_LIFETIME = 0.1f;
    static constexpr float MOUSE_EFFECT_FROZEN = 1e18f;  // a lifetime nothing outlives

    eng::Vector3 basePos;
    eng::Ref<eng::GameObject> mouseCam;
    eng::Ref<eng::TrailRenderer> trail;
    float timer = 0;
    float maxLength = 0;
    float ySize = 0;
    eng::Ref<GameMaster> gm;
    bool active = true;

    void Start() override;
    void Update() override;
};
