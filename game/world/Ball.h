#pragma once
// The player's ball, on the object "Ball" of every level scene. It flies straight at a cruising
// speed, rebounds off whatever its three probes meet, is steered by swipes (touch, mouse, pad),
// can be held by a status (web, bubble, sand, sword, capture), takes damage, dies, and reacts to
// water, wind, sand, waterfalls and foliage. Every other level object reaches it by name and
// reads its position, vel, status and invincTime.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/world/BallTarget.h"

namespace eng {
class Animator;
class AudioReverbZone;
class AudioSource;
class Collider2D;
class GameObject;
class SpriteRenderer;
}  // namespace eng

class EffectWeb;
class GameMaster;
class Hittable;
class InputRecorder;
class MapContainer;
class ObjectPooler;
class OverMaster;

class Ball : public eng::Behaviour, public BallTarget {
public:
    // Statuses.
    static constexpr int STATUS_NORMAL = 0;
    static constexpr int STATUS_WEB = 1;
    static constexpr int STATUS_BUBBLE = 2;
    static constexpr int STATUS_SAND = 3;
    static constexpr int STATUS_SWORD = 4;
    static constexpr int STATUS_CAPTURE = 5;

    // Death kinds (deathState).
    static constexpr int DEATH_NORMAL = 0;
    static constexpr int DEATH_COYOTE = 1;
    static constexpr int DEATH_HARDHIT = 2;
    static constexpr int DEATH_MMVII = 3;
    static constexpr int DEATH_WATER = 4;
    static constexpr int DEATH_ICE = 5;
    static constexpr int DEATH_FIRE = 6;
    static constexpr int DEATH_ELEC = 7;
    static constexpr int DEATH_WEB = 8;
    static constexpr int DEATH_WIND = 9;

    // The ball object's sound sources, in this order.
    static constexpr int SOUND_HIT = 0;
    static constexpr int SOUND_WHOOSH = 1;
    static constexpr int SOUND_DAMAGE = 2;
    static constexpr int SOUND_DIE = 3;
    static constexpr int SOUND_HEART = 4;  // not played by the ball; keeps its place
    static constexpr int SOUND_SPLOOSH = 5;
    static constexpr int SOUND_WEB = 6;
    static constexpr int SOUND_LEAFCRUNCH = 7;
    static constexpr int SOUND_SAND = 8;
    static constexpr int SOUND_WARNING = 9;
    static constexpr int SOUND_LEAFRUSTLE = 10;
    static constexpr int SOUND_WATERFALL = 11;
    static constexpr int SOUND_WEBBREAK = 12;
    static constexpr int SOUND_POOF = 13;
    static constexpr int SOUND_WINK = 14;
    static constexpr int SOUND_DROWN = 15;
    static constexpr int SOUND_COYOTE = 16;
    static constexpr int SOUND_ELEC = 17;
    static constexpr int SOUND_COUNT = 18;

    static constexpr float DEFAULT_SPEED = 96;
    static constexpr float SWORD_SPEED = DEFAULT_SPEED * 1.3f;
    static constexpr float COLLISION_DAMP = 0.9f;
    static constexpr int MAX_COLLISION_COUNT = 3;
    static constexpr float HIT_DETECTION_SIZE = 2.5f;
    static constexpr float WATER_REBOUND_TAX = 0.85f;
    static constexpr float LAUNCH_THRESHOLD = 0.95f;
    static constexpr int ESCAPE_WEB = 25;
    static constexpr int ESCAPE_BUBBLE = 15;
    static constexpr int KOS_TO_FREE_HEART = 8;
    static constexpr float BUOYANCY = 70;
    static constexpr float WATER_DRAG = 0.2f;
    static constexpr float WEB_DRAG = -0.99f;
    static constexpr float INVINCIBILITY_TIME = 1.2f;
    static constexpr int UW_SAMPLING_RATE = 20;
    static constexpr float RESTART_DELAY = 2.5f;
    static constexpr float DEBUG_INVINCIBILITY = 8000000;

    static constexpr int MOVEANIM_NORMAL = 0;
    static constexpr int MOVEANIM_STRETCH = 1;
    static constexpr int MOVEANIM_SQUASH = 2;

    // Physics layers of the ball's queries.
    static constexpr int MASK_PROBE = (1 << 8) | (1 << 10);  // geometry and objects
    static constexpr int MASK_WALL = 1 << 8;
    static constexpr int MASK_FOLIAGE = 1 << 9;
    static constexpr int LAYER_GEOMETRY = 8;
    static constexpr int LAYER_ESCAPED = 11;  // a trapper waits here until the ball is clear
    static constexpr int MASK_ESCAPED = 1 << LAYER_ESCAPED;

    // --- Movement ---
    eng::Vector3 vel;
    float speed = DEFAULT_SPEED;
    int status = STATUS_NORMAL;
    int statusStopCount = 0;
    int angle = 0;  // eighth of the circle of the last velocity set, clockwise from up
    eng::Vector3 initialVel;
    int KOCount = 0;
    int collisionCountLastFrame = 0;
    float timeSincePlayerRedirect = 0;
    float bubbleTimer = 0, bubbleSubTimer = 0, bubbleSubTimerBase = 0;
    float touchThreshold = 20;

    // --- Parts of the ball object and its children ---
    std::vector<eng::Ref<eng::AudioSource>> sounds;
    eng::Ref<eng::SpriteRenderer> rend;
    eng::Ref<eng::Animator> anim;
    std::array<std::string, 8> animNames;
    eng::Ref<EffectWeb> effectWeb;
    eng::Ref<eng::SpriteRenderer> effectSand;
    eng::Ref<eng::Animator> effectMove;
    eng::Ref<eng::Animator> effectWaterfall;
    eng::Ref<eng::SpriteRenderer> effectWaterfallRend;
    std::array<eng::Ref<eng::Animator>, 2> effectPuff;
    eng::Ref<eng::AudioReverbZone> reverbZone;

