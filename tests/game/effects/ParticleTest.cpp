// Particles: they move, fall, drift in the wind, stop while paused, and end on their own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TiledMap.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/AuroraRecolor.h"
#include "game/effects/BouncingParticle.h"
#include "game/effects/Bubble.h"
#include "game/effects/ImpactOrb.h"
#include "game/effects/ImpactStar.h"
#include "game/effects/Leaf.h"
#include "game/effects/NeutralImpactEffect.h"
#include "game/effects/Particle.h"
#include "game/effects/Splash.h"
#include "game/effects/WindEffect.h"
#include "game/level/GameMaster.h"
#include "game/level/RecolorRenderer.h"
#include "game/state/TimeKeeper.h"
#include "game/world/MapContainer.h"
#include "support/WorldFixture.h"

using eng::GameObject;
using eng::Vector3;

// Tests particles without a pooler: Make builds one switched off, Play starts it, and Step moves
// the world on. Pause flag, game step and engine step are all static, so the destructor restores
// each of them.
class ParticleTest : public WorldTest {
protected:
    ParticleTest() {
        game::InstallGame(world);
        GameMaster::gamePaused = false;
        SetStep(1.0f / 60);
    }
    ~ParticleTest() override {
        GameMaster::gamePaused = false;
        TimeKeeper::capDeltaTime = 0;
        eng::Time::fixedStep = 1.0f / 60;
    }
    // Both clocks, as a level without slow motion runs them.
    static void SetStep(float dt) {
        // The engine step stands for real time and capDeltaTime for game time. Tests of slow
        // motion call this first and then lower only the second.
        eng::Time::fixedStep = dt;
        TimeKeeper::capDeltaTime = dt;
    }
    // A level controller holding only the level's properties.
    GameMaster& Controller() {
        // Kept disabled, so it serves as a holder for values such as wind and water level, which
        // tests change through the returned reference.
        auto* gm = GameObject::Create("GameMaster")->AddComponent<GameMaster>();
        gm->SetEnabled(false);
        GameMaster::gamePaused = false;  // its set-up pauses play until a level's opening wipe is done
        return *gm;
    }
    // The object is switched off before the component is added, so the particle's own set-up waits
    // until it is first switched on. By then velocity, life and fall speed are filled in, and
    // these become the values a base Reset returns to.
    template <class T = Particle>
    T& Make(Vector3 at, Vector3 vel = {}, float life = 10, float fall = 0) {
        GameObject* go = GameObject::Create("Particle");
        go->SetActive(false);
        go->transform()->SetPosition(at);
        go->AddComponent<eng::SpriteRenderer>()->sprite = "effects/Test";
        T* p = go->AddComponent<T>();
        p->vel = vel;
        p->dTime = life;
        p->fallSpeed = fall;
        return *p;
    }
    // Switches it on and resets it, as a pool does.
    template <class T>
    static T& Play(T& p) {
        // Activation must come first, because it records the starting values that Reset restores.
        // Reset is chosen by T, the type known at the call, so passing a derived effect runs its
        // own version.
        p.gameObject()->SetActive(true);
        p.Reset();
        return p;
    }
};

// Life 0.5 in steps of 0.125 reaches exactly 0 after four steps. The test for the end is below
// zero, so the fifth step, at -0.125, switches the particle off.
TEST_F(ParticleTest, MovesFallsAndEndsOnlyBelowZeroLife) {
    SetStep(0.125f);  // exact in binary, so the life lands on 0
    Particle& p = Play(Make({0, 0, 0}, {8, 0, 0}, 0.5f, 16));
    Step();
    // The height is still 0 although the speed already has a fall of 16 * 0.125 = 2. The particle
    // moves with its old velocity first and gravity acts afterwards.
    EXPECT_EQ(p.transform()->position(), Vector3(1, 0, 0));
    EXPECT_EQ(p.vel, Vector3(8, -2, 0));
    Step(3);
    EXPECT_FLOAT_EQ(p.dTime, 0);
    EXPECT_TRUE(p.gameObject()->activeSelf());  // exactly 0 stays one more frame
    Step();
    EXPECT_FALSE(p.gameObject()->activeSelf());
    // Played again, it starts from what it had when first switched on.
    Play(p);
    // The fall had changed the velocity by now, so this shows that Reset restores the recorded
    // start and not the last state.
    EXPECT_EQ(p.vel, Vector3(8, 0, 0));
    EXPECT_FLOAT_EQ(p.dTime, 0.5f);
}

