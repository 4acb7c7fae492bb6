#pragma once
// A javelin thrower that paces at its post like Langston, but backs away from a ball that comes
// close, jumping over ledges and walls, and takes up a new post once the ball is far enough. It
// throws only on the ground. On hard its front shield bounces the ball and shoves it back.
#include <array>

#include "game/enemies/JavelinThrower.h"

class Centurion : public JavelinThrower {
public:
    static constexpr int ST_KNOCKBACK = 3;
    static constexpr int SOUND_CHARGE = 3;
    static constexpr int SOUND_NEUTRAL = 4;

    static constexpr int CENTURION_WINDOW = 7;
    static constexpr int VISIBLE_BAND = 7;  // px above or below the view it still throws from
    static constexpr float POST_RANGE = 16;
    static constexpr float JUMP_WALL_DISTANCE = 16;
    static constexpr float PIT_FLOOR = 16;  // ground this low is the level's bottom
    static constexpr float HARD_FIRST_WALK = 0.5f;

    // [normal, hard]
    std::array<float, 2> SPEED_WALK{};
    std::array<float, 2> SPEED_JUMP{};
    std::array<float, 2> SPEED_FALL{};
    std::array<float, 2> RANGE_RETREAT{};
    std::array<float, 2> SHOT_RATE{};
    std::array<float, 2> SPEED_KNOCKBACK{};
    std::array<float, 2> KNOCKBACK_STOP_RATE{};
    std::array<float, 2> KNOCKBACK_TIME{};

    bool retreating = false;
    bool jumping = false;
    int cachedState = ST_WALKING;
    float cachedTimer = 0;

    Centurion();
    void Start() override;
    void OnNeutralHit() override;
    void Update() override;
    void GoToState(int st);
    void Jump();
    std::string RestAnimation() const override { return jumping ? "Jump" : "Walk"; }

private:
    void EndState();
    bool InVisibleBand() const;
    void Pace();
    void Fly();
    void Retreat();
};
