/*
 * Turns device readings into the static buffer: CheckInput samples the devices, Next steps each
 * entry, and UpdateInputs then settles which kind of device was used last. Start seeds the buffer
 * and Update refreshes it; most queries read what the last refresh left, while a few ask Input or
 * ActionMap directly. Awake loads the action map, without which no pad family is reported. Buffer
 * and flags pass from one object to the next, and instance picks the single object that may step
 * them.
 */
#include "game/level/QInput.h"

#include <SDL2/SDL_keycode.h>

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/ActionMap.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"

using eng::ActionMap;
using eng::Input;
using eng::Vector2;

GLANCE_COMPONENT(QInput, eng::Behaviour) {
    r.Method("UpdateInputs", &QInput::UpdateInputs).Method("SetGamepadType", &QInput::SetGamepadType);
}

namespace {

constexpr int MOUSE_BUTTONS = 3;

bool ValidIndex(int i) { return i >= 0 && i < QInput::INPUT_COUNT; }

}  // namespace

// ---------------------------------------------------------------- the object

QInput* QInput::current() {
    // The cached object wins. Otherwise the search goes from an object named QInput, to any QInput
    // in the scene, to a newly made one. Without a world nothing is searched or made, so callers
    // must expect null.
    if (instance) return instance.Get();
    if (!eng::World::Exists()) return nullptr;
    eng::GameObject* go = eng::GameObject::Find("QInput");
    QInput* found = go ? go->GetComponent<QInput>() : nullptr;
    if (!found) found = eng::GameObject::FindObjectOfType<QInput>();
    if (!found) found = eng::GameObject::Create("QInput")->AddComponent<QInput>();
    instance = found;
    return found;
}

void QInput::Awake() {
    playerMapped = ActionMap::EnsureLoaded();
    // Only an empty slot is taken, so a second object does not push out the one already
    // refreshing.
    if (!instance) instance = this;
    // The callback holds a Ref and tests it instead of using a bare this, because the listener is
    // registered outside the object and could be called when the object is gone.
    eng::Ref<QInput> self(this);
    connectionListener = eng::Gamepad::AddConnectionListener([self](eng::Gamepad& pad, bool connected) {
        if (self) self->OnConnection(pad, connected);
    });
}

void QInput::Start() {
    // UpdateInputs compares later readings with this one, so a stick resting at (0.1, 0) does not
    // wake the pad until its reading changes.
    initialJoystickRead = JoyDirRaw();
    // The buffer outlives the scene that filled it: a press the last scene saw is not a new press
    // here. What is held now reads as held.
    for (int i = 0; i < INPUT_COUNT; ++i)
        inputBuffer[i] = CheckInput(static_cast<Inputs>(i)) ? InputState::Held : InputState::None;
    // Once a pad has woken it stays awake for the run; a fresh object only takes the rest point.
}

void QInput::Update() {
    // An object that finds the refresher gone or disabled takes over in its own Update. With A and
    // B in a scene, B returns on the next line while A is active, and steps the buffer once A is
    // disabled.
    if (!instance || !instance->isActiveAndEnabled()) instance = this;
    if (instance.Get() != this) return;
    UpdateInputs();
}

void QInput::OnDestroy() {
    eng::Gamepad::RemoveConnectionListener(connectionListener);
    // Zero marks the listener as removed, so the destructor does not remove it a second time.
    connectionListener = 0;
}

// A world torn down skips OnDestroy; the listener must not outlive the object either way.
QInput::~QInput() {
    if (connectionListener) eng::Gamepad::RemoveConnectionListener(connectionListener);
}

void QInput::OnConnection(eng::Gamepad&, bool connected) {
    // A pad that connects changes nothing here; the family is looked up when an input is seen.
    if (connected) return;
    // The pad's buttons read as released from now on, so whatever it held goes Up through the
    // buffer as usual. Its family goes with it: with no last active pad the family is None.
    if (mostRecentInputType == InputType::Gamepad) SetGamepadType();
}

// ---------------------------------------------------------------- per frame

QInput::InputState QInput::Next(InputState s, bool pressed) {
    // Down and Up last one step each. A press seen for three steps and then let go runs None,
    // Down, Held, Held, Up, None. A press right after Up goes to Down again without passing None.
    switch (s) {
        case InputState::Down:
        case InputState::Held:
            return pressed ? InputState::Held : InputState::Up;
        case InputState::Up:
            return pressed ? InputState::Down : InputState::None;
        case InputState::None:
            return pressed ? InputState::Down : InputState::None;
    }
    return InputState::None;
}

