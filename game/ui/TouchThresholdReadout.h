#pragma once
// Developer mode only: shows the swipe threshold in screen pixels; each press raises its base
// by 5, from 50 back to 0. Its own step replaces the button step (no press timer, no faces), so
// every accepted press acts at once, whatever look the data gives it.
#include "engine/core/Ref.h"
#include "game/ui/Button.h"

namespace eng {
class TextMesh;
}

class TouchThresholdReadout : public Button {
public:
    eng::Ref<eng::TextMesh> display;

    void Start() override;
    void GetClicked() override;
    void DoFunction() override;
    void FrameStep() override;
};