TEST_F(ParticleTest, AMirroredParticleFliesTheOtherWay) {
    Particle& p = Make({0, 0, 0}, {8, 3, 0});
    // Set before Play, since Reset reads the scale when it mirrors the velocity. Only x changes
    // sign; y stays 3.
    p.transform()->SetLocalScale({-1, 1, 1});
    Play(p);
    EXPECT_EQ(p.vel, Vector3(-8, 3, 0));
}

TEST_F(ParticleTest, RandomizedVelocitiesStayAroundTheirStart) {
    Particle& p = Make({0, 0, 0}, {10, 0, 3});
    p.randomize = true;
    // The offset may be as long as the whole starting velocity, here about 10.44. The z part
    // counts towards that length even though the resulting z is 0.
    const float spread = Vector3(10, 0, 3).magnitude();
    bool varied = false;
    for (int i = 0; i < 200; ++i) {
        // The same particle is replayed each time. If Reset built on the previous random result
        // instead of the recorded start, the velocity would wander out of the allowed circle.
        Play(p);
        EXPECT_FLOAT_EQ(p.vel.z, 0);
        EXPECT_LE((p.vel - Vector3(10, 0, 0)).magnitude(), spread + 1e-4f);
        varied = varied || (p.vel - Vector3(10, 0, 0)).magnitude() > 1;
    }
    // Without this, a Reset that ignored randomize would pass the other two checks as well.
    EXPECT_TRUE(varied);
}

// The gain per second is five times wind times weight: 5 * -64 * 1 = -320, and twice that for
// weight 2. Sixty steps add up to the one second measured.
TEST_F(ParticleTest, WindPushesByWeightOnTheGameStep) {
    GameMaster& gm = Controller();
    gm.windVel = -64;
    struct Case {
        const char* what;
        float weight;
        bool ignore;
        float gainPerSecond;
    };
    const std::vector<Case> cases = {
        {"plain", 1, false, -320}, {"leaf weight", 2, false, -640}, {"sheltered", 1, true, 0}};
    for (const Case& k : cases) {
        Particle& p = Make({0, 100, 0});
        p.windWeight = k.weight;
        p.ignoreWind = k.ignore;
        Play(p);
        Step(60);
        EXPECT_NEAR(p.vel.x, k.gainPerSecond, 0.05f) << k.what;
        // Switched off so that finished cases don't keep running beside the next one.
        p.gameObject()->SetActive(false);
    }
    // Real-time particles still drift by the game's step: slowed time slows their drift.
    Particle& fast = Make({0, 100, 0});
    fast.ignoreTimeScale = true;
    Play(fast);
    TimeKeeper::capDeltaTime = 0;
    Step(60);
    // The wind is still blowing, but the game step is 0. Had the drift used the real clock, a
    // second would have added -320.
    EXPECT_FLOAT_EQ(fast.vel.x, 0);
}

// Thirty steps are half a second, five times the particle's life, so it would be long gone if time
// ran on during the pause.
TEST_F(ParticleTest, PausedParticlesHoldStill) {
    Particle& p = Play(Make({5, 5, 0}, {60, 0, 0}, 0.1f));
    auto* anim = p.gameObject()->AddComponent<eng::Animator>();
    // The animator is added after activation, so the particle is given it by hand.
    p.anim = anim;
    GameMaster::gamePaused = true;
    Step(30);
    EXPECT_EQ(p.transform()->position(), Vector3(5, 5, 0));
    EXPECT_FLOAT_EQ(p.dTime, 0.1f);
    EXPECT_TRUE(p.gameObject()->activeSelf());
    EXPECT_FALSE(anim->enabled());
    GameMaster::gamePaused = false;
    Step();
    // The particle itself switches the animator off and on, and the first step after the pause
    // both resumes it and moves the particle by 60 / 60 = 1.
    EXPECT_TRUE(anim->enabled());
    EXPECT_EQ(p.transform()->position(), Vector3(6, 5, 0));
}

