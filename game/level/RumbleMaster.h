#pragma once
// Vibrates player 0's gamepads: one vibration at a time, renewed in short steps of real time so
// hit-stun and the pause menu never stretch it, and only while the player's rumble option is on.
// Lives beside OverMaster on the persistent "OverMaster" object.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class OverMaster;

class RumbleMaster : public eng::Behaviour {
public:
    // The strength over the vibration's length, by the elapsed fraction f.
    enum class RumblePattern : int {
        Flat = 0,  // 1
        In,        // f
        Out,       // 1 - f
        InOut      // sin(pi f)
    };

    static constexpr float SAMPLE_TIME = 0.05f;

    // What motor 0 and motor 1 get for a strength on a pad with that many motors.
    struct MotorCommand {
        bool send = false;
        float low = 0, high = 0;
    };

    bool rumbling = false;
    eng::Ref<OverMaster> om;

    void Awake() override;
    void OnDisable() override;

    // intensity 0..1, duration in seconds. Dropped while another vibration plays or the option is
    // off.
    void Rumble(float intensity, float duration);
    void Rumble(float intensity, float duration, RumblePattern pattern);
    // One command to every pad of player 0 that can vibrate.
    static void DoRumble(float intensity, float duration);
    // The pattern's factor at pos; 0 for a value outside the patterns.
    static float GetVal(float pos, RumblePattern rp);
    static MotorCommand MotorsFor(int motorCount, float intensity);

private:
    eng::Routine RumbleRoutine(float intensity, float duration, RumblePattern pattern);
    OverMaster* Options();
};
