#pragma once
// The lava salamander lurks in a lava pool 8 units below where it is placed. On normal it sways
// there and leaps straight up when the ball comes within 80 units; on hard it leaps sideways at
// every chance, turning back from a wall ahead. Breaking the surface it throws up a lava splash
// and two fire drops; it splashes again as it falls back in. Exposed, one touch kills it.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/enemies/Enemy.h"

class SplashLava;

class Salamander : public Enemy {
public:
    static constexpr int ST_HIDING = 0;
    static constexpr int ST_JUMPING = 1;

    static constexpr float SALAMANDER_DEPTH = 8;     // below its placed spot
    static constexpr float SALAMANDER_SURFACE = 23;  // the lava's surface above its lurking height
    static constexpr float SALAMANDER_SWAY = 4;
    static constexpr float SALAMANDER_REACH = 80;    // how near the ball draws it out, on normal
    static constexpr float SALAMANDER_WALL_PROBE = 8;
    static constexpr float SALAMANDER_WALL_TURN = 60;
    static constexpr int SALAMANDER_SPLASH_WINDOW = 15;
    static constexpr int SALAMANDER_EMERGED_ORDER = 3;
    static constexpr int SALAMANDER_HIDDEN_ORDER = 6;
    static constexpr float SALAMANDER_DROP_SPEED_X = 25;
    static constexpr float SALAMANDER_DROP_SPEED_Y = 150;
    static constexpr float SALAMANDER_LAUNCH_RISE = 4;

    // [normal, hard]
    std::array<float, 2> HIDETIME{};
    std::array<float, 2> JUMPSPEED{};
    std::array<float, 2> FALLSPEED{};
    std::array<float, 2> MOVESPEED{};
    float XSPEED = 70;  // the sideways leap on hard

    int state = ST_HIDING;
    float stateTimer = 0;
    eng::Vector3 basePos;
    std::vector<eng::Ref<eng::GameObject>> lavaSplash;
    std::vector<eng::Ref<SplashLava>> lavaSplashScript;
    bool emerged = false;

    Salamander();
    void Start() override;
    void Update() override;
    // A lava splash at the surface above its pool, unless it is far off screen.
    void MakeSplash();

private:
    void Leap();
};
