#pragma once
// Sizes a 9-slice window to the text it frames: padded width between xMin and xMax, height the
// text's plus a margin; at once or easing toward the new size.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class RendererComponent;
class SpriteRenderer;
}  // namespace eng

class MessageResizer : public eng::Behaviour {
public:
    static constexpr float RESIZE_RATE = 10;
    static constexpr int HEIGHT_MARGIN = 4;

    eng::Ref<eng::RendererComponent> textRend;
    eng::Ref<eng::SpriteRenderer> sp;  // own renderer when the scene names none
    int xPad = 32;
    int yPad = 0;
    int xMin = 128;
    int xMax = 252;
    eng::Vector2 destSize;
    bool instantResize = true;

    void Start() override;
    void Update() override;

    eng::Vector2 CalcSize();
};
