#pragma once
// A javelin thrower that hops to and fro on a fixed arc, 20 px either side of its centre, and
// throws as Langston does. On hard its front shield bounces the ball without shoving it.
#include <array>

#include "game/enemies/JavelinThrower.h"

class Tribune : public JavelinThrower {
public:
    static constexpr int SOUND_JUMP = 3;
    static constexpr int SOUND_CHARGE = 4;
    static constexpr int SOUND_NEUTRAL = 5;

    static constexpr int TRIBUNE_WINDOW = 63;
    static constexpr float HOP_RATE = 1.3f;   // phase units per second; a cycle is 2
    static constexpr float HOP_WIDTH = 40;    // px from end to end
    static constexpr float HOP_HEIGHT = 40;   // px

    // [normal, hard]
    std::array<float, 2> SHOT_RATE{};

    float posTimer = 0;
    float pos = 0;
    eng::Vector3 lastPos;
    int moveDir = -1;

    Tribune();
    void Start() override;
    eng::Vector3 GetVel() override;
    std::string RestAnimation() const override;
    void OnNeutralHit() override;
    void Update() override;

private:
    void EndState();
};
