#pragma once
// Keyboard, mouse and gamepad turned into nine logical inputs with a per-frame state, a stick
// direction and the kind of device the player touched last. Everything reads the engine's action
// map (assets/input/actions.json) plus the pointer and a few fixed keys; touches go to the ball.
//
// The state is static, one buffer for the whole program; an object carrying QInput refreshes it
// in its Update, so a scene without one leaves it frozen. Readers call the static queries.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include "engine/input/InputScript.h"  // eng::PadFamily

namespace eng {
class Gamepad;
}

class QInput : public eng::Behaviour {
public:
    enum class Inputs : int { Up = 0, Down, Left, Right, Confirm, Cancel, Start, ShoulderL, ShoulderR };
    enum class InputState : int { None = 0, Down, Held, Up };
    enum class InputType : int { Touch = 0, Mouse, Gamepad, None };
    // Switch is never given: no pad reports itself as one.
    enum class GamepadType : int { XBox = 0, DualShock, Generic, Switch, None };

    static constexpr int INPUT_COUNT = 9;
    // How far an axis must be pushed to count as a direction press.
    static constexpr float SNAP_INPUT_THRESHOLD = 1.0f;

    // Action names of the map.
    static inline const std::string ACTION_MOVE_HORIZONTAL = "Move Horizontal";
    static inline const std::string ACTION_MOVE_VERTICAL = "Move Vertical";
    static inline const std::string ACTION_SUBMIT = "Submit";
    static inline const std::string ACTION_CANCEL = "Cancel";
    static inline const std::string ACTION_START = "Start";
    static inline const std::string ACTION_DPAD_UP = "DPadUp";
    static inline const std::string ACTION_DPAD_DOWN = "DPadDown";
    static inline const std::string ACTION_DPAD_LEFT = "DPadLeft";
    static inline const std::string ACTION_DPAD_RIGHT = "DPadRight";
    static inline const std::string ACTION_SHOULDER_L = "ShoulderL";
    static inline const std::string ACTION_SHOULDER_R = "ShoulderR";

    static inline InputType mostRecentInputType = InputType::Touch;
    static inline GamepadType mostRecentGamepadType = GamepadType::None;
    // Off until a pad shows life, so a stick resting off-centre steers nothing; then on for good.
    static inline bool joystickEnabled = false;
    static inline std::array<InputState, INPUT_COUNT> inputBuffer{};
    // The action map loaded: player 0 exists.
    static inline bool playerMapped = false;

    // The stick's raw reading when this object was set up.
    eng::Vector2 initialJoystickRead;

    // The object that refreshes the buffer; made (named "QInput") when the scene has none.
    static QInput* current();

    // --- Queries (an int outside 0..8 reads as idle) ---
    static bool GetInputDown(Inputs i);
    static bool GetInputDown(int i);
    static bool GetInputUp(Inputs i);
    static bool GetInputUp(int i);
    static bool GetInput(Inputs i);
    static bool GetInput(int i);
    static InputState GetInputState(Inputs i);
    // Start went down, or Escape was pressed, this frame.
    static bool GetPauseInputDown();
    // Any logical input not idle (a release this frame counts), any mouse button or key held.
    static bool AnyInput();
    static bool AnyDPad();
    static bool AnyMouseButton();
    static bool MouseMoved();
    // The stick once a pad has shown life, else (0, 0).
    static eng::Vector2 JoyDir();
    static eng::Vector2 JoyDirRaw();
    // A full push of one axis as a unit direction; a full diagonal counts as vertical.
    static eng::Vector2 SnappedJoydir();
    static eng::Vector2 SnapStick(eng::Vector2 raw);
    // Whether the devices press logical input i now.
    static bool CheckInput(Inputs i);
    static bool AnyJoyButton();
    static std::string DebugInputBuffer();
    static const char* InputName(Inputs i);
    static const char* StateName(InputState s);
    static const char* GamepadTypeName(GamepadType t);
    static GamepadType TypeOfFamily(eng::PadFamily family);
    // "name id family", as a log line names a pad.
    static std::string ControllerDescription(const eng::Gamepad& pad);

    // Back to the first state of a run; for tests.
    static void ResetState();

    ~QInput() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The per-frame refresh: wake-up, buffer, then the device kind.
    void UpdateInputs();
    void SetMostRecentInputType(InputType type);
    void SetGamepadType();

private:
    static InputState Next(InputState s, bool pressed);
    void OnConnection(eng::Gamepad& pad, bool connected);

    // The one object that refreshes: two stepping the buffer in one frame would hide every Down.
    static inline eng::Ref<QInput> instance;
    int connectionListener = 0;
};
