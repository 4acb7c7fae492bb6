#pragma once
// One finger on the screen, as the game reads it for the current frame.
#include "engine/core/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vector2 position;       // screen pixels, origin bottom-left, y up
    Vector2 deltaPosition;  // movement since the last frame
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace eng
