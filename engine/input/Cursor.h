#pragma once
// The system pointer: shown or hidden, and confined to the window or free. In a window the state
// goes to SDL at once; headless runs only record it, and it is applied when a window attaches.
namespace eng {

class Cursor {
public:
    static void SetVisible(bool visible);
    static bool visible();
    static void SetConfined(bool confined);
    static bool confined();

private:
    friend class InputSystem;
    // Pushes the recorded state to the current window, if any.
    static void Apply();
    static void Reset();
};

}  // namespace eng
