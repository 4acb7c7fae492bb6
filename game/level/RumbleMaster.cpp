#include "game/level/RumbleMaster.h"

#include <cmath>
#include <numbers>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(RumbleMaster, eng::Behaviour) { r.Field("om", &RumbleMaster::om); }

namespace {

// What float steps leave over where exact arithmetic gives 0: 0.25 s less five steps of 0.05 is
// 2e-8 short of 0, and 0.04 s less two frames of 0.02 a hair above it. Counted as 0, so a
// vibration never takes an extra step and a step never waits an extra frame.
constexpr float RUMBLE_STEP_SLACK = RumbleMaster::SAMPLE_TIME * 1e-3f;

}  // namespace

void RumbleMaster::Awake() { Options(); }

void RumbleMaster::OnDisable() {
    // A vibration cut short must not leave the flag set, or every later request is dropped; and
    // no routine may go on beside the next one.
    StopAllRoutines();
    rumbling = false;
}

OverMaster* RumbleMaster::Options() {
    if (!om) om = GetComponent<OverMaster>();
    if (!om) om = OverMaster::Instance();
    return om.Get();
}

void RumbleMaster::Rumble(float intensity, float duration) { Rumble(intensity, duration, RumblePattern::Flat); }

void RumbleMaster::Rumble(float intensity, float duration, RumblePattern pattern) {
    OverMaster* options = Options();
    if (!options || !options->rumbleOn) return;
    StartRoutine(RumbleRoutine(intensity, duration, pattern));
}

eng::Routine RumbleMaster::RumbleRoutine(float intensity, float duration, RumblePattern pattern) {
    if (rumbling) co_return;
    rumbling = true;
    float remaining = duration;
    float stepTimer = SAMPLE_TIME;
    while (remaining > RUMBLE_STEP_SLACK) {
        float f = 1 - remaining / duration;
        DoRumble(intensity * GetVal(f, pattern), SAMPLE_TIME);
        // Real time: the slowed time scale of hit-stun or a paused game does not stretch it.
        while (stepTimer > RUMBLE_STEP_SLACK) {
            co_await eng::WaitNextFrame{};
            stepTimer -= eng::Time::unscaledDeltaTime;
        }
        remaining -= SAMPLE_TIME;
        // The overshoot is carried, so steps keep SAMPLE_TIME on average.
        stepTimer += SAMPLE_TIME;
    }
    rumbling = false;
    co_await eng::WaitNextFrame{};
}

void RumbleMaster::DoRumble(float intensity, float duration) {
    for (eng::Gamepad* pad : eng::Gamepad::All()) {
        MotorCommand c = MotorsFor(pad->MotorCount(), intensity);
        if (c.send) pad->SetMotors(c.low, c.high, duration);
    }
}

RumbleMaster::MotorCommand RumbleMaster::MotorsFor(int motorCount, float intensity) {
    MotorCommand c;
    if (motorCount < 1) return c;
    c.send = true;
    c.low = intensity;
    if (motorCount >= 2) c.high = intensity;
    return c;
}

float RumbleMaster::GetVal(float pos, RumblePattern rp) {
    switch (rp) {
        case RumblePattern::Flat:
            return 1;
        case RumblePattern::In:
            return pos;
        case RumblePattern::Out:
            return 1 - pos;
        case RumblePattern::InOut:
            return std::sin(std::numbers::pi_v<float> * pos);
    }
    return 0;
}
