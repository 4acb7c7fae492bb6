#pragma once
// The walking shield bearers that turn at ledges and walls. The shield points the way they walk:
// a touch within 67.5 degrees of head-on hurts the ball, any other touch hurts the bearer, and
// during the 0.1 s turn, while it stands with its shield swinging round, every touch hurts it.
// Blue: three hit points, turns about after every hit it survives. Green: quicker, and awake
// further outside the view.
#include <array>

#include "game/enemies/ground/ShieldBearer.h"

class Shielder : public ShieldBearer {
public:
    static constexpr int ST_WALK = 0;
    static constexpr int ST_TURN = 1;

    static constexpr float SHIELDER_CONE = 135;
    static constexpr float SHIELDER_TURN_TIME = 0.1f;
    static constexpr int SHIELDER_WINDOW = 11;
    static constexpr int SHIELDER_GREEN_WINDOW = 15;
    static constexpr int SHIELDER_BLUE_HEALTH = 3;

    // [normal, hard]
    std::array<float, 2> SPEED_WALK{};
    int state = ST_WALK;
    float stateTimer = 0;

    Shielder();
    void Start() override;
    void OnHitByVidavazezazud(eng::Vector3 lanternPos) override;
    void Die() override;
    void LoseFooting() override;
    void Update() override;

    // Stops and swings the shield round; the new side counts once the turn is done.
    void Turn();

protected:
    int window = SHIELDER_WINDOW;
    int startingHealth = 1;
    // The plain bearer topples over when the lantern strikes it; the others die as usual.
    bool lanternTopples = true;
};

class ShielderBlue : public Shielder {
public:
    ShielderBlue();
    void TakeDamage() override;
};

class ShielderGreen : public Shielder {
public:
    ShielderGreen();
};
