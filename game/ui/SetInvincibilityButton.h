#pragma once
// Developer mode only: switches the ball's invincibility and shows "ON" or "OFF".
#include "engine/core/Ref.h"
#include "game/ui/Button.h"

namespace eng {
class TextMesh;
}

class SetInvincibilityButton : public Button {
public:
    eng::Ref<eng::TextMesh> display;

    void Start() override;
    void DoFunction() override;
    void UpdateDisplay();
};
