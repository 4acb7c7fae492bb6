#pragma once
// A rock that drops straight down out of whatever held it and falls with gravity.
#include <array>
#include <string>
#include <vector>

#include "game/enemies/Projectile.h"

class ProjectileFallingRock : public Projectile {
public:
    static constexpr float FALLINGROCK_HIT_TIME = 0.3f;
    static constexpr float FALLINGROCK_CORNER = 8;  // the upper corners tested before it collides
    static constexpr float FALLINGROCK_MAGMA_MARGIN = 8;
    static constexpr float FALLINGROCK_PITCH_MIN = 0.8f;
    static constexpr float FALLINGROCK_PITCH_MAX = 1;
    static constexpr int FALLINGROCK_IGNORED_LAYER = 2;

    std::array<float, 2> SPEED{};
    std::array<float, 2> SPEED_FALL{};  // units per second squared
    std::vector<std::string> sprites;   // three rock looks

    ProjectileFallingRock();
    void Start() override;
    void Reset() override;
    void HitSomething() override;
    void Update() override;

    // --- Shared with the random rock ---
    // True while a collider (any layer but the ignored one) sits at either upper corner of a rock
    // at pos.
    static bool UpperCornersBlocked(eng::Vector3 pos);
    // Starts grid tests once the rock has cleared what it dropped out of.
    static void CheckClearedDrop(Projectile& rock);
    // Hit animation, impact effects, sound when on screen, end timer, slowed fall.
    static void PlayHit(Projectile& rock, const std::string& state, float endTime);
    // One of the rock looks at random.
    static void PickSprite(Projectile& rock, const std::vector<std::string>& looks);
};
