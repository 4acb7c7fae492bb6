#pragma once
// The HUD's pause control in every level. A touch, or the pause input through DoClick, toggles
// the pause menu; the press animates only while play is already paused. Unclickable (half alpha,
// collider off) during the level-name show, camera tracking, the tutorial and the ball's exit.
#include "engine/core/Ref.h"
#include "game/ui/Button.h"

class GameMaster;

class PauseButton : public Button {
public:
    static constexpr float PAUSE_BUTTON_DIM_ALPHA = 0.5f;

    eng::Ref<GameMaster> gm;
    eng::Ref<eng::GameObject> pauseDimmer;
    bool clickable = true;

    void Awake() override;
    void Start() override;
    void GetClicked() override;
    void DoFunction() override;

    void SetClickable(bool value);
    bool IsClickable() const { return clickable; }
    // The pause input takes the same path as a touch.
    void DoClick();
};
