#pragma once
// A frame-rate display: every half second the average frames per second, green from 30, yellow
// below, red below 10, also handed to the analytics report. Switched off at set-up in the game.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class TextMesh;
}

class GameMaster;

class HUDFPS : public eng::Behaviour {
public:
    static constexpr float FPS_GOOD = 30, FPS_BAD = 10;

    static inline bool overrideFPS = false;
    static inline std::string overrideContents;

    float UpdateInterval = 0.5f;
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    eng::Ref<GameMaster> gameMaster;
    float fps = 0;
    float lowfps = 1000;
    float sumfps = 0;
    int sumfpscount = 0;
    eng::Ref<eng::TextMesh> FPSdisplay;

    void Start() override;
    void Update() override;
};
