// The contact protocol, pause handling and screen queries shared by everything the ball touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/level/GameMaster.h"
#include "game/world/BallTarget.h"
#include "game/world/Hittable.h"
#include "game/world/SimpleDamager.h"
#include "support/WorldFixture.h"

using eng::GameObject;
using eng::Vector3;

namespace {

// Exercises the contact, pause, screen and water logic of Hittable, and SimpleDamager on top of
// it, without a playable level. The fixture first sets up a recording ball, a camera and a
// disabled GameMaster; a test then makes its object beside them and gives it a Step to set itself
// up. After that the tests call GetHit and the query methods directly, moving the ball or the
// object by hand in between. GameMaster::gamePaused is static and outlives a test, so the fixture
// clears it both before and after.
constexpr int LAYER_OBJECTS = 10;

// Stands in for the player's ball: records what it is told.
class RecordingBall : public eng::Behaviour, public BallTarget {
public:
    // Keeps the arguments of one TakeDamage call. Nothing is filtered or merged, so the length of
    // the list is the number of times damage was dealt.
    struct Damage {
        Vector3 normal, rebound;
        int code;
    };
    std::vector<Damage> damage;
    int leaves = 0;
    void TakeDamage(Vector3 normal, Vector3 reboundAngle, int damageCode) override {
        damage.push_back({normal, reboundAngle, damageCode});
    }
    void LeaveCollider() override { ++leaves; }
};

// Counts its answers; can switch its collider off on a hit like an enemy that lets the ball pass.
class CountingHittable : public Hittable {
public:
    int hits = 0, swordHits = 0;
    // Set by a test after Make. The switch happens inside OnHit, while GetHit is still at work,
    // which is the order an object that gives way to the ball produces.
    bool collOffOnHit = false;
    void OnHit() override {
        ++hits;
        if (collOffOnHit) coll->SetEnabled(false);
    }
    void OnHitBySword() override { ++swordHits; }
};

class HittableTest : public WorldTest {
protected:
    HittableTest() {
        ballObject = GameObject::Create("Ball");
        ball = ballObject->AddComponent<RecordingBall>();
        ballObject->transform()->SetPosition({100, 50});
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({228, 72});
        camera = cam->AddComponent<eng::Camera>();  // the screen runs from y 0 to 144
        {
            eng::LogCapture quiet;  // the controller misses the rest of a level here
            GameObject* gmObject = GameObject::Create("GameMaster");
            master = gmObject->AddComponent<GameMaster>();
            // Disabled so that its own updates cannot overwrite the scroll window and water level
            // that the tests write into it.
            master->SetEnabled(false);  // only its fields are read here
            Step();
        }
        // Has to come after the controller has been created and stepped, since that is what sets
        // the flag. Left at true, it would make the objects pause at their first check.
        GameMaster::gamePaused = false;  // a level opens paused until its wipe
    }
    ~HittableTest() override { GameMaster::gamePaused = false; }

    // Adds the collider before T, so it is already on the object when T looks for one. The box is
    // centred on pos and reaches 8 units each way. Set-up is not finished on return: callers
    // change fields first and then run a Step.
    template <class T = CountingHittable>
    T* Make(const std::string& name, Vector3 pos, int layer = LAYER_OBJECTS) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(pos);
        go->AddComponent<eng::BoxCollider2D>()->SetSize({16, 16});
        return go->AddComponent<T>();
    }
    // Moves the horizontal view edges that ScreenDistH and OnScreen measure against. The camera
    // itself stays where it is.
    void SetWindow(float left, float right) {
        master->scrollPosL = left;
        master->scrollPosR = right;
    }
    void MoveBall(Vector3 p) { ballObject->transform()->SetPosition(p); }

    GameMaster* master = nullptr;
    GameObject* ballObject = nullptr;
    RecordingBall* ball = nullptr;
    eng::Camera* camera = nullptr;
};

}  // namespace

GLANCE_COMPONENT(RecordingBall, eng::Behaviour) {}
GLANCE_COMPONENT(CountingHittable, Hittable) {}

// --- Contact protocol ---