void QInput::UpdateInputs() {
    // This must come before the loop: SnappedJoydir reads (0, 0) while the stick is off, so the
    // push that wakes it would otherwise miss this frame's buffer.
    if (!joystickEnabled && (JoyDirRaw() != initialJoystickRead || AnyJoyButton())) joystickEnabled = true;

    for (int i = 0; i < INPUT_COUNT; ++i) {
        InputState before = inputBuffer[i];
        bool pressed = CheckInput(static_cast<Inputs>(i));
        inputBuffer[i] = Next(before, pressed);
        // A key press counts too: arrows and Return drive the menus the way a pad does.
        if (before == InputState::None && pressed) SetMostRecentInputType(InputType::Gamepad);
    }

    // A key that comes with no mapped button, held or just released, and with both shoulder axes
    // at 0 counts as mouse-and-keyboard use.
    bool keyAlone = Input::anyKey() && !ActionMap::GetAnyButton() && !ActionMap::GetAnyButtonUp() &&
                    ActionMap::GetAxis(ACTION_SHOULDER_R) == 0 && ActionMap::GetAxis(ACTION_SHOULDER_L) == 0;
    // Runs after the loop, so it overrides a Gamepad set there in the same frame.
    if (MouseMoved() || Input::GetMouseButton(0) || keyAlone) SetMostRecentInputType(InputType::Mouse);

    // Tested last, so the stick beats the mouse. The comparison is strict: (1, 0) gives 1 and does
    // not pass, (1, 0.5) gives 1.25 and does.
    if (joystickEnabled && JoyDirRaw().sqrMagnitude() > 1.0f) SetMostRecentInputType(InputType::Gamepad);
}

void QInput::SetMostRecentInputType(InputType type) {
    // The family is refreshed only on the way to Gamepad; a switch to Mouse keeps the last one.
    if (type == InputType::Gamepad) SetGamepadType();
    mostRecentInputType = type;
}

void QInput::SetGamepadType() {
    // Keys can set the Gamepad kind as well, so there may be no active pad, and the family is then
    // None.
    eng::Gamepad* pad = playerMapped ? eng::Gamepad::LastActive() : nullptr;
    mostRecentGamepadType = pad ? TypeOfFamily(pad->Family()) : GamepadType::None;
}

QInput::GamepadType QInput::TypeOfFamily(eng::PadFamily family) {
    switch (family) {
        case eng::PadFamily::Xbox:
            return GamepadType::XBox;
        case eng::PadFamily::DualShock:
            return GamepadType::DualShock;
        case eng::PadFamily::Generic:
            return GamepadType::Generic;
    }
    // A value outside the enum is treated as a generic pad.
    return GamepadType::Generic;
}

// Clears only the static state. An existing object keeps its rest point and its listener, and can
// claim the empty instance in its next Update; playerMapped returns only with an Awake.
void QInput::ResetState() {
    mostRecentInputType = InputType::Touch;
    mostRecentGamepadType = GamepadType::None;
    joystickEnabled = false;
    inputBuffer.fill(InputState::None);
    playerMapped = false;
    instance = nullptr;
}

// ---------------------------------------------------------------- queries

QInput::InputState QInput::GetInputState(Inputs i) {
    int n = static_cast<int>(i);
    // The check keeps an Inputs value cast from a stray int from reading past the buffer.
    return ValidIndex(n) ? inputBuffer[n] : InputState::None;
}

bool QInput::GetInputDown(Inputs i) { return GetInputState(i) == InputState::Down; }
bool QInput::GetInputDown(int i) { return ValidIndex(i) && GetInputDown(static_cast<Inputs>(i)); }
bool QInput::GetInputUp(Inputs i) { return GetInputState(i) == InputState::Up; }
bool QInput::GetInputUp(int i) { return ValidIndex(i) && GetInputUp(static_cast<Inputs>(i)); }

bool QInput::GetInput(Inputs i) {
    InputState s = GetInputState(i);
    // In the release step this is already false while GetInputUp is true.
    return s == InputState::Down || s == InputState::Held;
}
bool QInput::GetInput(int i) { return ValidIndex(i) && GetInput(static_cast<Inputs>(i)); }

// Escape has no slot in the buffer, so this half does not depend on the buffer being refreshed.
bool QInput::GetPauseInputDown() { return GetInputDown(Inputs::Start) || Input::GetKeyDown(SDLK_ESCAPE); }

bool QInput::AnyInput() {
    for (InputState s : inputBuffer)
        if (s != InputState::None) return true;
    return AnyMouseButton() || Input::anyKey();
}

bool QInput::AnyDPad() {
    // True only as a direction goes down, unlike CheckInput, which asks whether it is held.
    return ActionMap::GetButtonDown(ACTION_DPAD_DOWN) || ActionMap::GetButtonDown(ACTION_DPAD_UP) ||
           ActionMap::GetButtonDown(ACTION_DPAD_LEFT) || ActionMap::GetButtonDown(ACTION_DPAD_RIGHT);
}

bool QInput::AnyMouseButton() {
    for (int b = 0; b < MOUSE_BUTTONS; ++b)
        if (Input::GetMouseButton(b)) return true;
    return false;
}

bool QInput::MouseMoved() {
    Vector2 d = Input::mouseDelta();
    // There is no dead zone: the smallest movement is enough to make Mouse the latest kind.
    return d.x != 0 || d.y != 0;
}

Vector2 QInput::JoyDir() { return joystickEnabled ? JoyDirRaw() : Vector2{}; }

// Ignores joystickEnabled, because the wake-up test has to see the stick while it is still off.
Vector2 QInput::JoyDirRaw() {
    return {ActionMap::GetAxisRaw(ACTION_MOVE_HORIZONTAL), ActionMap::GetAxisRaw(ACTION_MOVE_VERTICAL)};
}

