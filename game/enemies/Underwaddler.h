#pragma once
// A Waddler that lives under water. On normal it rests on the bottom, swims up in three strokes,
// fires at the top of the last one and sinks back; on hard it floats a tile higher and bobs on
// the spot, firing at the bottom of every bob. It always turns to the ball, breathes out a bubble
// every two seconds, and any touch kills it.
#include <array>
#include <string>

#include "game/enemies/Enemy.h"

class Underwaddler : public Enemy {
public:
    static constexpr int ST_SINKING = 0;
    static constexpr int ST_SWIMMING = 1;
    static constexpr int ST_WAITING = 2;

    static constexpr int UNDERWADDLER_WINDOW = 7;
    static constexpr float UNDERWADDLER_LAUNCH_DROP = -4;
    static constexpr float UNDERWADDLER_BUBBLE_TIME = 2;
    static constexpr float UNDERWADDLER_TURN_TIME = 0.05f;
    static constexpr int UNDERWADDLER_STROKES_AFTER_FIRST = 2;
    static constexpr float UNDERWADDLER_HARD_LIFT = 16;   // hard floats this much higher
    static constexpr float UNDERWADDLER_BOB_HEIGHT = 24;
    static constexpr float UNDERWADDLER_BOB_RATE = 2.5f;  // radians of phase a second

    // [normal, hard]
    std::array<float, 2> SPEED_JUMP{};  // upward speed of a stroke
    std::array<float, 2> SPEED_SINK{};  // downward acceleration, units/s^2
    std::array<float, 2> TIME_WAIT{};

    int state = ST_WAITING;
    // Seconds left on normal; the bobbing phase in radians on hard.
    float stateTimer = 0;
    int jumpCount = 0;
    float bubbleTimer = 0;
    eng::Vector3 basePos;
    float turnTimer = 0;  // a turn toward the ball is under way while above 0

    Underwaddler();
    void Start() override;
    void Update() override;

private:
    void Breathe();
    void TurnToBall();
    void NormalStep();
    void HardStep();
    // State changes keep the turn on screen until it is over.
    void PlayUnlessTurning(const std::string& name);
    std::string CurrentStateAnimation() const;
};
