#pragma once
// The shake-free hint: the first time the ball is caught in a web it shows the shake, and the
// thumbs-up once the ball is free; never again in the slot after that.
#include "engine/core/Ref.h"
#include "game/tutorial/TutorialPanel.h"

class Ball;

class TutorialShakePanel : public TutorialPanel {
public:
    float stateTimer = 0.01f;
    int state = 0;
    bool ready = false;
    eng::Ref<Ball> ball;

    void Start() override;
    void Update() override;
};