TEST_F(HittableTest, BallRestingAgainstObjectGivesOneHitUntilItLeaves) {
    auto* h = Make("Block", {104, 50});  // the ball's centre is inside the box
    Step();
    h->GetHit({10, 0});
    for (int i = 0; i < 5; ++i) {
        Step();
        h->GetHit({10, 0});
    }
    EXPECT_EQ(h->hits, 1);
    EXPECT_TRUE(h->hit);

    MoveBall({200, 50});
    // The flag is cleared by the object's own frames, not by moving the ball, so without these
    // steps the second GetHit would still be ignored.
    Step(2);
    EXPECT_FALSE(h->hit);
    MoveBall({100, 50});
    h->GetHit({10, 0});
    EXPECT_EQ(h->hits, 2);
}

// The probe sits 4 units to the right of the ball's centre. At x 105 it is at 109, inside the box
// that starts at 108; at x 103 it is at 107 and misses. The second answer needs no Step, as the
// positions are read at the time of the call.
TEST_F(HittableTest, ProbePointFourUnitsFromBallKeepsContact) {
    // The box spans x 108..124: only the ball's right probe point can reach it.
    auto* h = Make("Block", {116, 50});
    MoveBall({105, 50});
    Step();
    EXPECT_TRUE(h->OverlapsBall());
    MoveBall({103, 50});
    EXPECT_FALSE(h->OverlapsBall());
}

// An object may have switched its collider off and still need to know whether the ball is there.
// The test must leave the collider as it found it, or asking would make the object solid again.
TEST_F(HittableTest, OverlapTestWorksWithColliderOffAndRestoresIt) {
    auto* h = Make("Block", {104, 50});
    Step();
    h->coll->SetEnabled(false);
    EXPECT_TRUE(h->OverlapsBall());
    EXPECT_FALSE(h->coll->enabled());
}

// The ball never moves here, yet the hit flag is gone after one frame. An object that turns its
// collider off on a hit does not wait for the ball to leave, so it can answer again as soon as the
// collider is back.
TEST_F(HittableTest, ObjectSwitchingItsColliderOffGetsFreshHitNextFrame) {
    auto* h = Make("Passer", {104, 50});
    h->collOffOnHit = true;
    Step();
    h->GetHit({5, 0});
    Step();
    EXPECT_FALSE(h->hit);
    h->coll->SetEnabled(true);
    h->GetHit({5, 0});
    EXPECT_EQ(h->hits, 2);
}

TEST_F(HittableTest, ContactRecordsNameVectorsAndBallSide) {
    auto* plain = Make("Block", {120, 60});
    auto* shot = Make("Shot", {90, 40});
    // Set before the first Step and still in the contact name later, so set-up does not wipe a
    // name that is already there. Without one the brackets stay empty, as with the block.
    shot->initialParentName = "Thrower";
    plain->damageVectorOffset = {0, 4};
    Step();

    plain->GetHit({3, -2});
    EXPECT_EQ(ball->lastContactedObjectName, "Block ()");
    EXPECT_EQ(ball->lastContactedObject.Get(), plain);
    // Object minus ball plus the offset: (120, 60) - (100, 50) + (0, 4) = (20, 14). The hit angle
    // is the argument of GetHit, unchanged.
    EXPECT_EQ(plain->hitVector, Vector3(20, 14));
    EXPECT_EQ(plain->hitAngle, Vector3(3, -2));

    shot->GetHit({1, 1});
    EXPECT_EQ(ball->lastContactedObjectName, "Shot (Thrower)");
    EXPECT_EQ(ball->lastContactedObject.Get(), shot);
}

TEST_F(HittableTest, TrapPreventionNeedsBothFlagsAndClearsWhenBallLeaves) {
    struct Case {
        bool reflects, prevents, expectJust;
    };
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    float x = 104;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reflects << c.prevents);
        auto* h = Make("Block", {x, 50});
        MoveBall({x - 4, 50});
        h->reflectsBall = c.reflects;
        h->preventBallTrap = c.prevents;
        Step();
        h->GetHit({});
        EXPECT_EQ(h->justReflectedBall, c.expectJust);
        // Moves the next block 100 units on, well clear of the boxes left behind by earlier cases.
        x += 100;
    }

    auto* h = Make("Trapper", {x, 50});
    // reflectsBall is not touched here and the flag below is still raised, so reflecting is the
    // default.
    h->preventBallTrap = true;
    MoveBall({x, 50});
    Step();
    h->GetHit({});
    // While the ball still overlaps, the check changes nothing. Once it is away, the same call
    // drops the flag and tells the ball once through LeaveCollider.
    h->CheckForTrappedBall();
    EXPECT_TRUE(h->justReflectedBall);
    EXPECT_EQ(ball->leaves, 0);
    MoveBall({x + 100, 50});
    h->CheckForTrappedBall();
    EXPECT_FALSE(h->justReflectedBall);
    EXPECT_EQ(ball->leaves, 1);
}

