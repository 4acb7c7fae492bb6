#pragma once
// A springy pad fixed to a side wall. At set-up it moves against the nearer wall and faces away
// from it; every touch of the ball plays its bounce. The rebound itself is the hit model's, with
// the rebound settings of the level data.
#include "game/world/Hittable.h"

class BouncyBlock : public Hittable {
public:
    static constexpr float BOUNCYBLOCK_WALL_SHIFT = 4;
    static constexpr float BOUNCYBLOCK_FACE_LEFT_WALL = -90;  // degrees about z
    static constexpr float BOUNCYBLOCK_FACE_RIGHT_WALL = 90;
    static constexpr int SOUND_BOUNCE = 0;

    void Start() override;
    void OnHit() override;
};