Vector2 QInput::SnapStick(Vector2 raw) {
    float ax = std::fabs(raw.x), ay = std::fabs(raw.y);
    // With the threshold at 1, (0.9, 0.2) gives no direction. The negated form also rejects a
    // reading of two NaNs.
    if (!(ax >= SNAP_INPUT_THRESHOLD) && !(ay >= SNAP_INPUT_THRESHOLD)) return {};
    // One axis at most survives: (-1, 0.4) becomes (-1, 0), while (1, 1) fails the strict test and
    // becomes (0, 1).
    if (ax > ay) return {raw.x > 0 ? 1.0f : -1.0f, 0};
    return {0, raw.y > 0 ? 1.0f : -1.0f};
}

Vector2 QInput::SnappedJoydir() { return joystickEnabled ? SnapStick(JoyDirRaw()) : Vector2{}; }

bool QInput::CheckInput(Inputs i) {
    switch (i) {
        case Inputs::Up:
            // Comparing floats with == is exact here, since SnapStick returns only 0, 1 or -1. The
            // stick presses one direction at a time, but keys and d-pad can press several.
            return Input::GetKey(SDLK_UP) || SnappedJoydir().y == 1 || ActionMap::GetButton(ACTION_DPAD_UP);
        case Inputs::Down:
            return Input::GetKey(SDLK_DOWN) || SnappedJoydir().y == -1 || ActionMap::GetButton(ACTION_DPAD_DOWN);
        case Inputs::Left:
            return Input::GetKey(SDLK_LEFT) || SnappedJoydir().x == -1 || ActionMap::GetButton(ACTION_DPAD_LEFT);
        case Inputs::Right:
            return Input::GetKey(SDLK_RIGHT) || SnappedJoydir().x == 1 || ActionMap::GetButton(ACTION_DPAD_RIGHT);
        case Inputs::Confirm:
            return Input::GetKey(SDLK_RETURN) || Input::GetKey(SDLK_SPACE) || ActionMap::GetButton(ACTION_SUBMIT);
        case Inputs::Cancel:
            // Cancel, Start and the shoulders have no fixed key here; only the action map presses
            // them.
            return ActionMap::GetButton(ACTION_CANCEL);
        case Inputs::Start:
            return ActionMap::GetButton(ACTION_START);
        case Inputs::ShoulderL:
            return ActionMap::GetButton(ACTION_SHOULDER_L);
        case Inputs::ShoulderR:
            return ActionMap::GetButton(ACTION_SHOULDER_R);
    }
    return false;
}

bool QInput::AnyJoyButton() {
    // Used for the wake-up test. The shoulders are not asked, so they do not switch the stick on.
    return ActionMap::GetButtonDown(ACTION_SUBMIT) || ActionMap::GetButtonDown(ACTION_CANCEL) ||
           ActionMap::GetButtonDown(ACTION_START) || ActionMap::GetButton(ACTION_DPAD_UP) ||
           ActionMap::GetButton(ACTION_DPAD_DOWN) || ActionMap::GetButton(ACTION_DPAD_LEFT) ||
           ActionMap::GetButton(ACTION_DPAD_RIGHT);
}

// ---------------------------------------------------------------- names

const char* QInput::InputName(Inputs i) {
    // The enum value is the index, so the order must follow Inputs: 4 gives Confirm.
    static const char* names[INPUT_COUNT] = {"Up",     "Down",  "Left",      "Right",    "Confirm",
                                             "Cancel", "Start", "ShoulderL", "ShoulderR"};
    int n = static_cast<int>(i);
    return ValidIndex(n) ? names[n] : "?";
}

const char* QInput::StateName(InputState s) {
    switch (s) {
        case InputState::None:
            return "None";
        case InputState::Down:
            return "Down";
        case InputState::Held:
            return "Held";
        case InputState::Up:
            return "Up";
    }
    return "?";
}

const char* QInput::GamepadTypeName(GamepadType t) {
    switch (t) {
        case GamepadType::XBox:
            return "XBox";
        case GamepadType::DualShock:
            return "DualShock";
        case GamepadType::Generic:
            return "Generic";
        case GamepadType::Switch:
            return "Switch";
        case GamepadType::None:
            return "None";
    }
    return "?";
}

std::string QInput::DebugInputBuffer() {
    std::string out;
    // The readout stops before ShoulderR.
    for (int i = 0; i < INPUT_COUNT - 1; ++i)
        out += std::string(InputName(static_cast<Inputs>(i))) + ": " + StateName(inputBuffer[i]) + " ";
    // Reads like "Up: Held Down: None ", with a space after the last entry too.
    return out;
}

std::string QInput::ControllerDescription(const eng::Gamepad& pad) {
    // The family comes from the pad passed in, not from mostRecentGamepadType, so it fits a pad
    // that was not the last one used.
    return pad.Name() + " " + std::to_string(pad.Id()) + " " + GamepadTypeName(TypeOfFamily(pad.Family()));
}
