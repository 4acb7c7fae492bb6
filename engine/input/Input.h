#pragma once
// Pointer, touches and keys as the game reads them. Positions are screen pixels, origin
// bottom-left, y up. A press or release is "down" or "up" during the frame at whose start it was
// delivered, and only then; "held" lasts from the press until its release.
// A touch also counts as mouse button 0 and moves the mouse, as on a touch screen.
#include <SDL2/SDL_keycode.h>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace eng {

struct InputEvent;

constexpr int INPUT_MOUSE_BUTTONS = 3;  // 0 left, 1 right, 2 middle

class Input {
public:
    static Vector2 mousePosition();
    // Movement of the mouse (or the first finger) this frame, in pixels, y up.
    static Vector2 mouseDelta();
    // Buttons outside 0..2 read as never pressed.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Fingers in the order they went down; a finger that lifted this frame is still listed, Ended.
    static int touchCount();
    // Out of range: logged once, and reads as a Canceled touch with finger id -1.
    static Touch GetTouch(int index);

    static bool GetKey(SDL_Keycode key);
    static bool GetKeyDown(SDL_Keycode key);
    static bool GetKeyUp(SDL_Keycode key);
    // Any key or mouse button held / pressed this frame (touches count as mouse button 0).
    static bool anyKey();
    static bool anyKeyDown();

private:
    friend class InputSystem;
    static void BeginFrame();
    // Pointer, touch and key events; positions already flipped to y up.
    static void Apply(const InputEvent& e, Vector2 position);
    // Focus lost: keys and buttons are released, fingers cancelled.
    static void ReleaseAll();
    static void Reset();
};

}  // namespace eng