// Game time is slowed to a twentieth. Star and flash must ignore that, while the plain particle
// beside them serves as the control.
TEST_F(ParticleTest, StarsAndFlashesKeepRealTimeThroughSlowMotion) {
    ImpactStar& star = Make<ImpactStar>({100, 100, 0});
    // Make adds only a sprite. The recolourer has to be there before Play, because resetting a
    // star already sets a palette.
    star.gameObject()->AddComponent<RecolorRenderer>();
    Play(star);
    NeutralImpactEffect& flash = Play(Make<NeutralImpactEffect>({0, 0, 0}));
    Particle& plain = Play(Make({0, 0, 0}, {60, 0, 0}));
    TimeKeeper::capDeltaTime = 0.05f / 60;  // hit-stun
    // Read after Play, since Reset changes the star's velocity and what counts is the movement
    // from here on.
    const Vector3 from = star.transform()->position(), v = star.vel;
    Step();
    EXPECT_LT((star.transform()->position() - (from + v * (1.0f / 60))).magnitude(), 1e-3f);
    // 60 units a second over a slowed step of 0.05 / 60 s gives 0.05 units, where an unslowed step
    // would give 1.
    EXPECT_NEAR(plain.transform()->position().x, 0.05f, 1e-4f);
    Step(14);  // 0.25 s of real time
    EXPECT_FALSE(flash.gameObject()->activeSelf());
    EXPECT_FALSE(star.gameObject()->activeSelf());
    EXPECT_TRUE(plain.gameObject()->activeSelf());
}

// Even frames show yellow and odd frames the second palette. For damage stars that second palette
// is the flash of frame 0, held fixed instead of moving along with the frame count.
TEST_F(ParticleTest, StarsBlinkBetweenTheirTwoPalettes) {
    struct Case {
        bool damage;
        RecolorRenderer::RecolorColor second;
    };
    const Case cases[] = {
        {false, {{0, 0, 0, 1}, {0, 0.5f, 0, 1}, {0, 1, 0, 1}}},
        {true, RecolorRenderer::DamageFlash(0)},
    };
    const RecolorRenderer::RecolorColor yellow{{1, 0.92156863f, 0.015686275f, 1}, {1, 1, 0.5f, 1}, {1, 1, 1, 1}};
    for (const Case& k : cases) {
        ImpactStar& star = Make<ImpactStar>({100, 100, 0});
        auto* rr = star.gameObject()->AddComponent<RecolorRenderer>();
        star.gameObject()->SetActive(true);
        // Has to be set before Reset, which picks the palette by it; the check right after Reset
        // sees the second palette before a frame has passed.
        star.isDamageStar = k.damage;
        star.Reset();
        EXPECT_EQ(rr->cGray, k.second.cGray) << k.damage;
        // Four steps meet both parities twice, whatever frame number the test starts on.
        for (int i = 0; i < 4; ++i) {
            Step();
            const auto& expected = eng::Time::frameCount % 2 == 0 ? yellow : k.second;
            EXPECT_EQ(rr->cBlack, expected.cBlack) << k.damage << " frame " << eng::Time::frameCount;
            EXPECT_EQ(rr->cWhite, expected.cWhite) << k.damage << " frame " << eng::Time::frameCount;
        }
        star.gameObject()->SetActive(false);
    }
}

// A bubble can end in two ways, at the surface or by age. The first half puts the surface ten
// units above it, and the second moves the surface out of reach.
TEST_F(ParticleTest, BubblesSinkThenRiseToTheWaterLine) {
    GameMaster& gm = Controller();
    gm.waterLevel = 50;
    Bubble& b = Make<Bubble>({10, 40, 0});
    b.vel = Vector3::zero();
    Play(b);
    // The downward start comes from the bubble's own Reset, as the velocity given was zero.
    EXPECT_EQ(b.vel, Vector3(0, -0.5f, 0));
    EXPECT_FLOAT_EQ(b.dTime, Bubble::BUBBLE_LIFE);
    Step();
    EXPECT_LT(b.transform()->position().y, 40);  // the first frame still sinks
    int frames = 1;
    // The limit of 600 steps turns a bubble that never ends into a failed check instead of an
    // endless loop.
    while (b.gameObject()->activeSelf() && frames < 600) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(b.gameObject()->activeSelf());
    EXPECT_GT(b.transform()->position().y, 48);
    // Under a second is far below the bubble's life of 10 s, so it must have been the water line
    // that ended it.
    EXPECT_LT(frames, 60);
    // Deep under water, it lasts its 10 s.
    gm.waterLevel = 1e6f;
    Bubble& deep = Play(Make<Bubble>({10, 0, 0}));
    // 599 steps are just short of 10 s and 601 just past it. The gap of two leaves room for
    // rounding and for the extra frame a particle stays at exactly 0.
    Step(599);
    EXPECT_TRUE(deep.gameObject()->activeSelf());
    Step(2);
    EXPECT_FALSE(deep.gameObject()->activeSelf());
}