TEST_F(HittableTest, ContactWithoutBallStillAnswersAndKeepsHitVector) {
    GameObject::Destroy(ballObject);
    // Lets the destruction take effect before the block is made, so the block never finds a ball.
    Step();
    auto* h = Make("Block", {104, 50});
    Step();
    h->hitVector = {7, 7};
    h->GetHit({1, 0});
    EXPECT_EQ(h->hits, 1);
    // The hit vector needs the ball's position, so without a ball the old value stays. The angle
    // comes from the caller and is updated all the same, and OnHit still runs.
    EXPECT_EQ(h->hitVector, Vector3(7, 7));
    EXPECT_EQ(h->hitAngle, Vector3(1, 0));
}

// --- Contents and death effects ---

TEST_F(HittableTest, ContentsWaitInsideUntilReleased) {
    GameObject* gem = GameObject::Create("Gem");
    gem->SetLayer(LAYER_OBJECTS);
    gem->AddComponent<CountingHittable>();
    gem->SetActive(false);
    auto* h = Make("Chest", {60, 30});
    h->contentsPrefab = gem;
    Step();
    ASSERT_TRUE(h->contents);
    GameObject* copy = h->contents;
    EXPECT_NE(copy, gem);
    EXPECT_EQ(copy->name, "Gem");
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->parent(), h->transform());
    EXPECT_EQ(copy->transform()->position(), Vector3(60, 30));

    h->contentsOffset = {0, 16};
    h->ReleaseContents();
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    EXPECT_EQ(copy->transform()->position(), Vector3(60, 46));
    EXPECT_EQ(copy->transform()->localScale(), Vector3(1, 1, 0));
}

TEST_F(HittableTest, ReleasedDeathEffectsFaceTheWayTheObjectFaced) {
    auto* h = Make("Walker", {80, 40});
    GameObject* puff = GameObject::Create("Puff", h->transform());
    puff->SetActive(false);
    // The empty entry must be tolerated and must keep its place: the script list ends up with two
    // entries, matching the prefab list index for index.
    h->deathParticle = {puff, nullptr};
    h->transform()->SetLocalScale({-1, 1, 1});
    Step();
    ASSERT_EQ(h->deathParticleScripts.size(), 2u);
    h->ReleaseParticles();
    EXPECT_TRUE(puff->activeSelf());
    EXPECT_EQ(puff->transform()->parent(), nullptr);
    // The effect has no parent any more, so the mirroring it used to inherit has to be carried
    // over into its own scale.
    EXPECT_EQ(puff->transform()->localScale(), Vector3(-1, 1, 1));
}

// --- Set-up ---

