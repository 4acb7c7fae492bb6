#pragma once
// The minimal enemy for test scenes: only bounces the ball, dies to special attacks or a block
// breaking under it. Its state fields are the skeleton real enemies fill in.
#include "game/enemies/Enemy.h"

class EnemyTemplate : public Enemy {
public:
    static constexpr int ENEMYTEMPLATE_WINDOW = 7;

    int state = 0;
    float stateTimer = 0;

    void Start() override;
    void Update() override;
};
