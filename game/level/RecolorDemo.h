#pragma once
// A developers' showcase of the water-line recolouring: the damage-flash palette cut across the
// middle of the screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/RecolorBelowY.h"

namespace eng {
class SpriteRenderer;
}

class RecolorDemo : public eng::Behaviour {
public:
    eng::Ref<eng::SpriteRenderer> rend;
    eng::Ref<RecolorBelowY> rRend;
    bool flashYellow = false;
    int damageFlashTimer = 0;

    void Start() override;
    void Update() override;
    void SetRecolorGradient(const RecolorBelowY::RecolorColor& recolorColor);
    void DisableRecolorGradient();
    static float WorldToScreenY(float y) { return RecolorBelowY::WorldToScreenY(y); }
};