TEST_F(HittableTest, WrongPhysicsLayerIsLoggedAndSetUpGoesOn) {
    struct Case {
        int layer;
        bool logged;
    };
    const Case cases[] = {{0, true}, {9, true}, {8, false}, {10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        // A new capture for each case, so a message logged for an earlier layer cannot satisfy a
        // later one.
        eng::LogCapture log;
        auto* h = Make("Thing", {100, 50}, c.layer);
        Step();
        EXPECT_EQ(log.Contains("Hittable Thing not set to TestCollision or Objects layer!"), c.logged);
        EXPECT_EQ(h->gm.Get(), master);  // the rest of the set-up ran
        EXPECT_NE(h->coll.Get(), nullptr);
        GameObject::Destroy(h->gameObject());
    }
}

TEST_F(HittableTest, SetUpRoutesSoundsToEffectsAndTakesTile) {
    GameObject* go = GameObject::Create("Noisy");
    go->SetLayer(LAYER_OBJECTS);
    go->transform()->SetPosition({40, 150});
    auto* a = go->AddComponent<eng::AudioSource>();
    auto* b = go->AddComponent<eng::AudioSource>();
    auto* h = go->AddComponent<CountingHittable>();
    Step();
    // Both sources are collected in the order in which they were added, so an index into sounds
    // keeps its meaning.
    ASSERT_EQ(h->sounds.size(), 2u);
    EXPECT_EQ(h->sounds[0].Get(), a);
    EXPECT_EQ(h->sounds[1].Get(), b);
    EXPECT_EQ(a->outputAudioMixerGroup(), "SFX");
    EXPECT_FLOAT_EQ(b->spatialBlend(), 0.5f);
    EXPECT_EQ(h->tilePosX, 2);
    EXPECT_EQ(h->tilePosY, 1);
}

// --- Screen window ---

TEST_F(HittableTest, ScreenDistHMeasuresOutsideScrollWindowInWholeUnits) {
    auto* h = Make("Actor", {0, 50});
    Step();
    SetWindow(100, 356);
    struct Case {
        float x;
        int dist;
    };
    const Case cases[] = {{100, 0},  {356, 0},    {228, 0},  {99.5f, 0}, {90.7f, 9},
                          {-20, 120}, {356.9f, 0}, {370.9f, 14}, {1000, 644}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        h->transform()->SetPosition({c.x, 50});
        EXPECT_EQ(h->ScreenDistH(), c.dist);
    }
}

// An object exactly on the edge is not on screen with a margin of 0, but a margin of 1 takes it
// in. CheckIfOnScreen uses a wider margin for onScreen than for hasBeenOnScreen, so at the edge
// the first is set and the second is not.
TEST_F(HittableTest, OnScreenIsStrictAtWindowEdges) {
    auto* h = Make("Actor", {100, 50});
    Step();
    SetWindow(100, 356);
    EXPECT_FALSE(h->OnScreen(0));
    EXPECT_TRUE(h->OnScreen(1));
    h->CheckIfOnScreen();
    EXPECT_FALSE(h->hasBeenOnScreen);
    EXPECT_TRUE(h->onScreen);
    h->transform()->SetPosition({60, 50});  // 40 outside: beyond the 32-unit margin
    h->CheckIfOnScreen();
    EXPECT_FALSE(h->onScreen);
}

// The vertical view follows from the camera at y 72: 150.9 is 6.9 above 144 and gives 6. The
// centre distance takes the larger of the two axes, 88 here, where a straight line would give
// about 92.
TEST_F(HittableTest, ScreenDistVAndCentreDistance) {
    auto* h = Make("Actor", {228, 0});
    Step();
    struct Case {
        float y;
        int dist;
    };
    const Case cases[] = {{0, 0}, {144, 0}, {72, 0}, {-10.5f, 10}, {150.9f, 6}, {300, 156}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        h->transform()->SetPosition({228, c.y});
        EXPECT_EQ(h->ScreenDistV(), c.dist);
    }
    h->transform()->SetPosition({200.5f, 160});  // 27.5 across, 88 up
    EXPECT_EQ(h->CenterScreenMaxPerpDist(), 88);
}

// --- Pause ---

TEST_F(HittableTest, PauseFollowsLevelFlag) {
    auto* h = Make("Walker", {100, 50});
    auto* anim = h->gameObject()->AddComponent<eng::Animator>();
    Step();
    ASSERT_EQ(h->anim.Get(), anim);

    h->CheckPauseStatus();
    EXPECT_FALSE(h->paused);
    GameMaster::gamePaused = true;
    h->CheckPauseStatus();
    EXPECT_TRUE(h->paused);
    EXPECT_FALSE(anim->enabled());
    GameMaster::gamePaused = false;
    h->CheckPauseStatus();
    EXPECT_FALSE(h->paused);
    EXPECT_TRUE(anim->enabled());
}

// Unpausing must not start an animation that was already off when the pause began, so the object
// remembers that in dontReanimateOnUnpause.
TEST_F(HittableTest, AnimatorOffBeforePauseStaysOffAfterIt) {
    auto* h = Make("Walker", {100, 50});
    auto* anim = h->gameObject()->AddComponent<eng::Animator>();
    Step();
    anim->SetEnabled(false);
    GameMaster::gamePaused = true;
    h->CheckPauseStatus();
    GameMaster::gamePaused = false;
    h->CheckPauseStatus();
    EXPECT_FALSE(anim->enabled());
    EXPECT_TRUE(h->dontReanimateOnUnpause);
    // Never cleared: a later pause does not bring the animation back either.
    anim->SetEnabled(true);
    GameMaster::gamePaused = true;
    h->CheckPauseStatus();
    GameMaster::gamePaused = false;
    h->CheckPauseStatus();
    EXPECT_FALSE(anim->enabled());
}

TEST_F(HittableTest, IgnorePauseKeepsAnimationRunning) {
    auto* h = Make("Walker", {100, 50});
    auto* anim = h->gameObject()->AddComponent<eng::Animator>();
    h->ignorePause = true;
    Step();
    GameMaster::gamePaused = true;
    h->CheckPauseStatus();
    EXPECT_FALSE(h->paused);
    EXPECT_TRUE(anim->enabled());
    // The ball is at the same spot as the object, so the volume is full, and the level's pause
    // does not silence an object that ignores it.
    EXPECT_FLOAT_EQ(h->SetProximityVolume(100), 1.0f);
}

// The volume falls in a straight line with the distance across plus the distance up: 60 + 40 =
// 100, and 1 - 100 / 200 = 0.5. With a range of 50 the result is -1, as it is not cut off at zero.
// While paused it is exactly 0.
TEST_F(HittableTest, ProximityVolumeIsSilentWhilePausedAndBelowZeroFarAway) {
    auto* h = Make("Hum", {100, 50});
    Step();
    MoveBall({160, 10});
    EXPECT_FLOAT_EQ(h->SetProximityVolume(200), 0.5f);
    EXPECT_LT(h->SetProximityVolume(50), 0.0f);
    GameMaster::gamePaused = true;
    h->CheckPauseStatus();
    EXPECT_FLOAT_EQ(h->SetProximityVolume(200), 0.0f);
}

// --- Water ---

TEST_F(HittableTest, SplashOnceOnEntryAndOnceOnExit) {
    auto* h = Make("Diver", {100, 50});
    Step();
    EXPECT_FALSE(h->CheckForSplash());  // dry level
    master->waterLevel = 20;
    const struct {
        float y;
        bool splash;
    } steps[] = {{50, false}, {20, true}, {0, false}, {19, false}, {21, true}, {40, false}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.y);
        h->transform()->SetPosition({100, s.y});
        EXPECT_EQ(h->CheckForSplash(), s.splash);
    }
}

