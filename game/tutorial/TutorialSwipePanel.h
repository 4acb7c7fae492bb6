#pragma once
// The swipe-and-stop hint of the first level: shows the swipe, waits for a launch, shows the
// stop, waits for the ball to rest 0.3 s, then opens the level's tutorial door and never shows
// again in the slot.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/tutorial/TutorialPanel.h"

class Ball;

class TutorialSwipePanel : public TutorialPanel {
public:
    static constexpr float STOP_HOLD = 0.3f;

    float stateTimer = 0;
    int state = 0;
    eng::Ref<Ball> ball;
    eng::Vector3 ballOldVel;
    float stopTime = 0;

    void Start() override;
    void Update() override;
};
