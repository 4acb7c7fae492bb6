#pragma once
// Brightens the ball's sprite with the light of its surroundings: a render target is sampled
// every tenth frame and the brightness eases toward what it shows.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace eng {
class RendererComponent;
}

class BallShader : public eng::Behaviour {
public:
    static constexpr int BALL_SHADER_SAMPLE_FRAMES = 10;
    static constexpr float BALL_SHADER_EASE = 10;
    static constexpr float BALL_SHADER_THRESHOLD = 0.6f;  // luminance below this adds nothing
    static constexpr float BALL_SHADER_RANGE = 0.4f;

    std::string rt;  // the render texture sampled at its pixel (0, 0)
    float brightness = 0;
    float readBrightness = 0;
    eng::Color gotColor{0, 0, 0, 0};
    eng::Ref<eng::RendererComponent> rend;
    eng::MaterialPropertyBlock mpb;

    void Start() override;
    void Update() override;
    // The brightness that a sampled colour asks for.
    static float BrightnessOf(eng::Color c);
};