// Height above the water is 8 times the size. Life doesn't follow that order: size 1 lasts 0.63 s,
// sizes 0 and 2 both 0.3 s.
TEST_F(ParticleTest, SplashesRideTheSurface) {
    GameMaster& gm = Controller();
    gm.waterLevel = 60;
    struct Case {
        int size;
        float life, height;
    };
    for (Case k : {Case{1, 0.63f, 8}, Case{0, 0.3f, 0}, Case{2, 0.3f, 16}}) {
        // Starts off the surface and at depth 5, to show that y and z are overwritten and only x
        // is kept.
        Splash& s = Make<Splash>({30, 0, 5});
        s.splashSize = k.size;
        s.gameObject()->SetActive(true);
        // This Reset takes an argument, so Play, which passes none, can't be used.
        s.Reset(1);
        EXPECT_FLOAT_EQ(s.dTime, k.life);
        Step();
        // The height is worked out anew from the water level on each step, which is why the splash
        // follows when the level changes below.
        EXPECT_EQ(s.transform()->position(), Vector3(30, 60 + k.height, 0));
        gm.waterLevel = 64;  // the tide moves on
        Step();
        EXPECT_EQ(s.transform()->position(), Vector3(30, 64 + k.height, 0));
        gm.waterLevel = 60;
        s.gameObject()->SetActive(false);
    }
}

// A bounce reverses the fall and halves it: -60 becomes 30. The bounced flag then blocks a second
// one although the cells all around are solid.
TEST_F(ParticleTest, BouncingParticlesBounceOnceOffSolidCells) {
    GameObject::Create("Map")->AddComponent<eng::TiledMap>()->width = 0;  // an empty map: all solid
    GameObject::Create("MapContainer")->AddComponent<MapContainer>();
    BouncingParticle& p = Play(Make<BouncingParticle>({8, 8, 0}, {0, -60, 0}));
    Step();
    EXPECT_TRUE(p.bounced);
    EXPECT_FLOAT_EQ(p.vel.y, 30);
    Step();
    // Fall speed is 0 here, so only another bounce could have changed this value.
    EXPECT_FLOAT_EQ(p.vel.y, 30);  // once per life
    Play(p);                       // reused without clearing: it falls through
    Step();
    // Reset brought back the velocity of -60 but left the bounced flag set, so the solid cell no
    // longer stops the particle.
    EXPECT_FLOAT_EQ(p.vel.y, -60);
}

// Reset is not virtual. The same orb gets its fixed life and no velocity when called as an
// ImpactOrb, but its recorded 5 and 3 when called through a Particle reference, so callers must
// hold the exact type.
TEST_F(ParticleTest, AnOwnResetRunsOnlyWhenCalledOnItsType) {
    ImpactOrb& orb = Make<ImpactOrb>({0, 0, 0}, {5, 0, 0}, 3);
    orb.gameObject()->SetActive(true);
    orb.Reset();
    EXPECT_EQ(orb.vel, Vector3::zero());
    EXPECT_FLOAT_EQ(orb.dTime, ImpactOrb::IMPACT_ORB_LIFE);
    Particle& asParticle = orb;
    asParticle.Reset();  // the base reset: back to what it had at creation
    EXPECT_EQ(orb.vel, Vector3(5, 0, 0));
    EXPECT_FLOAT_EQ(orb.dTime, 3);
}

