#pragma once
// The running level's controller. So far only what the scene flow relies on: the shared pause
// flag and the unpause once the opening wipe is done.
#include "engine/core/Behaviour.h"

class GameMaster : public eng::Behaviour {
public:
    // Stops gameplay in every level object while set.
    static inline bool gamePaused = false;

    void Awake() override;
    // Called when the scene's opening wipe has finished.
    void UnpauseAtLevelStart();
};
