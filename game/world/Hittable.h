#pragma once
// Base of everything the ball can touch and that answers the touch: enemies, projectiles,
// pickups, blocks. Holds the contact protocol (one OnHit per contact, however long the ball
// rests against the object), the links to the level, the contents released on death, the death
// effects, pause handling and the screen-distance queries actors use to decide they are active.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Bounds.h"

namespace eng {
class Animator;
class AudioSource;
class Collider2D;
class GameObject;
class SpriteRenderer;
}  // namespace eng

class BallTarget;
class GameMaster;
class MapContainer;
class ObjectPooler;
class Particle;

class Hittable : public eng::Behaviour {
public:
    // The look a ball killed by this object takes.
    static constexpr int BALLDEATHEFFECT_NULL = 0;
    static constexpr int BALLDEATHEFFECT_ICE = 1;
    static constexpr int BALLDEATHEFFECT_FIRE = 2;
    static constexpr int BALLDEATHEFFECT_ELEC = 3;
    static constexpr int BALLDEATHEFFECT_WEB = 4;

    static constexpr float OVERLAP_PROBE_DISTANCE = 4;  // the ball's four probe points
    static constexpr float ONSCREEN_MARGIN = 32;
    static constexpr float LEAF_INTERVAL = 0.1f;
    static constexpr float LEAF_PROBE_HEIGHT = 4;
    static constexpr int FOLIAGE_MASK = 1 << 9;
    static constexpr float SOUND_SPATIAL_BLEND = 0.5f;

    bool reflectsBall = true;
    bool preventBallTrap = false;
    bool makeImpactSound = false;
    bool justReflectedBall = false;
    bool disableUntilBallLeaves = false;
    bool pushBall = false;
    bool pushStoppedBall = false;
    bool hardRebound = false;
    bool directedRebound = false;
    eng::Vector3 directedReboundVel;
    eng::Ref<eng::Collider2D> coll;
    eng::Bounds bnds;
    eng::Ref<eng::SpriteRenderer> rend;
    std::vector<eng::Ref<eng::AudioSource>> sounds;
    eng::Ref<eng::Animator> anim;
    eng::Ref<GameMaster> gm;
    eng::Ref<ObjectPooler> op;
    eng::Ref<eng::GameObject> contentsPrefab;
    eng::Ref<eng::GameObject> contents;
    eng::Vector3 contentsOffset;
    eng::Vector3 hitVector;
    eng::Vector3 hitAngle;
    bool hit = false;
    eng::Vector3 damageVectorOffset;
    eng::Ref<eng::GameObject> ball;  // "Ball"; its BallTarget answers the contact
    int tilePosX = 0, tilePosY = 0;
    eng::Ref<MapContainer> mapC;
    bool ignorePause = false;
    bool dontReanimateOnUnpause = false;
    bool paused = false;
    bool hasBeenOnScreen = false;
    bool onScreen = false;
    bool inWater = false;
    eng::Vector3 vel;
    eng::Vector3 ballReboundAngle;
    bool justPushedBall = false;
    bool crushedBallEscapes = false;
    std::vector<eng::Ref<eng::GameObject>> deathParticle;
    std::vector<eng::Ref<Particle>> deathParticleScripts;
    bool triggerLeaves = false;
    float leafTimer = 0;
    std::string initialParentName;  // the owner of a projectile; empty otherwise
    int ballDeathProperty = BALLDEATHEFFECT_NULL;

    // --- Overridable, in this order ---
    // Set-up before the first frame; subclasses call it first.
    void Start() override;
    virtual eng::Routine CycleParticles();
    virtual void ReleaseParticles();
    virtual void ReleaseContents();
    virtual bool OverlapsBall();
    virtual void DoAfterHit() {}
    virtual void FinishGettingHit() {}
    virtual void CheckPauseStatus();
    virtual void OnHit() {}
    virtual void OnHitBySword() {}
    virtual void OnHitByVidavazezazud(eng::Vector3 lanternPos);
    // True spends the fireball.
    virtual bool OnHitByFireball(eng::Vector3 fireballPos);
    virtual eng::Vector3 GetVel();

    // --- Contact ---
    // The ball touched the object with velocity ha; ignored while a contact is in progress.
    void GetHit(eng::Vector3 ha);
    eng::Routine TurnOffHitFlag();
    void CheckForTrappedBall();
    // The ball's part of the object, when the ball is there.
    BallTarget* ballTarget() const;

    // --- Screen queries (whole units) ---
    int ScreenDistH() const;
    int ScreenDistV() const;
    bool OnScreen(int distance) const;
    void CheckIfOnScreen();
    int CenterScreenMaxPerpDist() const;

    // --- Surroundings ---
    void CheckForLeaves();
    // True on the frame the object dives in or comes out.
    bool CheckForSplash();
    // Volume for a sound heard within range of the ball; below 0 means silence.
    float SetProximityVolume(float range) const;

    void InstantiateContents();

private:
    eng::Vector3 BallPosition() const;
    float ScreenTop() const;
};
