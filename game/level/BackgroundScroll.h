#pragma once
// The level's parallax background: each layer follows the camera at its own fraction of the
// camera's motion, drifts at its own speed, wraps so a 256-wide strip (or a 512-wide span for a
// lone object) always covers the view, optionally hovers, and eases down into place over the
// first seconds of play. All lists are indexed by layer, back to front.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

class BackgroundScroll : public eng::Behaviour {
public:
    static constexpr float BG_SCREEN_HALF_WIDTH = 128;
    static constexpr float BG_STRIP_WRAP = 256;  // a tiling strip repeats every 256 units
    static constexpr float BG_FREE_WRAP = 512;   // a lone object comes round every 512 units
    static constexpr float BG_FREE_OFFSET = 128;
    static constexpr float BG_Y_WRAP = 144;       // vertical art repeats every 144 units
    static constexpr float BG_EASE_RATE = 0.25f;  // the intro ease lasts 1 / 0.25 = 4 s
    static constexpr float BG_HOVER_RATE = 2;

    // Level data.
    std::vector<eng::Ref<eng::GameObject>> bgObjects;
    std::vector<float> scrollSpeed;
    std::vector<float> xScroll, yScroll;
    std::vector<bool> freeObject;
    std::vector<bool> hover;
    std::vector<float> hoverSpeed;
    std::vector<float> yRatio;

    // Made at set-up.
    std::vector<float> hoverTime;
    std::vector<float> bgWrapX, bgWrapOffset, bgOffsetX, bgOffsetY, yStartPos;
    std::vector<eng::Ref<eng::Animator>> bgObjectsAnim;

    float camOffsetX = 0, bgPosX = 0;
    float yPos = 1, yPosTimer = 0;
    float globalXOffset = 0, globalYOffset = 0;
    float xScrollModifier = 1, yScrollModifier = 1;
    bool paused = false;
    eng::Ref<eng::GameObject> gmObj;

    void Start() override;
    void Update() override;

    // Places every layer for the camera's current position (callers that move the camera
    // mid-frame re-place the layers at once).
    void UpdatePosition();
    void CheckPauseStatus();

    // Folds a layer's x into [-wrapOffset, wrapX - wrapOffset), whichever way it ran off.
    static float WrapX(float x, float wrapX, float wrapOffset);
    // Folds a vertical drift into (-144, 144).
    static float WrapY(float y);

private:
    int LayerCount() const { return static_cast<int>(bgObjects.size()); }
    bool started = false;
};
