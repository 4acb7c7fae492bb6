#pragma once
// The tidal urchin's spine: flies straight in one of eight directions, shown by its own sprite,
// ends on any tile and burns out after a while.
#include <array>
#include <string>
#include <vector>

#include "game/enemies/Projectile.h"

class ProjectileDurrchin : public Projectile {
public:
    static constexpr float PROJECTILEDURRCHIN_BURNOUT_SHOW = 0.1f;

    std::array<float, 2> BURNOUT_TIME{};
    // Up-left, up, up-right, right, down-right, down, down-left, left.
    std::vector<std::string> sprites;

    ProjectileDurrchin();
    void Start() override;
    void Reset() override;
    void BurnOut() override;
    void HitSomething() override;

    // The index into sprites for a flight of velocity v.
    static int SpriteIndex(eng::Vector3 v);
};
