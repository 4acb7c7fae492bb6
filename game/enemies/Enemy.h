#pragma once
// Base of every enemy and boss. Answers the ball's touch with the damage cone, owns health, the
// short invincibility and flash after a hit, death (contents released, the body's fall), the pool
// of projectiles the enemy reuses, and the per-frame step: sensing the tile grid, moving with
// floors and walls clipping the step, re-enabling the collider once the ball has left.
//
// Every enemy is built the same way; each numbered step is one place here:
//   1. tables        [normal, hard] arrays filled in the constructor, read at dif
//   2. set-up        Start(): Enemy::Start() first, then the enemy's own settings
//   3. frame         if (PausedOrAsleep(window)) return; Enemy::Update(); if (health <= 0) return;
//                    then the state timer and the state's rules
//   4. state timer   RunStateTimer(stateTimer) is true once when the timer runs out
//   5. animations    PlayStateAnimation("Walk") plays "<Class>_Walk"
//   6. turning       TurnAtLedgesAndWalls(speed, "Turn")
//   7. trapped       StandStillIfTrapped(): stands while both ways are closed
//   8. firing        FireProjectile(vel)
//   9. damage        CalcDamageAngle / HandleHit / TakeDamage / Die
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/level/RecolorRenderer.h"
#include "game/world/Hittable.h"

class BreakableBlock;

class Enemy : public Hittable {
public:
    // Answers to a touch of the ball.
    static constexpr int DCODE_NEUTRAL = 0;  // the ball bounces; nobody is hurt
    static constexpr int DCODE_WIN = 1;      // the ball is hurt
    static constexpr int DCODE_LOSE = 2;     // the enemy is hurt

    // Sound slots.
    static constexpr int SOUND_DIE = 0;
    static constexpr int SOUND_DAMAGE = 1;
    static constexpr int SOUND_REBOUND = 2;

    static constexpr int ONGROUND_LEFT = 0;
    static constexpr int ONGROUND_CENTER = 1;
    static constexpr int ONGROUND_RIGHT = 2;
    static constexpr int TOUCHINGWALL_LEFT = 0;
    static constexpr int TOUCHINGWALL_RIGHT = 1;

    static constexpr float INVINCIBILITY_TIME = 0.4f;
    static constexpr float ENEMY_HIT_STUN = 0.05f;
    static constexpr float ENEMY_DEATH_HOP = 100;       // upward speed of a dead body
    static constexpr float ENEMY_DEATH_KNOCKBACK = 4;   // times hitVector.x
    static constexpr float ENEMY_SPECIAL_KILL_KNOCKBACK = 2;
    static constexpr int ENEMY_DEAD_SORTING_ORDER = 10;
    static constexpr float ENEMY_TRAPPED_WALL_DISTANCE = 4;
    static constexpr float ENEMY_TRAPPED_PROBE_HALF_WIDTH = 16;
    static constexpr int ENEMY_DEFAULT_WINDOW = 7;
    static constexpr int ENEMY_SPLASH_WINDOW = 23;
    static constexpr float ENEMY_SPLASH_GRACE = 0.5f;  // no splashes in the level's first half second
    static constexpr float ENEMY_WIND_GAIN = 2.5f;
    // Below the level's bottom by this much, an enemy can only be falling out of the world.
    static constexpr float ENEMY_FALL_OUT_MARGIN = 64;

    const eng::Vector3 FACING_LEFT{-1, 1, 0};
    const eng::Vector3 FACING_RIGHT{1, 1, 0};

