#pragma once
// The web analytics client. Sending is off; this keeps what a report would carry about the
// level and difficulty being played.
#include <string>

#include "engine/core/Behaviour.h"

class AnalyticsMaster : public eng::Behaviour {
public:
    int level = -1;
    std::string levelName;
    int difficulty = 0;
    int clears = 0;  // times ClearVars ran, for the flow's tests

    void SetLevel(int whichLevel, const std::string& name);
    void SetDifficulty(int dif) { difficulty = dif; }
    // Forgets the counters of the level just left.
    void ClearVars();
};
