#pragma once
// A soldier that paces within 16 px of its post, keeps turned toward the ball and every so often
// raises a javelin and throws it. On normal any touch kills it. On hard it carries a shield in
// front: a ball within 60 degrees of straight ahead bounces off and shoves it back, and it turns
// only once the ball has stayed behind it for a while.
#include <array>

#include "game/enemies/JavelinThrower.h"

class Langston : public JavelinThrower {
public:
    static constexpr int ST_TURNING = 3;
    static constexpr int ST_KNOCKBACK = 4;
    static constexpr int SOUND_CHARGE = 3;
    static constexpr int SOUND_NEUTRAL = 4;

    static constexpr int LANGSTON_WINDOW = 11;
    static constexpr float POST_RANGE = 16;
    static constexpr float FOOTING_PROBE = 16;
    static constexpr float PUFF_DROP = 2;

    // [normal, hard]
    std::array<float, 2> SPEED_WALK{};
    std::array<float, 2> SHOT_RATE{};
    std::array<float, 2> SPEED_KNOCKBACK{};
    std::array<float, 2> KNOCKBACK_STOP_RATE{};
    std::array<float, 2> KNOCKBACK_TIME{};

    int cachedState = ST_WALKING;
    float cachedTimer = 0;

    Langston();
    void Start() override;
    void OnNeutralHit() override;
    void Update() override;
    void GoToState(int st);

private:
    void EndState();
    bool LeftClosed() const;
    bool RightClosed() const;
    void StopAtEdges();
};
