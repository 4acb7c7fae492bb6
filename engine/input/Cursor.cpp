/*
 * Records the wanted pointer state in a function-local static and, on a change, sends both
 * settings to SDL together. Apply reads nothing but that record, so a setter called before there
 * is a window loses nothing: a later Apply sends whatever was recorded last.
 */
#include "engine/input/Cursor.h"

#include <SDL2/SDL.h>

#include "engine/platform/System.h"

namespace eng {
namespace {

struct State {
    bool visible = true;
    bool confined = false;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

// The game hides the pointer every frame; only changes reach SDL.
void Cursor::SetVisible(bool visible) {
    if (S().visible == visible) return;
    S().visible = visible;
    Apply();
}
bool Cursor::visible() { return S().visible; }

void Cursor::SetConfined(bool confined) {
    if (S().confined == confined) return;
    S().confined = confined;
    Apply();
}
bool Cursor::confined() { return S().confined; }

void Cursor::Apply() {
    SDL_Window* window = System::Window();
    if (!window) return;
    SDL_ShowCursor(S().visible ? SDL_ENABLE : SDL_DISABLE);
    SDL_SetWindowGrab(window, S().confined ? SDL_TRUE : SDL_FALSE);
}

void Cursor::Reset() { S() = State{}; }

}  // namespace eng