    // --- Pointer and stick ---
    bool touched = false;
    bool launched = true;
    bool manuallyStopped = false;
    int curTouchID = -1;
    eng::Vector3 touchPos, newPos;
    bool controllerReleased = true;

    bool inWater = false;
    bool inWaterfall = false;

    // --- Recovery from inside a collider ---
    bool insideCollider = false;
    eng::Ref<eng::Collider2D> colliderInside;
    eng::Vector3 lastValidPos;
    bool lockVelUntilOutOfCollider = false;

    bool lockVel = false;
    bool leavingLevel = false;
    bool hasKey = false;

    // --- Damage ---
    int health = 5;
    int maxHealth = 5;
    float invincTime = 0;
    bool flashing = false;
    bool justGotHitHard = false;
    float hitHardTimer = 0;
    eng::Vector3 hitHardVector;
    eng::Vector3 lastCollisionNormal;

    bool eventPaused = false;
    bool userControl = true;
    bool paused = false;

    int recordSampleTimer = 0;
    eng::Vector3 velLastFrame;

    bool suppressDamageSparks = false;
    bool suppressDeathPuff = false;
    bool suppressDamageSlowdown = false;

    int deathState = DEATH_NORMAL;
    float deathFallTimer = 0;
    float deathFallRate = 400;

    float moveAnimTimer = 0;
    int moveAnimState = MOVEANIM_NORMAL;

    eng::Color sandColor{0.9725f, 0.9568f, 0.7215f, 0.5f};
    std::array<int, 3> MAX_HEALTH{5, 5, 1};

    eng::Ref<OverMaster> om;
    eng::Ref<GameMaster> gm;
    eng::Ref<ObjectPooler> op;
    eng::Ref<MapContainer> mapc;
    eng::Ref<InputRecorder> ir;

    ~Ball() override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // --- Movement and level edges (Ball.cpp) ---
    // Holds the ball for a scripted event (true) or frees it.
    void EventPause(bool pause);
    // A hittable that trapped the ball no longer overlaps it.
    void LeaveCollider() override;
    // Flies the ball out of the level's right edge (unless severe finds something missed).
    void LeaveLevel();
    void PlayImpactSound();
    // Rebound-count-limited movement along vel for this frame.
    void MoveStep();
    void StoppedCheck();
    void InsideCheck();
    // Makes the trapper transparent to the ball until the ball is clear of it.
    eng::Routine DisableColliderUntilILeave(eng::Ref<eng::Collider2D> trapper);

    // --- Steering and statuses (BallStatus.cpp) ---
    void SetVel(eng::Vector3 newVel, bool playEffect, bool playStretch, bool playSquash);
    void SetStatus(int statToAdd);
    void BreakWeb();
    void ShakeOffStop();
    bool Stopped() const;
    // The stretch clip (0..7) for a direction; a squash is the same set turned by 90 degrees.
    int GetStretchAngle(eng::Vector3 vec, bool squash) const;
    void PlayWhooshSound();
    void HideMoveEffect();
    void SwitchToIceSounds(EffectWeb* passWeb);
    void AcceptInput();
    void AcceptControllerInput();
    void AcceptKeyInput();

    // --- Damage and death (BallDamage.cpp) ---
    void TakeDamage(eng::Vector3 collisionNormal, eng::Vector3 reboundAngle, int damageCode) override;
    void DieInstant();
    void DamagedEnemy();
    void GetHitHard(eng::Vector3 hitHardVector, float hitHardTime);
    void GetAutoRebounded(eng::Vector3 newVector);
    void TurnOffInvincibility();
    void SetRecolorGradient(eng::Color cBlack, eng::Color cGray, eng::Color cWhite);
    void DisableRecolorGradient();
    void AddHealth();
    void AddKOCount();
    void Die(eng::Vector3 collisionNormal, int damageCode);
    void PlayPuff();
    bool Dead() const { return health < 1; }

    // --- Water, wind, sand and terrain (BallSurroundings.cpp) ---
    void CreateBubbles();
    void CreateSplash();
    void CheckForWaterfall();
    // The ball's part of the treasure show.
    eng::Routine PlayTreasureGet(bool hidden, eng::Vector3 treasurePos);

    // Angle of v in degrees clockwise from up, 0..360.
    static float AngleFromUp(eng::Vector3 v);
    // The eighth of the circle (0..7) for an angle from up; 337.5 and above wrap to 0 (up).
    static int DirectionIndex(float angleFromUp);

private:
    eng::AudioSource* Sound(int which) const;
    void PlaySound(int which);
    void PlaySound(int which, float pitch);
    void PlayAnim(const std::string& state);
    void FollowPause();
    void MoveStepPass(float& travel, int& contacts, bool& permission, eng::Ref<Hittable>& current);
    void Reflect(eng::Vector3 n, bool hard, bool directed, eng::Vector3 directedVel, bool sound, bool& permission);
    void PlainContact(eng::GameObject* obj, eng::Vector3 normal, eng::Vector3 point);
    void PushOutOfWall();
    void LevelEdges();
    void InvincibilityStep();
    void DeathStep();
    void SandPuffs();
    void ApplyFlashFrame(bool frameB);

    void GhostSampling();
    void WaterStep();
    void WindStep();
    void WaterfallStep();
    void FoliageStep();
    void BubbleTrail();
    void ApplyStatusEntry(int statToAdd);

    eng::Routine DelayedSound(int which, float delay);
    eng::Vector3 Position() const;
    void SetPosition(eng::Vector3 p);
    bool PointerHeld() const;

};
