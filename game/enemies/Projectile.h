#pragma once
// Base of every shot, thrown object and hazard an enemy fires. Projectiles are never created in
// play: each enemy owns a fixed pool of them and Enemy::FireProjectile places one, gives it a
// velocity, switches it on and calls Reset. The shot then flies on its own step, hurts the ball on
// contact, stops at any non-empty tile, may burn out, and switches itself off when spent, which
// hands it back to the pool.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/world/Hittable.h"

class Enemy;

class Projectile : public Hittable {
public:
    // A flight that ends this late is over on the next step at any normal frame rate, while a
    // hit animation starting now still gets its first frame drawn.
    static constexpr float PROJECTILE_END_DELAY = 0.01f;
    // How far beyond the screen a shot that has been seen may go before it is dropped.
    static constexpr float PROJECTILE_OFFSCREEN_MARGIN = ONSCREEN_MARGIN;

    // After hurting the ball the flight ends; otherwise the shot passes on, collider off, until
    // the ball has left.
    bool destroyOnHit = false;
    // No tile-grid test.
    bool ignoreColliders = false;
    // A contact also webs the ball.
    bool causeSlow = false;
    // Hurt the ball or met the grid; set once per flight.
    bool hasHit = false;
    // The owner, set by the owner's set-up.
    eng::Ref<Enemy> parent;
    // Free for subclasses.
    int count = 0;
    // Seconds left before BurnOut; 0 or less: never.
    float burnOutTime = 0;
    bool dontDestroyIfOffScreen = false;
    // 0 on normal, 1 on hard and severe.
    int dif = 0;
    // Seconds left before the shot switches itself off; 0: not ending.
    float dTime = 0;

    // Hittable set-up, owner name, difficulty. Subclasses then call WaitInPool().
    void Start() override;
    // Impact effects: gathered back first, so a reused shot never releases a stale effect.
    void ReleaseParticles() override;
    // The contact with the ball.
    void OnHit() override;

    // --- Added, in this order ---
    // Before the ball is hurt.
    virtual void OnHitBall() {}
    // A fresh flight; called after vel is set and the shot switched on.
    virtual void Reset();
    virtual void BurnOut() {}
    // The flight ends shortly.
    virtual void HitSomething();
    // Collider back on once the ball has left.
    virtual void CheckForReenable();
    // The per-frame step; subclasses call it first.
    void Update() override;

    // Animation event at the end of a hit animation.
    void HitAnimationFinished();
    // Every impact effect back under the shot, at its centre, reset and off.
    void ResetParticles();
    // Prepares the first flight and switches the shot off to wait in its owner's pool; a shot that
    // was already fired before its set-up ran keeps flying.
    void WaitInPool();

    // The game's difficulty folded onto the two table entries.
    static int DifficultyIndex();

protected:
    // Set-up has run; a Reset before it happened means the shot was fired from a pool that was
    // never switched on.
    bool setUp = false;
    bool firedBeforeSetUp = false;
    bool preparingPool = false;  // the Reset running is the set-up's, not a firing
    // Sound slot 0, for shots that sound when fired; silent for the set-up's Reset.
    void PlayFiringSound();
    // Looks up what Reset needs when it runs before the set-up.
    void LinkBeforeSetUp();
    // The step of this frame.
    static float StepTime();
    // Counts timer down by dt; true once it has run out, and the timer then stands at 0.
    static bool CountDown(float& timer, float dt);
    void SwitchOff();
};
