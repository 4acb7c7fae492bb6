/*
 * Folds the frame's events into one shared State that the getters read. BeginFrame runs first and
 * drops the last frame's deltas and down and up marks; Apply then adds events one by one. Mouse
 * and fingers both feed button 0: ChangeButton compares what the game sees before and after a
 * change and marks down or up when that differs. The first live finger also steers the mouse
 * position. A touch that ended or was canceled stays listed until the next BeginFrame removes it.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"

namespace eng {
namespace {

struct ButtonState {
    bool held = false, down = false, up = false;
};

struct TouchRecord {
    Touch touch;
    bool endPending = false;  // lifted in the frame it began: ends next frame, so Began is seen
};

struct State {
    Vector2 mouse;
    Vector2 delta;
    bool pointerHeld[INPUT_MOUSE_BUTTONS] = {};  // the mouse itself
    ButtonState button[INPUT_MOUSE_BUTTONS];     // what the game sees: the mouse, plus touch as 0
    std::vector<TouchRecord> touches;
    std::vector<SDL_Keycode> keysHeld, keysDown, keysUp;
};

State& S() {
    static State s;
    return s;
}

bool Live(const TouchRecord& t) { return t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled; }

bool AnyLiveTouch() { return std::any_of(S().touches.begin(), S().touches.end(), Live); }

TouchRecord* FirstLiveTouch() {
    auto it = std::find_if(S().touches.begin(), S().touches.end(), Live);
    return it == S().touches.end() ? nullptr : &*it;
}

// Skips ended touches, so an id can come back in the same frame as a new record beside the old
// one.
TouchRecord* LiveTouch(int finger) {
    for (TouchRecord& t : S().touches)
        if (t.touch.fingerId == finger && Live(t)) return &t;
    return nullptr;
}

bool SeenHeld(int b) { return S().pointerHeld[b] || (b == 0 && AnyLiveTouch()); }

// Runs a change to the pointer or the fingers and turns the change of what the game sees as
// button b into this frame's down or up.
template <typename Change>
void ChangeButton(int b, Change change) {
    bool before = SeenHeld(b);
    change();
    bool after = SeenHeld(b);
    ButtonState& st = S().button[b];
    st.held = after;
    // Marks add up over the frame: a click and release leave both down and up set with held false.
    // A finger landing while the mouse holds button 0 changes nothing, as before and after are
    // both true.
    if (!before && after) st.down = true;
    if (before && !after) st.up = true;
}

void MoveMouse(Vector2 to) {
    // Steps within a frame add up: from (10,10) to (14,10) to (15,12) gives a delta of (5,2).
    S().delta += to - S().mouse;
    S().mouse = to;
}

bool Contains(const std::vector<SDL_Keycode>& keys, SDL_Keycode k) {
    return std::find(keys.begin(), keys.end(), k) != keys.end();
}

int PointerButton(const InputEvent& e) { return e.button < 0 ? 0 : e.button; }

void TouchMove(const InputEvent& e, Vector2 pos) {
    TouchRecord* t = LiveTouch(e.finger);
    if (!t) {
        Log::Once(LogLevel::Warning, "touch-move-unknown",
                  "input: finger " + std::to_string(e.finger) + " moved without being down; ignored");
        return;
    }
    t->touch.deltaPosition += pos - t->touch.position;
    t->touch.position = pos;
    // A touch that began this frame stays Began even if it moves, so the game does not miss its
    // start.
    if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
    if (t == FirstLiveTouch()) MoveMouse(pos);
}

void TouchDown(const InputEvent& e, Vector2 pos) {
    if (TouchRecord* t = LiveTouch(e.finger); t && t->endPending) {
        t->endPending = false;  // lifted and put down again within the frame
        TouchMove(e, pos);
        return;
    }
    if (LiveTouch(e.finger)) {
        Log::Once(LogLevel::Warning, "touch-down-twice",
                  "input: finger " + std::to_string(e.finger) + " went down while already down; taken as a move");
        TouchMove(e, pos);
        return;
    }
    ChangeButton(0, [&] {
        // Tested before the record is added, since afterwards this finger would itself count as
        // live. Further fingers leave the mouse where it is.
        if (!AnyLiveTouch()) MoveMouse(pos);
        TouchRecord rec;
        rec.touch = {e.finger, pos, Vector2{}, TouchPhase::Began};
        S().touches.push_back(rec);
    });
}

void TouchUp(const InputEvent& e, Vector2 pos) {
    TouchRecord* t = LiveTouch(e.finger);
    if (!t || t->endPending) {
        Log::Once(LogLevel::Warning, "touch-up-unknown",
                  "input: finger " + std::to_string(e.finger) + " lifted without being down; ignored");
        return;
    }
    t->touch.deltaPosition += pos - t->touch.position;
    t->touch.position = pos;
    // Has to run while this touch is still live, or another finger could be taken for the first
    // one.
    if (t == FirstLiveTouch()) MoveMouse(pos);
    // The touch stays live for now, so button 0 reads as held this frame and BeginFrame marks its
    // up in the next.
    if (t->touch.phase == TouchPhase::Began) {
        t->endPending = true;
        return;
    }
    ChangeButton(0, [&] { t->touch.phase = TouchPhase::Ended; });
}

}  // namespace

Vector2 Input::mousePosition() { return S().mouse; }
Vector2 Input::mouseDelta() { return S().delta; }

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < INPUT_MOUSE_BUTTONS && S().button[button].held;
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < INPUT_MOUSE_BUTTONS && S().button[button].down;
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < INPUT_MOUSE_BUTTONS && S().button[button].up;
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Log::Once(LogLevel::Warning, "touch-index",
                  "input: GetTouch(" + std::to_string(index) + ") with " + std::to_string(touchCount()) + " touches");
        return Touch{};
    }
    return S().touches[static_cast<std::size_t>(index)].touch;
}

bool Input::GetKey(SDL_Keycode key) { return Contains(S().keysHeld, key); }
bool Input::GetKeyDown(SDL_Keycode key) { return Contains(S().keysDown, key); }
bool Input::GetKeyUp(SDL_Keycode key) { return Contains(S().keysUp, key); }

bool Input::anyKey() {
    if (!S().keysHeld.empty()) return true;
    for (const ButtonState& b : S().button)
        if (b.held) return true;
    return false;
}

bool Input::anyKeyDown() {
    if (!S().keysDown.empty()) return true;
    for (const ButtonState& b : S().button)
        if (b.down) return true;
    return false;
}

void Input::BeginFrame() {
    State& s = S();
    s.delta = Vector2{};
    s.keysDown.clear();
    s.keysUp.clear();
    // Cleared before ChangeButton runs, so the up mark of a delayed touch end survives into this
    // frame.
    for (ButtonState& b : s.button) b.down = b.up = false;
    ChangeButton(0, [&] {
        // Erases touches that were over last frame before any phase changes, so one turning Ended
        // below stays readable for this frame.
        s.touches.erase(
            std::remove_if(s.touches.begin(), s.touches.end(), [](const TouchRecord& t) { return !Live(t); }),
            s.touches.end());
        for (TouchRecord& t : s.touches) {
            t.touch.deltaPosition = Vector2{};
            t.touch.phase = t.endPending ? TouchPhase::Ended : TouchPhase::Stationary;
            t.endPending = false;
        }
    });
}

void Input::Apply(const InputEvent& e, Vector2 pos) {
    State& s = S();
    switch (e.kind) {
        case InputEventKind::KeyDown:
            // Ignores repeats of a held key, so keysDown marks the first press alone.
            if (!Contains(s.keysHeld, e.keycode)) {
                s.keysHeld.push_back(e.keycode);
                s.keysDown.push_back(e.keycode);
            }
            break;
        case InputEventKind::KeyUp:
            if (Contains(s.keysHeld, e.keycode)) {
                s.keysHeld.erase(std::find(s.keysHeld.begin(), s.keysHeld.end(), e.keycode));
                s.keysUp.push_back(e.keycode);
            }
            break;
        case InputEventKind::PointerDown:
        case InputEventKind::PointerUp: {
            MoveMouse(pos);
            int b = PointerButton(e);
            // A button beyond the range still moves the mouse but presses nothing.
            if (b >= INPUT_MOUSE_BUTTONS) break;
            ChangeButton(b, [&] { s.pointerHeld[b] = e.kind == InputEventKind::PointerDown; });
            break;
        }
        case InputEventKind::PointerMove:
            MoveMouse(pos);
            break;
        case InputEventKind::TouchDown:
            TouchDown(e, pos);
            break;
        case InputEventKind::TouchMove:
            TouchMove(e, pos);
            break;
        case InputEventKind::TouchUp:
            TouchUp(e, pos);
            break;
        default:
            break;
    }
}

void Input::ReleaseAll() {
    State& s = S();
    // keysDown is left alone, so a key pressed earlier in this frame reads as both down and up, no
    // longer held.
    for (SDL_Keycode k : s.keysHeld) s.keysUp.push_back(k);
    s.keysHeld.clear();
    for (int b = 0; b < INPUT_MOUSE_BUTTONS; ++b)
        ChangeButton(b, [&] {
            s.pointerHeld[b] = false;
            // Fingers count toward button 0 alone, so they are canceled in its pass, inside
            // ChangeButton, which then marks the up.
            if (b != 0) return;
            for (TouchRecord& t : s.touches) {
                if (!Live(t)) continue;
                t.touch.phase = TouchPhase::Canceled;
                t.endPending = false;
            }
        });
}

// Drops all state without marking any up, unlike ReleaseAll.
void Input::Reset() { S() = State{}; }

}  // namespace eng
