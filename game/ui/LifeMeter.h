#pragma once
// The row of hearts that shows the ball's health. The ball sets how many hearts are in use; the
// level controller forwards every change of health; the last heart blinks.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class LifeMeterNode;

class LifeMeter : public eng::Behaviour {
public:
    std::vector<eng::Ref<LifeMeterNode>> nodes;  // left to right
    int maxHP = 0;

    // Switches off the nodes from index max on.
    void SetMaxHP(int max);
    // count full hearts; a single heart left blinks.
    void UpdateMeter(int count);
    // Hides every heart (severe difficulty shows none).
    void Hide();
    // Slides to dest over 0.25 s of game time.
    eng::Routine GoToPos(eng::Vector3 dest);
};
