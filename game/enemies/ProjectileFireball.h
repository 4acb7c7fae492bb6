#pragma once
// A fireball: flies straight, offers itself each frame to every hittable it overlaps (blocks
// break, enemies die, flasks burst in turn) and burns out on the first that takes it or on a
// tile. Born inside a wall, it flies through until it is out. Kills the ball with the fire look.
#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "game/enemies/Projectile.h"

namespace eng {
class Animator;
class Collider2D;
class GameObject;
}  // namespace eng

class ProjectileFireball : public Projectile {
public:
    static constexpr int SOUND_BURNOUT = 1;
    static constexpr float FIREBALL_START_TIME = 0.2f;  // the start animation before the flight look
    static constexpr float FIREBALL_REACH = 6;
    static constexpr int FIREBALL_MASK = (1 << 8) | (1 << 10);
    static constexpr int FIREBALL_MAX_HITS = 15;
    static constexpr float FIREBALL_SLOWDOWN = 3;
    static constexpr float FIREBALL_SHAKE = 0.2f;
    static constexpr float FIREBALL_BURNOUT_TIME = 0.35f;

    std::string animName = "ProjectileFireball_Travel";
    float animTimer = 0;
    eng::Ref<eng::GameObject> mySprite;  // the drawn child, turned in quarter turns
    eng::Ref<eng::Animator> mySpriteAnim;
    // Filled by every query, never reallocated.
    std::array<eng::Collider2D*, FIREBALL_MAX_HITS> hitObjects{};
    eng::Ref<Hittable> hittable;  // the one being offered the fireball
    bool startedInWall = false;

    void Start() override;
    // Fireballs never set each other off.
    bool OnHitByFireball(eng::Vector3 fireballPos) override;
    void Reset() override;
    void BurnOut() override;
    void HitSomething() override;
    void Update() override;

    // The flight look of 16 directions: one of four drawn frames turned by quarter turns.
    void PlayAnimByAngle();
    // For a velocity: the quarter turn of the drawn frame (0, 90, 180 or 270 degrees) and which
    // of the four drawn directions it shows.
    struct Look {
        float rotation;
        int frame;
    };
    static Look LookFor(eng::Vector3 velocity);

private:
    bool TileHere() const;
};