TEST_F(ParticleTest, LeavesDriftBehindOrInFrontAndEndBelowTheLevel) {
    int behind = 0;
    for (int i = 0; i < 100; ++i) {
        Leaf& leaf = Play(Make<Leaf>({50, 100, 0}));
        EXPECT_FLOAT_EQ(leaf.windWeight, 2);
        EXPECT_FLOAT_EQ(leaf.dTime, Leaf::LEAF_LIFE);
        EXPECT_EQ(leaf.rend->sortingOrder, leaf.isBGParticle ? Leaf::LEAF_ORDER_BG : Leaf::LEAF_ORDER_FG);
        // The flag adds 1 for a leaf behind the scene and 0 for one in front.
        behind += leaf.isBGParticle;
        GameObject::Destroy(leaf.gameObject());
    }
    // The draw is random, so the limits are wide: both kinds must occur, with those behind in the
    // minority.
    EXPECT_GT(behind, 10);
    EXPECT_LT(behind, 50);
    Step();
    Leaf& leaf = Play(Make<Leaf>({50, 2, 0}));
    // Set after Play, because Reset would replace it. At 200 units a second, three steps cover 10
    // units and carry the leaf from height 2 to below 0.
    leaf.vel = {0, -200, 0};
    leaf.stopTimer = leaf.waggleTime;  // already swinging
    Step(3);
    EXPECT_FALSE(leaf.gameObject()->activeSelf());
    // Plenty of life is left, so the leaf ended by its height and not by its age.
    EXPECT_GT(leaf.dTime, 4);
}

TEST_F(ParticleTest, WindStreaksStretchWithTheWind) {
    GameMaster& gm = Controller();
    // The wind is set before Reset so that it is already blowing when the streak starts; the
    // longest length then matches its 80.
    gm.windVel = 80;
    WindEffect& w = Make<WindEffect>({0, 50, 0});
    w.gameObject()->SetActive(true);
    w.Reset();
    EXPECT_FLOAT_EQ(w.dTime, WindEffect::DTIME);
    Step(30);  // half its life: the longest
    EXPECT_FLOAT_EQ(w.MAX_LENGTH, 80);
    EXPECT_GT(w.transform()->localScale().x, 25);
    EXPECT_GT(w.vel.x, 150);
    // 61 steps in all, just past the life, of which 30 steps were half.
    Step(31);
    EXPECT_FALSE(w.gameObject()->activeSelf());
}

// The sound source is attached while the object is off and Reset is never called: switching the
// particle on is enough to route its sound.
TEST_F(ParticleTest, SoundsGoToTheEffectsGroupInALevel) {
    Controller();
    Particle& p = Make({0, 0, 0});
    auto* s = p.gameObject()->AddComponent<eng::AudioSource>();
    p.gameObject()->SetActive(true);
    EXPECT_EQ(s->outputAudioMixerGroup(), "SFX");
    EXPECT_FLOAT_EQ(s->spatialBlend(), 0.5f);
}

TEST_F(ParticleTest, AuroraStartsOutOfPhaseByItsPlace) {
    GameObject* go = GameObject::Create("Aurora");
    go->transform()->SetPosition({512, 100, 0});
    go->AddComponent<eng::SpriteRenderer>();
    auto* rr = go->AddComponent<RecolorRenderer>();
    auto* aurora = go->AddComponent<AuroraRecolor>();
    Step();
    // The timer gains half of each step, 0.5 / 60 a frame, so it takes 120 frames to advance by 1.
    EXPECT_NEAR(aurora->timer, 0.5f / 60, 1e-5f);                 // 2 folded back to near 0
    EXPECT_EQ(rr->cGray, AuroraRecolor::AuroraPalette(1).cGray);  // the brightest
    GameMaster::gamePaused = true;
    float held = aurora->timer;
    Step(10);
    EXPECT_FLOAT_EQ(aurora->timer, held);
    GameMaster::gamePaused = false;
    Step(119);  // a quarter of the cycle on: the dimmest
    // The single step at the start plus these 119 make 120, hence a timer of 1. The ten paused
    // steps added nothing, or the value would be off by more than the tolerance.
    EXPECT_NEAR(aurora->timer, 1, 0.01f);
    EXPECT_NEAR(rr->cGray.g, AuroraRecolor::AuroraPalette(0.25f).cGray.g, 0.01f);
}