    // [0] the answer inside the damage cone, [1] outside it.
    std::vector<int> damageCode;
    eng::Vector3 damageVector;  // the cone's axis
    float damageRange = 90;     // full opening angle, degrees
    bool initialized = false;
    eng::Vector3 facing{-1, 1, 0};
    bool overrideDefaultSFX = false;
    eng::Vector3 projectileLaunchOffset;
    bool dontMoveThroughWalls = true;
    bool dontMoveThroughFloors = true;
    bool dontEnterWater = false;
    bool dontLeaveWater = false;
    bool dontMoveThroughCeilings = false;
    bool treatSlopesAsSolid = true;
    bool destroyIfOffScreen = false;
    bool walkOnBlocks = true;
    bool walkOnSlopes = false;
    bool detectGround = false;
    bool detectWalls = false;
    bool detectCeilings = false;
    bool dontUnparentProjectiles = false;
    bool dontPlayDeathAnimation = false;
    bool dontFallOnDeath = false;
    bool dontCauseDamageOnHit = false;
    bool spawnHitSparkOnDeath = true;
    bool dontSpawnHeart = false;
    bool causeSplash = false;
    bool ignoreWind = false;
    bool dontAddToEnemyList = false;
    bool dontAddToKOCount = false;
    bool isBoss = false;
    int bossID = 0;
    bool reboundMode = false;
    eng::Ref<RecolorRenderer> rRend;
    bool isFlashing = false;
    int health = 1;
    float invincTime = 0;

    // Sensing, refreshed by the base step.
    float onGroundTestSizeX = 8, onGroundTestSizeY = 8;
    std::array<float, 2> wallTestHeight{8, 8};
    std::array<bool, 3> onGround{};
    std::array<bool, 2> touchingWall{};
    bool rebounded = false;
    std::array<float, 3> groundDistance{};
    std::array<float, 3> ceilingDistance{};
    std::array<float, 2> wallDistance{};
    eng::Vector3 reboundNormal;
    std::array<eng::Ref<BreakableBlock>, 3> standingBlock{};
    std::array<eng::Ref<BreakableBlock>, 3> standingBlockOld{};

    std::vector<eng::Ref<eng::GameObject>> projectile;  // the pool FireProjectile draws from
    float deathXVelModifier = 1;
    float deathYVel = 300;  // downward acceleration of a dead body
    eng::Vector3 preDeathVel;
    int dif = 0;  // 0 normal, 1 hard and severe
    eng::Vector3 lastBallHitPos;
    bool fellOffScreen = false;

    // --- Hittable ---
    // Base set-up (pattern step 2); subclasses call it first.
    void Start() override;
    void OnHit() override;
    void OnHitBySword() override;
    void OnHitByVidavazezazud(eng::Vector3 lanternPos) override;
    bool OnHitByFireball(eng::Vector3 fireballPos) override;
    eng::Vector3 GetVel() override;

    // --- Overridable, in this order ---
    virtual void OnHitBall() {}
    virtual void OnNeutralHit() {}
    virtual int CalcDamageAngle();
    virtual void HandleHit(int response);
    virtual void TakeDamage();
    virtual void Die();
    virtual void FireProjectile(eng::Vector3 projVel);
    virtual void EndStun() {}
    virtual void OnRebound() {}
    virtual void OnPostRebound(eng::Vector3 normal) { (void)normal; }
    virtual void LoseFooting();
    // The base step: screen bookkeeping, sensing, the move, flash, the dead body's fall.
    void Update() override;

    // --- Pattern helpers ---
    // Step 3 (a, b): pause check, then true while paused or alive and more than window units
    // outside the scroll window. The caller returns when it is true.
    bool PausedOrAsleep(int window);
    // Step 4: counts timer down while it is above 0; true once, when it reaches 0 or below
    // (then it stands at 0). Exactly 0 counts: 0.1 - 5 x 0.02 lands there in float.
    static bool RunStateTimer(float& timer, float dt);
    bool RunStateTimer(float& timer);
    // The variant that also counts down at 0, so a timer set to 0 runs out on the next frame.
    bool RunStateTimerFromZero(float& timer);
    // A repeating timer: counts down while above 0; at 0 or below it gains period and is true,
    // keeping the remainder so the beat never drifts.
    static bool RunPeriodTimer(float& timer, float period, float dt);
    // Step 5: plays "<Object>_<name>" on the animation player, or "<Class>_<name>" when the data
    // has no state under the object's name (an object placed as "Waddler3").
    void PlayStateAnimation(const std::string& name);
    std::string StateAnimationName(const std::string& name);
    // The registered class name of this enemy ("Waddler").
    std::string ClassName() const;
    // Step 6: walkers turn back at a missing foothold or a wall ahead. True when it turned. An
    // empty turnAnimation turns without one.
    bool TurnAtLedgesAndWalls(float walkSpeed, const std::string& turnAnimation);
    // Step 7: true when both ways are closed; the velocity is then zero.
    bool StandStillIfTrapped();

