#pragma once
// Holds and applies a sprite's three-colour palette: its dark, middle and light tones drawn as
// black, gray and white. Set through the renderer's property block, so sprites that share art
// keep their own palettes and other values in the block stay. Off is a black of (0, 0, 0, 0),
// with gray and white kept, so the next palette comes back whole.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class RendererComponent;
}

class RecolorRenderer : public eng::Behaviour {
public:
    struct RecolorColor {
        eng::Color cBlack, cGray, cWhite;
        RecolorColor() = default;
        RecolorColor(eng::Color cB, eng::Color cG, eng::Color cW) : cBlack(cB), cGray(cG), cWhite(cW) {}
    };

    // The damage flash of enemies and damage stars: red and yellow, with black's alpha
    // alternating between full and half every RECOLOR_FLASH_SPAN frames.
    static constexpr eng::Color RECOLOR_FLASH_BLACK{0, 0, 0, 1};
    static constexpr eng::Color RECOLOR_FLASH_GRAY{1, 0, 0, 1};
    static constexpr eng::Color RECOLOR_FLASH_WHITE{1, 0.92156863f, 0.015686275f, 1};
    static constexpr float RECOLOR_FLASH_WEAK_ALPHA = 0.5f;
    static constexpr int RECOLOR_FLASH_SPAN = 8;
    static constexpr eng::Color RECOLOR_OFF{0, 0, 0, 0};

    eng::Color cBlack = RECOLOR_OFF, cGray, cWhite;
    eng::Ref<eng::RendererComponent> rend;  // the object's own, else the first among its children
    bool recolorOnStart = false;

    void Start() override;
    void SetRecolorGradient(const RecolorColor& RC);
    RecolorColor GetRecolorGradient() const;
    void DisableRecolorGradient();

    // The flash palette for a frame of the flash: full on frames 0..7 of every 16, half on 8..15.
    static RecolorColor DamageFlash(long frame);
    // The renderer that a recolouring component paints: its object's own, else one of its children's.
    static eng::RendererComponent* FindRenderer(const eng::Behaviour& owner);
    // Writes the three colours into the renderer's block, keeping whatever else the block holds.
    static void WritePalette(eng::RendererComponent* renderer, const RecolorColor& palette);

private:
    eng::RendererComponent* Renderer();
};