// --- Answers of the base ---

TEST_F(HittableTest, BaseAnswersOfSpecialWeapons) {
    auto* h = Make("Block", {100, 50});
    Step();
    EXPECT_FALSE(h->OnHitByFireball({100, 50}));
    h->OnHitByVidavazezazud({90, 50});
    EXPECT_EQ(h->swordHits, 1);
    h->vel = {3, 4};
    EXPECT_EQ(h->GetVel(), Vector3(3, 4));
}

// --- SimpleDamager ---

TEST_F(HittableTest, SimpleDamagerHurtsBallOnEveryContact) {
    auto* d = Make<SimpleDamager>("Spikes", {110, 40});
    Step();
    d->GetHit({0, -5});
    MoveBall({300, 50});
    Step(2);
    MoveBall({106, 44});
    d->GetHit({0, -5});
    ASSERT_EQ(ball->damage.size(), 2u);
    EXPECT_EQ(ball->damage[0].normal, Vector3(-10, 10));
    EXPECT_EQ(ball->damage[1].normal, Vector3(-4, 4));
    for (const auto& dmg : ball->damage) {
        EXPECT_EQ(dmg.rebound, Vector3());
        EXPECT_EQ(dmg.code, BallTarget::DCODE_NORMAL);
    }
    EXPECT_EQ(ball->lastContactedObjectName, "Spikes ()");
}

// Turning causeDamage off only leaves out the call to the ball; the hit flag is still raised, so
// the contact protocol goes on as usual.
TEST_F(HittableTest, SimpleDamagerWithoutDamageOnlyRecordsContact) {
    auto* d = Make<SimpleDamager>("Prop", {104, 50});
    d->causeDamage = false;
    Step();
    d->GetHit({1, 0});
    EXPECT_TRUE(ball->damage.empty());
    EXPECT_TRUE(d->hit);
}
