#pragma once
// A story-scene sprite that darkens as it nears the right edge of the view: white up to x 192,
// black from x 224, a grey ramp between.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class SpriteRenderer;
}

class FadeToBlackSprite : public eng::Behaviour {
public:
    static constexpr float FADE_START_X = 192;
    static constexpr float FADE_END_X = 224;

    eng::Ref<eng::SpriteRenderer> rend;

    void Awake() override;
    void Update() override;

    // The grey level at world x.
    static float Brightness(float x);
};