    // --- Hopping: enemies that leap and fall under their own gravity ---
    // Landings are looked for only below this height; higher up a hopper can only fall.
    static constexpr float HOP_LANDING_CEILING = 128;
    // The fall of this frame: vel.y loses accel x the game step.
    void ApplyFall(float accel);
    // Below HOP_LANDING_CEILING, the ground is nearer than this frame's drop.
    bool HopLanded() const;
    // The ground below is a floor to land on, not the level's bottom edge under a pit.
    bool GroundAbovePit() const;
    // In the air: moving left against the left wall it faces right at +speed, then the same to
    // the right. True when it turned.
    bool TurnAtWallsInAir(float speed);

    // --- Pushed, thrown and hazards: walkers the ball knocks about ---
    // Above this many units of contact offset, a push throws up an air puff.
    static constexpr float KNOCKBACK_PUFF_OFFSET = 5;
    static constexpr float AIR_PUFF_AHEAD = 2;
    // Pushed away from the ball: x velocity hitVector.x x speedPerUnit (stronger the further
    // off-centre the contact), z 0, y kept; a hard push away from any wall throws up a puff.
    void KnockBack(float speedPerUnit);
    // The test of step 6 without the turn: moving toward a missing foothold or a wall.
    bool LedgeOrWallAhead() const;
    // Zero velocity when it points into a wall it touches. True when it stopped.
    bool StopAgainstWall();
    // An air puff 2 units ahead on the side dir points to, mirrored to it.
    void SpawnAirPuffAhead(float dir);
    // The tile dy above (below, when negative) its centre is a damage tile.
    bool DamageTileAt(float dy) const;
    // On the ground and still moving down: a fall or a hop has just ended.
    bool TouchedDown() const;
    // The timer variant that counts down whatever its value: standing at 0 it runs out on every
    // frame, so a state can test each frame until its condition holds.
    bool RunStateTimerEveryFrame(float& timer);

    // --- Bombs: knocked into the air by the ball, bursting in a ring of shots ---
    // count shots at speed in a full circle, the first straight up, each turned 360 / count
    // degrees counter-clockwise from the last; each leaves from offset less its direction.
    void FireRing(int count, float speed, eng::Vector3 offset);
    // One frame of a knocked flight: faces the way it flies, falls under gravity, drops straight
    // when falling against a wall ahead, stops rising under a ceiling.
    void KnockedFlight(float gravity);

    // A boss of a rush tells the rush controller of its death, once, however it died: by a hit,
    // the sword, a fireball or the lantern.
    void ReportRushDeath();
    bool rushDeathReported = false;

    void UnparentProjectiles();
    void FaceBall();
    bool FacingBall() const;
    void SetRecolorGradient(const RecolorRenderer::RecolorColor& colors);
    void DisableRecolorGradient();
    void SetToFlashing();
    void HandleDamageFlash();

    // --- Sensing and movement ---
    void CheckGround();
    void CheckWalls();
    void CheckCeilings();
    bool OnGround() const;
    float LowestGroundDistance() const;
    float LowestCeilingDistance() const;
    void Move();
    void CheckReboundsAndMove();
    void LandOnGround();
    bool CheckIfTrapped();

    // The digit at index of a sprite name, or -1 when the name is shorter or the character is
    // not a digit: frame-synced parts read their offset from it.
    static int SpriteFrameDigit(const std::string& spriteName, size_t index);

protected:
    // Far below the level: a body or a walker that fell out is switched off rather than falling
    // forever; a living one counts as having left the level.
    bool CheckFellOutOfLevel();
    float LevelBottom() const;
    // Plays the sound source at slot, when the enemy has one there.
    void PlaySound(int slot);
    // Starts it up to maxDelay seconds later, at random, so that neighbours' loops do not play in step.
    void PlaySoundAfterRandomDelay(int slot, float maxDelay);
    void StopSound(int slot);

private:
    eng::Vector3 BallPos() const;
    eng::Vector3 BallVel() const;
    long flashFrame = 0;
};
