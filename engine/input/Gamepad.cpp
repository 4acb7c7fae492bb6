/*
 * Holds the connected pads and turns reported button and axis changes into the state the game
 * polls. Connect, SetButton, SetAxis and Disconnect find their pad by id in one shared State, and
 * the getters read the arrays those calls fill. BeginFrame has to run before a frame's changes are
 * applied, since it wipes the down and up marks of the frame before. A pad that goes away moves
 * from pads to removed, where pointers to it stay good until the next BeginFrame destroys it.
 */
#include "engine/input/Gamepad.h"

#include "engine/core/ListenerList.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace eng {
namespace {

struct State {
    std::vector<std::unique_ptr<Gamepad>> pads;     // connected, in connection order
    std::vector<std::unique_ptr<Gamepad>> removed;  // kept readable until the next frame
    // Read behind hasLastActive, so no id value has to be set aside to mean none.
    int lastActive = -1;
    bool hasLastActive = false;
    ListenerList<Gamepad&, bool> listeners;
};

State& S() {
    static State s;
    return s;
}

// Turns NaN and both infinities into 0 rather than into a limit. Callers pass ranges that contain
// 0, so the result stays in range.
float Clamp(float v, float lo, float hi) {
    if (!std::isfinite(v)) return 0;
    return std::min(std::max(v, lo), hi);
}

bool IsTrigger(int axis) { return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT; }

void MarkActive(int id) {
    S().lastActive = id;
    S().hasLastActive = true;
}

void Notify(Gamepad& pad, bool connected) { S().listeners.Notify(pad, connected); }

}  // namespace

Gamepad::Gamepad(ConnectTag, int id_, PadFamily family_, SDL_GameController* device_)
    : id(id_), family(family_), device(device_) {
    if (device) {
        const char* n = SDL_GameControllerName(device);
        name = n ? n : "Gamepad";
        char guid[33] = {};
        SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(device)), guid, sizeof guid);
        hardwareId = guid;
        motorCount = SDL_GameControllerHasRumble(device) ? 2 : 0;
    } else {
        name = "Scripted pad " + std::to_string(id);
        hardwareId = "scripted";
    }
}

Gamepad::~Gamepad() {
    if (device) SDL_GameControllerClose(device);
}

bool Gamepad::GetButton(int button) const { return button >= 0 && button < PAD_BUTTON_COUNT && buttons[button].held; }
bool Gamepad::GetButtonDown(int button) const {
    return button >= 0 && button < PAD_BUTTON_COUNT && buttons[button].down;
}
bool Gamepad::GetButtonUp(int button) const { return button >= 0 && button < PAD_BUTTON_COUNT && buttons[button].up; }
float Gamepad::GetAxis(int axis) const { return axis >= 0 && axis < PAD_AXIS_COUNT ? axes[axis] : 0.0f; }

void Gamepad::SetMotors(float low, float high, float seconds) {
    if (motorCount == 0 || !connected) return;
    motors.low = Clamp(low, 0, 1);
    motors.high = Clamp(high, 0, 1);
    motors.seconds = Clamp(seconds, 0, PAD_MOTOR_MAX_SECONDS);
    ++motors.commands;
    // A scripted pad stops here with the command already recorded, which is what LastMotors
    // reports.
    if (!device) return;
    // Maps 0..1 onto SDL's 16-bit range: 0.5 gives 32767.5, which rounds to 32768.
    auto strength = [](float v) { return static_cast<Uint16>(std::lround(v * 65535.0f)); };
    // A zero duration would keep the motors running until told otherwise.
    Uint32 ms = static_cast<Uint32>(std::max(1L, std::lround(motors.seconds * 1000.0f)));
    if (SDL_GameControllerRumble(device, strength(motors.low), strength(motors.high), ms) != 0)
        Log::Once(LogLevel::Warning, "rumble:" + hardwareId, "gamepad '" + name + "' cannot rumble: " + SDL_GetError());
}

std::vector<Gamepad*> Gamepad::All() {
    std::vector<Gamepad*> all;
    for (auto& p : S().pads) all.push_back(p.get());
    return all;
}

Gamepad* Gamepad::Find(int id) {
    for (auto& p : S().pads)
        if (p->id == id) return p.get();
    return nullptr;
}

