#pragma once
// A sliding HUD window: the pause menu and the short level-end cards. Reset puts it just off the
// right edge and lets it ease to the camera's centre; LeaveAndDeactivate sends it off to the left
// and switches it off once it has gone. The easing runs on unscaled time unless respectTimeScale,
// so a box still moves while the game's time stands still.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class PauseBox : public eng::Behaviour {
public:
    static constexpr float PAUSEBOX_SLIDE_DISTANCE = 256;  // one view width
    static constexpr float PAUSEBOX_EASE_RATE = 10;        // share of the way covered per second
    static constexpr float PAUSEBOX_OFF_MARGIN = 10;       // close enough to the exit point to vanish
    static constexpr float PAUSEBOX_Y_OFFSET = -8;

    eng::Vector3 dest;
    bool deactivateWhenOffScreen = false;
    float yOffset = PAUSEBOX_Y_OFFSET;
    bool respectTimeScale = false;

    void Update() override;

    // Jumps just right of the camera and heads for its centre.
    void Reset();
    // Heads off to the left; the object switches itself off on arrival.
    void LeaveAndDeactivate();
};
