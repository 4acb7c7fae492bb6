#pragma once
// A palette applied only below the water line: the line follows the level's water every frame,
// paused or not.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/level/RecolorRenderer.h"

class GameMaster;

namespace eng {
class RendererComponent;
}

class RecolorBelowY : public eng::Behaviour {
public:
    // Same shape as the recolourer's, so palettes pass between the two.
    using RecolorColor = RecolorRenderer::RecolorColor;
    static constexpr float RECOLOR_VIEW_HEIGHT = 144;  // world units the view spans, from y 0

    eng::Color cBlack = RecolorRenderer::RECOLOR_OFF, cGray, cWhite;
    eng::Ref<eng::RendererComponent> rend;
    bool recolorOnStart = false;
    eng::Ref<GameMaster> gm;
    float yCutoff = 0;  // level data; the line comes from the water instead

    void Start() override;
    void Update() override;
    void SetRecolorGradient(const RecolorColor& RC);
    RecolorColor GetRecolorGradient() const;
    void DisableRecolorGradient();
    // The cut-off as a screen row counted from the top, in pixels.
    void SetRecolorHeight(float y);
    // The screen row of a world height, inside the main camera's letterboxed viewport: world y 144
    // is its top row, y 0 its bottom edge.
    static float WorldToScreenY(float y);

private:
    eng::RendererComponent* Renderer();
};
