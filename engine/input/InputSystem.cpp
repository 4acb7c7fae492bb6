/*
 * Feeds key, pointer, touch, gamepad and window events into the state the game reads. SDL events
 * go from BeginFrame through DeliverSdlEvent and Translate, ready-made InputEvents enter through
 * Deliver, and both end in DeliverWith, so they act on Input, Gamepad and System in the same way.
 * One shared State holds the finger ids, the listeners and the window and controller set-up.
 * BeginFrame has to run before a frame's events are delivered, since it first moves ActionMap,
 * Input and Gamepad on to the new frame.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/ListenerList.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/ActionMap.h"
#include "engine/input/Cursor.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/platform/System.h"

namespace eng {
namespace {

struct State {
    // True only after SDL_InitSubSystem succeeded, so Shutdown quits only what was started here.
    bool controllerSubsystem = false;
    // The window last passed to AttachWindow; BeginFrame compares it with System's window to
    // notice a change.
    SDL_Window* attached = nullptr;
    // SDL's 64-bit finger ids, given the smallest free small id while down.
    std::vector<std::pair<SDL_FingerID, int>> fingers;
    // These hear SDL events only; an event passed to Deliver does not reach them.
    ListenerList<const SDL_Event&> listeners;
};

// Built on the first call, so it does not depend on the order in which static objects are set up.
State& S() {
    static State s;
    return s;
}

// On a screen 1080 pixels high, y 100 from the top becomes 980 from the bottom.
Vector2 FlipToYUp(float x, float y) { return {x, static_cast<float>(System::ScreenHeight()) - y}; }

// Guards the pad events that need a connected pad. The log key contains the pad id, so a second
// unknown pad gets a warning of its own.
bool PadKnown(const InputEvent& e) {
    if (Gamepad::Find(e.padId)) return true;
    Log::Once(LogLevel::Warning, "pad-unknown:" + std::to_string(e.padId),
              "input: pad " + std::to_string(e.padId) + " is not connected; its events are ignored");
    return false;
}

// With fingers 0 and 1 down, lifting 0 frees that number and the next finger gets 0 again. Only a
// press sets `take`; a move or lift of a finger not listed gives -1, and Translate drops it.
int FingerFor(SDL_FingerID sdlId, bool take) {
    auto& fingers = S().fingers;
    for (auto& f : fingers)
        if (f.first == sdlId) return f.second;
    if (!take) return -1;
    int id = 0;
    while (std::any_of(fingers.begin(), fingers.end(), [&](const auto& f) { return f.second == id; })) ++id;
    fingers.emplace_back(sdlId, id);
    return id;
}

void ReleaseFinger(SDL_FingerID sdlId) {
    auto& fingers = S().fingers;
    fingers.erase(std::remove_if(fingers.begin(), fingers.end(), [&](const auto& f) { return f.first == sdlId; }),
                  fingers.end());
}

// Window coordinates to drawable pixels (they differ on high-density displays).
Vector2 WindowToPixels(int x, int y) {
    SDL_Window* window = System::Window();
    if (!window) return {static_cast<float>(x), static_cast<float>(y)};
    int w = 0, h = 0, pw = 0, ph = 0;
    // A window 800 units wide with 1600 pixels gives sx = 2, so x 100 becomes 200. A zero size
    // falls back to a scale of 1 to avoid dividing by zero.
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    float sx = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
    float sy = h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

// SDL numbers mouse buttons 1 left, 2 middle, 3 right; the game 0 left, 1 right, 2 middle.
int GameMouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        // Further buttons, such as side buttons, have no number in the game, and Translate drops
        // them.
        default:
            return -1;
    }
}

// False for events that are not device input.
bool Translate(const SDL_Event& e, InputEvent& ev) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // While a key is held, SDL may send more KEYDOWN events marked as repeats; only the
            // first one is a press.
            if (e.key.repeat) return false;
            ev.kind = e.type == SDL_KEYDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp;
            ev.keycode = e.key.keysym.sym;
            return true;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;  // touches arrive as touches
            ev.kind = InputEventKind::PointerMove;
            Vector2 p = WindowToPixels(e.motion.x, e.motion.y);
            ev.x = p.x;
            ev.y = p.y;
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also make mouse clicks out of touches; letting them in would count one tap
            // twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            ev.button = GameMouseButton(e.button.button);
            if (ev.button < 0) return false;
            ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::PointerDown : InputEventKind::PointerUp;
            Vector2 p = WindowToPixels(e.button.x, e.button.y);
            ev.x = p.x;
            ev.y = p.y;
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            ev.kind = e.type == SDL_FINGERDOWN ? InputEventKind::TouchDown
                      : e.type == SDL_FINGERUP ? InputEventKind::TouchUp
                                               : InputEventKind::TouchMove;
            ev.finger = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (ev.finger < 0) return false;
            // Freed only after ev.finger has been set, so the lift still carries the finger's
            // number.
            if (e.type == SDL_FINGERUP) ReleaseFinger(e.tfinger.fingerId);
            // SDL gives finger positions as fractions of the window: 0.25 on a screen 1920 pixels
            // wide is 480. y still runs down here; DeliverWith flips it.
            ev.x = e.tfinger.x * static_cast<float>(System::ScreenWidth());
            ev.y = e.tfinger.y * static_cast<float>(System::ScreenHeight());
            return true;
        }
        // Only removal is translated here. For an added pad SDL sends a device index rather than
        // an instance id, so DeliverSdlEvent hands that event to OpenPad.
        case SDL_CONTROLLERDEVICEREMOVED:
            ev.kind = InputEventKind::PadRemove;
            ev.padId = e.cdevice.which;
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            ev.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEventKind::PadButtonDown : InputEventKind::PadButtonUp;
            ev.padId = e.cbutton.which;
            ev.button = e.cbutton.button;
            return true;
        case SDL_CONTROLLERAXISMOTION:
            ev.kind = InputEventKind::PadAxis;
            ev.padId = e.caxis.which;
            ev.axis = e.caxis.axis;
            ev.value = Gamepad::ScaleSdlAxis(e.caxis.axis, e.caxis.value);
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                ev.kind = InputEventKind::FocusLost;
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                ev.kind = InputEventKind::FocusGained;
                return true;
            }
            // Other window events, such as resizing, change nothing here but still go to the
            // listeners.
            return false;
        case SDL_QUIT:
            ev.kind = InputEventKind::Quit;
            return true;
        default:
            return false;
    }
}

}  // namespace

// `device` is set only when OpenPad reports a real controller; pads added through Deliver have
// none and pass null.
void InputSystem::DeliverWith(const InputEvent& e, SDL_GameController* device) {
    switch (e.kind) {
        case InputEventKind::KeyDown:
        case InputEventKind::KeyUp:
            Input::Apply(e, {});
            break;
        case InputEventKind::PointerDown:
        case InputEventKind::PointerMove:
        case InputEventKind::PointerUp:
        case InputEventKind::TouchDown:
        case InputEventKind::TouchMove:
        case InputEventKind::TouchUp:
            Input::Apply(e, FlipToYUp(e.x, e.y));
            break;
        case InputEventKind::PadAdd:
            if (!Gamepad::Connect(e.padId, e.family, device))
                Log::Warning("input: pad " + std::to_string(e.padId) + " is already connected");
            break;
        case InputEventKind::PadRemove:
            if (PadKnown(e)) Gamepad::Disconnect(e.padId);
            break;
        case InputEventKind::PadButtonDown:
        case InputEventKind::PadButtonUp:
            if (PadKnown(e)) Gamepad::SetButton(e.padId, e.button, e.kind == InputEventKind::PadButtonDown);
            break;
        case InputEventKind::PadAxis:
            if (PadKnown(e)) Gamepad::SetAxis(e.padId, e.axis, e.value);
            break;
        case InputEventKind::FocusLost:
            // Releases that happen while unfocused never arrive; nothing may stay held.
            Input::ReleaseAll();
            System::SetFocus(false);
            break;
        case InputEventKind::FocusGained:
            System::SetFocus(true);
            break;
        case InputEventKind::Quit:
            System::Quit();
            break;
    }
}

// The device index can change as pads come and go, so the pad is registered under its instance id,
// which SDL's later events for it carry.
void InputSystem::OpenPad(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning(std::string("input: cannot open gamepad: ") + SDL_GetError());
        return;
    }
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (Gamepad::Find(id)) {  // SDL announces pads present at start-up more than once
        // SDL counts how often a controller is opened, so this gives back only the extra open and
        // the pad's first handle stays valid.
        SDL_GameControllerClose(c);
        return;
    }
    InputEvent ev;
    ev.kind = InputEventKind::PadAdd;
    ev.padId = id;
    ev.family = Gamepad::FamilyFromSdlType(SDL_GameControllerGetType(c));
    DeliverWith(ev, c);
}

void InputSystem::BeginFrame() {
    ActionMap::BeginFrame();
    Input::BeginFrame();
    Gamepad::BeginFrame();
    // A window may have been handed to System directly; it still needs the pads and the pointer.
    if (System::Window() != S().attached) AttachWindow(System::Window());
    // Without a window nothing is polled from SDL; input can then still come in through Deliver.
    if (!System::Window()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) DeliverSdlEvent(e);
}

void InputSystem::Deliver(const InputEvent& e) { DeliverWith(e, nullptr); }

void InputSystem::DeliverSdlEvent(const SDL_Event& e) {
    InputEvent ev;
    if (e.type == SDL_CONTROLLERDEVICEADDED)
        OpenPad(e.cdevice.which);
    else if (Translate(e, ev))
        DeliverWith(ev, nullptr);
    // Listeners run after the state has changed, and also for events that Translate turned down.
    S().listeners.Notify(e);
}

// Keep the handle for RemoveSdlEventListener. Reset drops all listeners without it.
int InputSystem::AddSdlEventListener(std::function<void(const SDL_Event&)> listener) {
    return S().listeners.Add(std::move(listener));
}

void InputSystem::RemoveSdlEventListener(int handle) { S().listeners.Remove(handle); }

// Updates System and `attached` together, so the check in BeginFrame does not attach the same
// window again. A null window is recorded too but does not start the controller subsystem.
void InputSystem::AttachWindow(SDL_Window* window) {
    System::SetWindow(window);
    S().attached = window;
    // Started once, with the first window; after a failure the flag stays false and the next
    // attach tries again. On start SDL queues an added event for pads already plugged in, and
    // polling then brings them to OpenPad.
    if (window && !S().controllerSubsystem) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
            S().controllerSubsystem = true;
        else
            Log::Warning(std::string("input: no gamepads: ") + SDL_GetError());
    }
    Cursor::Apply();
}

// Gamepad::Reset comes first because SDL controller handles are no longer valid once the subsystem
// has quit. Both window records end up null, so a later BeginFrame attaches nothing until a new
// window is set. Finger ids and listeners are left for Reset.
void InputSystem::Shutdown() {
    Gamepad::Reset();
    if (S().controllerSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    S().controllerSubsystem = false;
    S().attached = nullptr;
    System::SetWindow(nullptr);
}

// Clears input state but keeps the window and the controller subsystem. A finger still down loses
// its id, so its moves and its lift are ignored until it is pressed again.
void InputSystem::Reset() {
    Input::Reset();
    Gamepad::Reset();
    Cursor::Reset();
    S().fingers.clear();
    S().listeners.Clear();
    ActionMap::BeginFrame();
}

}  // namespace eng
