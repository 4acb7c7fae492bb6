#pragma once
// A walking bomb. In reach of the screen it walks 2 s, closes up, and 1.5 s later bursts into a
// ring of 18 shots. The ball cannot hurt it: a touch knocks it into the air, and it closes up
// 0.6 s after it lands. Spikes and lava, or a walk with no way out, make it burst sooner; a
// lit fuse that leaves the screen goes out and walks again.
#include <array>

#include "game/enemies/Enemy.h"

class ShortFuse : public Enemy {
public:
    static constexpr int ST_WALK = 0;
    static constexpr int ST_CLOSE = 1;
    static constexpr int ST_VCLOSE = 2;
    static constexpr int ST_HIT = 3;
    static constexpr int ST_EXPLODE = 4;

    static constexpr int SOUND_EXPLODE = 3;

    static constexpr int FUSE_WINDOW = 9;
    static constexpr int FUSE_LIT_SCREEN_MARGIN = 10;  // farther off screen, a lit fuse goes out
    static constexpr float FUSE_WALK_TIME = 2;
    static constexpr float FUSE_CLOSE_TIME = 1;
    static constexpr float FUSE_VCLOSE_TIME = 0.5f;
    static constexpr float FUSE_EXPLODE_TIME = 0.2f;
    static constexpr float FUSE_AT_ONCE = 0.01f;  // what spikes and traps cut a count to
    static constexpr float FUSE_TURN_TIME = 0.1f;
    static constexpr float FUSE_JUST_HIT = 0.1f;
    static constexpr float FUSE_LIFT = 3;
    static constexpr float FUSE_HALF_HEIGHT = 11;
    static constexpr float FUSE_SPIKE_PROBE = 12;  // corners tested for damage tiles
    static constexpr float FUSE_KNOCK_GAIN = 6;
    static constexpr float FUSE_KNOCK_LIFT = 100;
    static constexpr float FUSE_GRAVITY = 225;
    static constexpr float FUSE_SLIDE_DAMPING = 4;  // per second, of the slide to a halt
    static constexpr int FUSE_SHOTS = 18;
    static constexpr float FUSE_SHOT_SPEED = 250;
    static constexpr int FUSE_BURST_SORTING_ORDER = 16;
    static constexpr float FUSE_BURST_RISE = 5;

    // [normal, hard]
    std::array<float, 2> SPEED_WALK{};
    std::array<float, 2> POST_HIT_EXPLODE_TIME{};

    int state = ST_WALK;
    float stateTimer = 0;
    float turnTimer = 0;
    float justHit = 0;

    ShortFuse();
    void Start() override;
    void Update() override;
    // The ball's touch: the neutral bounce, then the knock.
    void OnHit() override;

    // A damage tile at one of its four corners or under its middle.
    bool TouchingSpikes() const;

private:
    void EndState();
    void Burst();
    void Slide();
};
