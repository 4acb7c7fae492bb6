#pragma once
// A developers' timing run (only with --dev): keeps the ball rolling down a one-in-two slope at
// full speed and, when the level ends, prints the level's own time next to the real time taken.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Ball;
class GameMaster;

class SpeedTest : public eng::Behaviour {
public:
    eng::Ref<GameMaster> gm;
    eng::Ref<Ball> ball;
    float startTime = 0;
    bool started = false;
    float relaunchTimer = 1;
    float startY = 0;

    void Start() override;
    void Update() override;
};
