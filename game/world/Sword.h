#pragma once
// The sword: hops out, can be taken after half a second, then spins around the ball for the rest
// of the level, cutting every hittable it sweeps while the ball is fast and invincible.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/world/Collectible.h"

namespace eng {
class Collider2D;
}

class Sword : public Collectible {
public:
    static constexpr int SOUND_UNSHEATH = 0;
    static constexpr int SOUND_SPIN = 1;
    static constexpr int SOUND_FANFARE = 2;

    static constexpr float SWORD_ACCEL = 250;
    static constexpr float SWORD_HOP_X = 40;
    static constexpr float SWORD_HOP_Y = 200;
    static constexpr float SWORD_SPIN_RATE = 1500;  // degrees per second
    static constexpr float SWORD_SWEEP_RADIUS = 17;
    static constexpr int SWORD_SWEEP_MASK = (1 << 8) | (1 << 10);
    static constexpr int SWORD_MAX_HITS = 5;
    static constexpr float SWORD_SPIN_FADE = 1;  // volume per second after the level's end
    static constexpr float SWORD_STEP_ANGLE = 22.5f;
    static constexpr float SWORD_BOTTOM_MARGIN = 16;

    float accel = SWORD_ACCEL;
    float curAngle = 0;
    std::vector<std::string> sprites;      // four free looks, 22.5 degrees apart
    std::vector<std::string> spinSprites;  // the same, carried
    std::vector<eng::Ref<eng::Collider2D>> hitObjects = std::vector<eng::Ref<eng::Collider2D>>(SWORD_MAX_HITS);
    eng::Ref<Hittable> hittable;  // the latest swept
    float colliderActiveTimer = 0.5f;

    void Start() override;
    void FinishGettingHit() override {}
    void OnHit() override;
    // Sixteen directions from four drawings: the drawing and a quarter turn of the sprite.
    void UpdateSprite(float angle);
    void Update() override;

    // The drawing index (0..3) and quarter turns for an angle; exposed for the sprite picking.
    static int SpriteStep(float angle);

private:
    void Sweep();
};
