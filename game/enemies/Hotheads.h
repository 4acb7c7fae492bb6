#pragma once
// Two walking fire creatures, harmless most of the time and dangerous while they burn: any touch
// hurts the ball while they burn and the enemy otherwise. A ball they kill dies the fire death.
//   Hothead      walks, shakes, ignites and runs straight on until it burns out.
//   HotheadRed   shakes, ignites, faces the ball and runs at it in a series of jumps.
#include <array>

#include "game/enemies/Enemy.h"

class Hothead : public Enemy {
public:
    static constexpr int ST_WALKING = 0;
    static constexpr int ST_SHAKE = 1;
    static constexpr int ST_FIRE = 2;
    static constexpr int SOUND_IGNITE = 3;
    static constexpr int HOTHEAD_WINDOW = 7;

    // [normal, hard]
    std::array<float, 2> SPEED_WALK{};
    std::array<float, 2> SPEED_RUN{};
    std::array<float, 2> TIME_SHAKE{};
    std::array<float, 2> TIME_FIRE{};
    std::array<float, 2> TIME_WALK{};
    std::array<float, 2> TIME_START{};

    int state = ST_WALKING;
    float stateTimer = 0;
    float walkSpeed = 0;  // the speed it turns at: walking, 0 shaking, running while burning

    Hothead();
    void Start() override;
    void Update() override;

private:
    void EndState();
};

class HotheadRed : public Enemy {
public:
    static constexpr int ST_WALKING = 0;
    static constexpr int ST_SHAKE = 1;
    static constexpr int ST_FIRE = 2;
    static constexpr int SOUND_IGNITE = 3;
    static constexpr int HOTHEADRED_WINDOW = 7;
    static constexpr float HOTHEADRED_HEAD_ROOM = 4;  // nearer a ceiling than this, a jump stops rising

    // [normal, hard]
    std::array<float, 2> SPEED_FALL{};
    std::array<float, 2> SPEED_JUMP{};
    std::array<float, 2> SPEED_WALK{};
    std::array<float, 2> SPEED_RUN{};
    std::array<float, 2> TIME_WALK{};
    std::array<float, 2> TIME_START{};
    std::array<float, 2> TIME_RUN{};
    std::array<float, 2> TIME_SHAKE{};
    std::array<int, 2> COUNT_JUMP{};
    std::array<int, 2> START_HEALTH{};

    int state = ST_WALKING;
    float stateTimer = 0;
    int jumpCount = 0;        // jumps left in this burn
    bool readyToStop = false;  // the last jump has landed
    bool jumping = false;

    HotheadRed();
    void Start() override;
    void Update() override;

private:
    void EndState();
    // Gravity, landing, the ceiling and walls while airborne. True skips the ground rules.
    bool AirRules();
};
