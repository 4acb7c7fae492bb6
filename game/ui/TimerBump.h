#pragma once
// The time bonus popup of a severe rush: switched on by the rush controller when it gives time
// back, it jumps to the ball, rises for a moment, stands, and switches itself off. Waits hidden
// from its set-up on.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

class TimerBump : public eng::Behaviour {
public:
    static constexpr float SHOW_TIME = 0.6f;
    static constexpr float STAND_TIME = 0.1f;  // the last moment it stands still
    static constexpr float RISE_SPEED = 30;    // pixels per second

    float timer = 0;
    eng::Ref<eng::GameObject> ball;
    bool started = false;

    void Start() override;
    void OnEnable() override;
    void Update() override;
};
