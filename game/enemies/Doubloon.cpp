/*
 * Runs an enemy that walks and shoots as one piece, then hands the fight to two halves when it
 * dies. Update stops early on pause or death, counts down one timer shared by turning and
 * shooting, then handles ledges and footstep sounds. Die hides the whole, wakes and detaches top
 * and bottom, and damages one of them, chosen by the ball's height.
 */
#include "game/enemies/Doubloon.h"

#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/DoubloonBottom.h"
#include "game/enemies/DoubloonTop.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(Doubloon, Enemy) {
    r.Field("state", &Doubloon::state)
        .Field("stateTimer", &Doubloon::stateTimer)
        .Field("top", &Doubloon::top)
        .Field("bottom", &Doubloon::bottom);
}

namespace {
const bool doubloonAnims = eng::AnimatorRequirements::Declare("Doubloon", {{"Doubloon_Walk"}, {"Doubloon_Die"}});
constexpr float DOUBLOON_LAUNCH_RISE = 8;
constexpr float DOUBLOON_STEP_PITCH_LOW = 0.9f;
constexpr float DOUBLOON_STEP_PITCH_HIGH = 1.1f;
}  // namespace

Doubloon::Doubloon() {
    // Both difficulties walk at 50; hard differs only in the shorter wait between shots.
    SPEED_WALK = {50, 50};
    SHOT_TIME = {2, 1.5f};
}

void Doubloon::Start() {
    Enemy::Start();
    projectileLaunchOffset = {0, DOUBLOON_LAUNCH_RISE, 0};
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = 1;
    walkOnBlocks = true;
    vel = {-SPEED_WALK[dif], 0, 0};
    facing = FACING_LEFT;
    state = ST_WALKING;
    stateTimer = SHOT_TIME[dif];
    transform()->Translate({0, DOUBLOON_LIFT, 0});
    footstepTimer = DOUBLOON_FIRST_STEP;
}

void Doubloon::Die() {
    // The whole counts as no enemy beaten; each half counts when it dies.
    spawnHitSparkOnDeath = false;
    dontAddToKOCount = true;
    // Muting comes before Enemy::Die, so a death sound started there from this slot would be
    // silent.
    if (sounds.size() > SOUND_DIE && sounds[SOUND_DIE]) sounds[SOUND_DIE]->SetVolume(0);
    Enemy::Die();
    if (eng::SpriteRenderer* own = GetComponent<eng::SpriteRenderer>()) own->SetEnabled(false);
    for (Enemy* half : {static_cast<Enemy*>(top.Get()), static_cast<Enemy*>(bottom.Get())}) {
        if (!half) continue;
        half->gameObject()->SetActive(true);
        half->transform()->SetParent(nullptr);
        half->hitVector = hitVector;
    }
    // Without a ball both heights are equal, the strict comparison fails and the bottom is the
    // half that takes the damage.
    const float ballY = ball ? ball->transform()->position().y : transform()->position().y;
    if (ballY > transform()->position().y) {
        // Struck from above: the top goes with it and the bottom runs on.
        if (top) top->TakeDamage();
    } else {
        if (bottom) bottom->TakeDamage();
        if (top) top->StartBouncing();
    }
}

void Doubloon::Update() {
    if (PausedOrAsleep(DOUBLOON_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    const float dt = TimeKeeper::capDeltaTime;

    if (stateTimer >= 0) {
        stateTimer -= dt;
        // Both branches rearm the timer; left below zero, it would fail the outer test for good.
        // Firing adds the wait: on normal, 0.01 minus a step of 0.03 is -0.02, and the next wait
        // is 1.98. A turn sets 0.25 instead, after which the facing is tested again before a shot.
        if (stateTimer <= 0) {
            if (!FacingBall()) {
                FaceBall();
                vel = {facing.x * SPEED_WALK[dif], 0, 0};
                stateTimer = DOUBLOON_TURN_TIME;
            } else {
                // It fires on the move; the overshoot carries into the next wait.
                stateTimer += SHOT_TIME[dif];
                FireProjectile({});
            }
        }
    }
    TurnAtLedgesAndWalls(SPEED_WALK[dif], "");

    footstepTimer -= dt;
    if (footstepTimer <= 0) {
        footstepTimer += DOUBLOON_STEP_TIME;
        if (sounds.size() > SOUND_FOOTSTEP && sounds[SOUND_FOOTSTEP]) {
            sounds[SOUND_FOOTSTEP]->SetPitch(eng::Random::Range(DOUBLOON_STEP_PITCH_LOW, DOUBLOON_STEP_PITCH_HIGH));
            sounds[SOUND_FOOTSTEP]->Play();
        }
    }
}
