#pragma once
// The fire flask's lobbed shot: falls under gravity, hops off the floor, turns off walls, and
// breaks on its third bounce or when it flies into a tile.
#include <array>

#include "game/enemies/Projectile.h"

class ProjectileFrask : public Projectile {
public:
    static constexpr int FRASKSHOT_BOUNCES = 3;
    static constexpr float FRASKSHOT_PROBE = 6;  // how far from its centre it feels the grid
    static constexpr float FRASKSHOT_BOUNCE_SPEED = 72;
    static constexpr float FRASKSHOT_PITCH_MIN = 0.8f;
    static constexpr float FRASKSHOT_PITCH_MAX = 1.2f;
    static constexpr float FRASKSHOT_BREAK_TIME = 0.5f;

    std::array<float, 2> SPEED_FALL{};  // units per second squared
    int bounceCount = FRASKSHOT_BOUNCES;

    ProjectileFrask();
    void Start() override;
    void Reset() override;
    void BurnOut() override;
    void HitSomething() override;
    void Update() override;

private:
    bool TileAt(float dx, float dy) const;
};
