#pragma once
// Records the ball's path through a level as (x, y, time) samples and saves it as the ghost.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class InputRecorder : public eng::Behaviour {
public:
    static constexpr int MAX_SAMPLES = 1000;

    void StoreDataPoint(eng::Vector3 pos, float time);
    void LoadSavedGhost();
    void SaveGhost();
};
