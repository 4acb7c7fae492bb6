#pragma once
// Gamepads through SDL's game-controller API, or scripted ones from --input. Every connected pad
// belongs to player 0. Buttons and axes use SDL's game-controller numbering
// (SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_AXIS_LEFTX, ...). Stick axes read -1..1 with y up and
// exactly ±1 at full deflection; triggers read 0..1.
#include <SDL2/SDL_gamecontroller.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace eng {

constexpr int PAD_BUTTON_COUNT = SDL_CONTROLLER_BUTTON_MAX;
constexpr int PAD_AXIS_COUNT = SDL_CONTROLLER_AXIS_MAX;
// A button press, or an axis pushed at least this far, makes its pad the last active one; the
// rest of a stick's travel is resting noise.
constexpr float PAD_ACTIVITY_THRESHOLD = 0.25f;
constexpr float PAD_MOTOR_DEFAULT_SECONDS = 0.1f;
// SDL keeps motors running for good when given no duration; never ask for more than this.
constexpr float PAD_MOTOR_MAX_SECONDS = 10.0f;

class Gamepad {
public:
    // The last command sent to the motors, for tests and diagnostics.
    struct Motors {
        float low = 0, high = 0;  // 0..1
        float seconds = 0;
        long commands = 0;  // how many commands reached this pad
    };

    int Id() const { return id; }
    PadFamily Family() const { return family; }
    const std::string& Name() const { return name; }
    // SDL's GUID text of the hardware; "scripted" for a pad of the input script.
    const std::string& HardwareId() const { return hardwareId; }
    bool Scripted() const { return device == nullptr; }
    // False once removed; a removed pad stays readable until the next frame begins.
    bool Connected() const { return connected; }

    // Out-of-range buttons and axes read as idle.
    bool GetButton(int button) const;
    bool GetButtonDown(int button) const;
    bool GetButtonUp(int button) const;
    float GetAxis(int axis) const;

    // 2 for pads that can vibrate (scripted pads always can), else 0.
    int MotorCount() const { return motorCount; }
    // Low- and high-frequency motor strengths, clamped to 0..1, for `seconds` (clamped to at most
    // PAD_MOTOR_MAX_SECONDS). A pad without motors ignores it.
    void SetMotors(float low, float high, float seconds = PAD_MOTOR_DEFAULT_SECONDS);
    void StopMotors() { SetMotors(0, 0, 0); }
    const Motors& LastMotors() const { return motors; }

    // Connected pads in the order they were connected.
    static std::vector<Gamepad*> All();
    static Gamepad* Find(int id);  // connected pads only
    // The pad the player touched last; null until a pad is used, and after it is removed.
    static Gamepad* LastActive();

    // Called after a pad connects, and before it is removed (still readable then).
    using ConnectionListener = std::function<void(Gamepad& pad, bool connected)>;
    static int AddConnectionListener(ConnectionListener listener);
    static void RemoveConnectionListener(int handle);

    // SDL's raw axis reading (-32768..32767, y down) as the game reads it.
    static float ScaleSdlAxis(int axis, int raw);
    static PadFamily FamilyFromSdlType(SDL_GameControllerType type);

    // Only the input system makes pads; the tag keeps it that way.
    class ConnectTag {
        friend class Gamepad;
        ConnectTag() = default;
    };
    Gamepad(ConnectTag, int id, PadFamily family, SDL_GameController* device);
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

private:
    friend class InputSystem;
    // Takes ownership of device (may be null). False when the id is already connected.
    static bool Connect(int id, PadFamily family, SDL_GameController* device);
    static void Disconnect(int id);
    static void SetButton(int id, int button, bool down);
    static void SetAxis(int id, int axis, float value);
    static void BeginFrame();
    static void Reset();

    struct ButtonState {
        bool held = false, down = false, up = false;
    };

    int id;
    PadFamily family;
    SDL_GameController* device;
    std::string name, hardwareId;
    bool connected = true;
    int motorCount = 2;
    ButtonState buttons[PAD_BUTTON_COUNT];
    float axes[PAD_AXIS_COUNT] = {};
    Motors motors;
};

}  // namespace eng
