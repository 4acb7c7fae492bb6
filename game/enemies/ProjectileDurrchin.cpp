/*
 * Runs a straight shot that shows one fixed sprite for its heading and animates only when it ends.
 * Reset prepares a flight: it reads vel and dif, picks the sprite through SpriteIndex and leaves
 * the animator off. BurnOut and HitSomething bring in the ending, where the animator is switched
 * on and dTime is set.
 */
#include "game/enemies/ProjectileDurrchin.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

GLANCE_COMPONENT(ProjectileDurrchin, Projectile) { r.Field("sprites", &ProjectileDurrchin::sprites); }

namespace {
const bool projectileDurrchinAnims =
    eng::AnimatorRequirements::Declare("ProjectileDurrchin", {{"ProjectileDurrchin_Burnout"}});
constexpr float PITCH_LOW = 0.8f, PITCH_HIGH = 1.2f;
}  // namespace

ProjectileDurrchin::ProjectileDurrchin() { BURNOUT_TIME = {1, 12}; }

void ProjectileDurrchin::Start() {
    Projectile::Start();
    WaitInPool();
}

// The casts cut toward zero: (0.7, -60) becomes (0, -60) and gives 5, straight down. A velocity
// under one unit on both axes reaches the y == 0 line and gives 7.
int ProjectileDurrchin::SpriteIndex(eng::Vector3 v) {
    // Whole units of speed decide, so a float whisker off an axis still reads as the axis.
    const int x = static_cast<int>(v.x), y = static_cast<int>(v.y);
    if (y > 0) return x < 0 ? 0 : (x == 0 ? 1 : 2);
    if (y == 0) return x > 0 ? 3 : 7;
    return x > 0 ? 4 : (x == 0 ? 5 : 6);
}

void ProjectileDurrchin::Reset() {
    Projectile::Reset();
    if (anim) anim->SetEnabled(false);
    if (rend) rend->SetEnabled(true);
    if (!sounds.empty() && sounds[0]) sounds[0]->SetPitch(eng::Random::Range(PITCH_LOW, PITCH_HIGH));
    burnOutTime = BURNOUT_TIME[dif];
    const size_t i = static_cast<size_t>(SpriteIndex(vel));
    if (rend && i < sprites.size()) rend->sprite = sprites[i];
    PlayFiringSound();
}

// hasHit makes a second call do nothing, so the ending is not restarted from here.
void ProjectileDurrchin::BurnOut() {
    if (hasHit) return;
    hasHit = true;
    if (coll) coll->SetEnabled(false);
    HitSomething();
}

void ProjectileDurrchin::HitSomething() {
    if (anim) {
        anim->SetEnabled(true);
        anim->Play("ProjectileDurrchin_Burnout", 0, 0);
    }
    dTime = PROJECTILEDURRCHIN_BURNOUT_SHOW;
}