Gamepad* Gamepad::LastActive() { return S().hasLastActive ? Find(S().lastActive) : nullptr; }

int Gamepad::AddConnectionListener(ConnectionListener listener) { return S().listeners.Add(std::move(listener)); }

void Gamepad::RemoveConnectionListener(int handle) { S().listeners.Remove(handle); }

// A stick pushed fully up reports -32768, which scales to -1 and is flipped to 1. Triggers skip
// the flip, and a negative reading of theirs becomes 0.
float Gamepad::ScaleSdlAxis(int axis, int raw) {
    if (IsTrigger(axis)) return Clamp(static_cast<float>(raw) / 32767.0f, 0, 1);
    // The two halves differ by one step; scaling each by its own end makes both ends exactly ±1.
    float v = raw >= 0 ? static_cast<float>(raw) / 32767.0f : static_cast<float>(raw) / 32768.0f;
    v = Clamp(v, -1, 1);
    bool vertical = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
    return vertical ? -v : v;
}

PadFamily Gamepad::FamilyFromSdlType(SDL_GameControllerType type) {
    switch (type) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE:
            return PadFamily::Xbox;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5:
            return PadFamily::DualShock;
        default:
            return PadFamily::Generic;
    }
}

bool Gamepad::Connect(int id, PadFamily family, SDL_GameController* device) {
    if (Find(id)) {
        // Ownership passed in with the call, so a refused device has to be closed here or it would
        // leak.
        if (device) SDL_GameControllerClose(device);
        return false;
    }
    S().pads.push_back(std::make_unique<Gamepad>(ConnectTag{}, id, family, device));
    Log::Debug("gamepad connected: " + std::to_string(id) + " '" + S().pads.back()->name + "'");
    Notify(*S().pads.back(), true);
    return true;
}

void Gamepad::Disconnect(int id) {
    auto& pads = S().pads;
    auto it = std::find_if(pads.begin(), pads.end(), [&](const auto& p) { return p->id == id; });
    if (it == pads.end()) return;
    Gamepad& pad = **it;
    // Has to come before connected turns false, because SetMotors ignores a disconnected pad and
    // the motors would run on until their time is up.
    pad.StopMotors();
    pad.connected = false;
    // No up mark is set: a button held at removal simply reads as idle.
    for (ButtonState& b : pad.buttons) b = {};
    std::fill(std::begin(pad.axes), std::end(pad.axes), 0.0f);
    Log::Debug("gamepad disconnected: " + std::to_string(id) + " '" + pad.name + "'");
    // Without this, a new pad connecting under the same id would count as last active before
    // anyone touched it.
    if (S().hasLastActive && S().lastActive == id) S().hasLastActive = false;
    // Moved out first, so a listener that looks the pad up no longer finds it connected.
    std::unique_ptr<Gamepad> owned = std::move(*it);
    pads.erase(it);
    S().removed.push_back(std::move(owned));
    Notify(*S().removed.back(), false);
}

void Gamepad::SetButton(int id, int button, bool down) {
    Gamepad* pad = Find(id);
    if (!pad || button < 0 || button >= PAD_BUTTON_COUNT) return;
    ButtonState& b = pad->buttons[button];
    // A repeated report changes nothing, so down is marked once per press. Press and release
    // within one frame leave held false with both down and up true.
    if (b.held == down) return;
    b.held = down;
    (down ? b.down : b.up) = true;
    if (down) MarkActive(id);
}

void Gamepad::SetAxis(int id, int axis, float value) {
    Gamepad* pad = Find(id);
    if (!pad || axis < 0 || axis >= PAD_AXIS_COUNT) return;
    value = IsTrigger(axis) ? Clamp(value, 0, 1) : Clamp(value, -1, 1);
    pad->axes[axis] = value;
    if (std::fabs(value) >= PAD_ACTIVITY_THRESHOLD) MarkActive(id);
}

// Ends the life of pads removed earlier, so pointers to them must not be kept past this call. Held
// buttons and axis values carry over.
void Gamepad::BeginFrame() {
    S().removed.clear();
    for (auto& p : S().pads)
        for (ButtonState& b : p->buttons) b.down = b.up = false;
}

void Gamepad::Reset() {
    State& s = S();
    s.pads.clear();
    s.removed.clear();
    s.listeners.Clear();
    s.hasLastActive = false;
}

}  // namespace eng
