// The five ready-made shots: how each reads its firing vector, flies and ends.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/Particle.h"
#include "game/enemies/ProjectileBig.h"
#include "game/enemies/ProjectileFallingRock.h"
#include "game/enemies/ProjectileFallingRockRandom.h"
#include "game/enemies/ProjectileFixture.h"
#include "game/enemies/ProjectileHoriz.h"
#include "game/enemies/ProjectileSimple.h"

namespace {

using GenericShotTest = ProjectileWorldTest;

// Fires the ready-made shots into the bare world and measures velocity, timers, position and
// sounds. A shot comes from IdleShot, whose one step runs its set-up and leaves it switched off,
// or from MakeShot when renderers or particles are to be attached before that set-up. Fire then
// places it, hands over the firing vector in vel and calls Reset, so launch values can be read
// with no step between. Later results are counted in steps, so a test that changes the step length
// does so before firing.
constexpr eng::Vector3 FROM{100, 88, 0};
constexpr eng::Vector3 BALL_AT{130, 128, 0};  // (30, 40) from FROM: 3-4-5 directions

// One firing and its result: firing is the vector the owner hands over, vel and burnOutTime are
// what the shot must hold straight afterwards.
struct LaunchCase {
    const char* what;
    std::function<Projectile*()> make;
    int dif;
    eng::Vector3 firing;
    eng::Vector3 vel;
    float burnOutTime;
};

TEST_F(GenericShotTest, EachShotReadsItsFiringVectorItsOwnWay) {
    auto simple = [this]() -> Projectile* { return IdleShot<ProjectileSimple>(); };
    auto big = [this]() -> Projectile* { return IdleShot<ProjectileBig>(); };
    auto horiz = [this]() -> Projectile* { return IdleShot<ProjectileHoriz>(); };
    auto rock = [this]() -> Projectile* { return IdleShot<ProjectileFallingRock>(); };
    // Aimed shots ignore the firing vector and use the ball's direction (0.6, 0.8): speed 50 gives
    // (30, 40), 75 gives (45, 60), 150 gives (90, 120). The horizontal shot multiplies x by 175
    // and its vertical speed matches that in size, so (0.5, -1) gives 87.5 both ways and the path
    // stays at 45 degrees.
    const LaunchCase cases[] = {
        {"simple, normal: aims at the ball", simple, 0, {9, 9, 0}, {30, 40, 0}, 1},
        {"simple, hard", simple, 1, {}, {45, 60, 0}, 4},
        {"big, either difficulty", big, 1, {-9, 0, 0}, {90, 120, 0}, 4},
        {"horizontal, rising", horiz, 0, {1, 1, 0}, {175, 175, 0}, 4},
        {"horizontal, falling, half speed up", horiz, 0, {0.5f, -1, 0}, {87.5f, -87.5f, 0}, 4},
        {"horizontal, flat left", horiz, 1, {-1, 0, 0}, {-175, 0, 0}, 4},
        {"rock: straight down", rock, 0, {50, 50, 0}, {0, -50, 0}, 0},
    };
    PlaceBall(BALL_AT);
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(c.what);
        Projectile* shot = c.make();
        EXPECT_FALSE(Active(shot)) << "its set-up leaves it waiting in the pool";
        // Set before firing, since speed and burn-out time are fixed during Fire and read back
        // without a step.
        shot->dif = c.dif;
        Fire(shot, FROM, c.firing);
        EXPECT_NEAR(shot->vel.x, c.vel.x, 1e-3);
        EXPECT_NEAR(shot->vel.y, c.vel.y, 1e-3);
        EXPECT_FLOAT_EQ(shot->burnOutTime, c.burnOutTime);
        EXPECT_EQ(Pos(shot), FROM);
        shot->gameObject()->SetActive(false);
    }
}

TEST_F(GenericShotTest, AShotOnTopOfTheBallHasNoDirection) {
    // Ball and shot share one point, so the aim has zero length; the result must be a plain zero
    // vector, not the NaN of a division by zero.
    PlaceBall(FROM);
    auto* shot = IdleShot<ProjectileSimple>();
    Fire(shot, FROM, {});
    EXPECT_EQ(shot->vel, eng::Vector3());
}

TEST_F(GenericShotTest, HorizontalShotFacesItsWay) {
    auto* shot = IdleShot<ProjectileHoriz>();
    Fire(shot, FROM, {-1, 0, 0});
    EXPECT_EQ(shot->transform()->localScale().x, -1);
    Fire(shot, FROM, {1, 0, 0});
    EXPECT_EQ(shot->transform()->localScale().x, 1);
    Fire(shot, FROM, {0, 1, 0});
    EXPECT_EQ(shot->transform()->localScale().x, 1) << "a vertical shot keeps its last side";
}

class HorizFlightTest : public GenericShotTest, public ::testing::WithParamInterface<float> {};

TEST_P(HorizFlightTest, RisesAt45DegreesFor34UnitsThenFliesFlat) {
    SetStep(GetParam());
    auto* shot = IdleShot<ProjectileHoriz>();
    const eng::Vector3 from{20, 40, 0};
    Fire(shot, from, {1, 1, 0});
    // The turn comes after a whole step has been flown, hence the upper bound of one step beyond
    // the distance. At 1/60 a step covers about 2.92 units on an axis, at 0.02 it covers 3.5; both
    // first pass 34 at 35 units.
    ASSERT_GE(StepUntil([&] { return shot->vel.y == 0; }, 60), 0);
    const eng::Vector3 flown = Pos(shot) - from;
    EXPECT_NEAR(flown.y, flown.x, 1e-3) << "45 degrees up to the turn";
    EXPECT_GT(flown.x, ProjectileHoriz::PROJECTILEHORIZ_FLATTEN_DIST);
    EXPECT_LE(flown.x, ProjectileHoriz::PROJECTILEHORIZ_FLATTEN_DIST + 175 * GetParam() + 1e-3);
    Step(5);
    EXPECT_FLOAT_EQ(Pos(shot).y, from.y + flown.y);
    EXPECT_FLOAT_EQ(shot->vel.x, 175);
}

INSTANTIATE_TEST_SUITE_P(Steps, HorizFlightTest, ::testing::Values(1.0f / 60, 0.02f));

struct TimerCase {
    const char* what;
    float dt;
    int burnOutSteps;  // from the firing to the burn-out
    int offSteps;      // from the firing to switched off
};

class SimpleTimerTest : public GenericShotTest, public ::testing::WithParamInterface<TimerCase> {};

// A simple shot on normal burns out after 1 s and its hit shows for 0.2 s; at a 0.02 step both
// times run out on a whole step, where float sums leave a hair above 0.
TEST_P(SimpleTimerTest, BurnsOutAndEndsOnTheStepItsTimesRunOut) {
    const TimerCase& c = GetParam();
    SetStep(c.dt);
    PlaceBall({250, 88, 0});
    auto* shot = IdleShot<ProjectileSimple>();
    Fire(shot, {20, 88, 0}, {});
    EXPECT_EQ(StepUntil([&] { return shot->hasHit; }), c.burnOutSteps);
    EXPECT_FALSE(shot->coll->enabled());
    EXPECT_EQ(StepsUntilOff(shot) + c.burnOutSteps, c.offSteps);
    EXPECT_NEAR(Pos(shot).x - 20, 50 * c.dt * c.offSteps, 1e-2);
}

// At 1/60 the 1 s takes 60 steps and the 0.2 s hit 12, yet the end comes at 71, not 72: the
// burn-out step already counts against the hit time. At 0.02 it is 50 + 10 - 1 = 59.
INSTANTIATE_TEST_SUITE_P(Steps, SimpleTimerTest,
                         ::testing::Values(TimerCase{"At60fps", 1.0f / 60, 60, 71}, TimerCase{"At50fps", 0.02f, 50, 59}),
                         [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.what); });

TEST_F(GenericShotTest, SimpleShotOnHardLastsFourSeconds) {
    SetStep(0.02f);
    PlaceBall({250, 88, 0});
    auto* shot = IdleShot<ProjectileSimple>();
    shot->dif = 1;
    Fire(shot, {20, 88, 0}, {});
    shot->dontDestroyIfOffScreen = true;  // 300 units: beyond the screen's edge
    EXPECT_EQ(StepUntil([&] { return shot->hasHit; }, 300), 200);
}

TEST_F(GenericShotTest, BurnOutAfterAHitDoesNotRestartTheEnd) {
    auto* shot = IdleShot<ProjectileHoriz>();
    Fire(shot, FROM, {1, 0, 0});
    Step();
    shot->hasHit = true;
    shot->HitSomething();
    // Ten steps take 0.167 s off the 0.35 s hit time. A BurnOut that started the end again would
    // lift dTime from about 0.18 back to 0.35.
    Step(10);
    const float left = shot->dTime;
    shot->BurnOut();
    EXPECT_EQ(shot->dTime, left);
}

struct EndCase {
    const char* what;
    std::function<Projectile*()> make;
    float hitTime;
};

// Each shot's hit shows for its own time; the step the end lands on matters at 0.02 too.
TEST_F(GenericShotTest, EachHitShowsForItsOwnTime) {
    const EndCase cases[] = {
        {"simple", [this]() -> Projectile* { return IdleShot<ProjectileSimple>(); }, 0.2f},
        {"big", [this]() -> Projectile* { return IdleShot<ProjectileBig>(); }, 0.35f},
        {"horizontal", [this]() -> Projectile* { return IdleShot<ProjectileHoriz>(); }, 0.35f},
        {"rock", [this]() -> Projectile* { return IdleShot<ProjectileFallingRock>(); }, 0.3f},
        {"random rock", [this]() -> Projectile* { return IdleShot<ProjectileFallingRockRandom>(); }, 0.5f},
    };
    for (float dt : {1.0f / 60, 0.02f}) {
        SetStep(dt);
        for (const EndCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(dt));
            Projectile* shot = c.make();
            // The random rock reads the vector as its starting point, so FROM is passed twice to
            // start it where the others start.
            Fire(shot, FROM, FROM);
            // Tiles and the screen's edge could end the flight early; with both out of play the
            // count measures the hit timer.
            shot->ignoreColliders = true;
            shot->dontDestroyIfOffScreen = true;
            Step();
            shot->HitSomething();
            EXPECT_FLOAT_EQ(shot->dTime, c.hitTime);
            // Rounds up to the first whole step that covers the time: 0.35 / 0.02 = 17.5 gives 18.
            // Taking 1e-3 off first keeps a quotient a hair above 15 from becoming 16.
            // HitSomething is called between steps, so no step is subtracted.
            const int expected = static_cast<int>(std::ceil(c.hitTime / dt - 1e-3f));
            EXPECT_EQ(StepsUntilOff(shot), expected);
        }
    }
}

// --- Falling rocks ---

class RockTest : public GenericShotTest {
protected:
    static constexpr int CEILING_ROW = 2;  // y 128..144
    RockTest() {
        // Columns 4 to 8 cover x 64..144, the same area as the 80 by 16 box centred on (104, 136)
        // below; a rock fired at that centre starts inside both.
        Tiles(4, 8, CEILING_ROW, MapContainer::SOLID);
        // What the rock drops out of: the terrain collider over the ceiling tiles.
        eng::GameObject* c = eng::GameObject::Create("Ceiling");
        c->SetLayer(8);
        c->transform()->SetPosition({104, 136, 0});
        c->AddComponent<eng::BoxCollider2D>()->SetSize({80, 16});
        Step();
    }
};

TEST_F(RockTest, DropsOutOfTheCeilingAndBreaksOnTheFloor) {
    auto* rock = IdleShot<ProjectileFallingRock>();
    EXPECT_TRUE(rock->destroyOnHit);
    Fire(rock, {104, 136, 0}, {});
    EXPECT_TRUE(rock->ignoreColliders);
    EXPECT_TRUE(rock->dontDestroyIfOffScreen);
    Step();
    EXPECT_FALSE(rock->hasHit) << "not stopped by the tile it drops out of";
    ASSERT_GE(StepUntil([&] { return !rock->ignoreColliders; }, 60), 0);
    EXPECT_LT(Pos(rock).y + ProjectileFallingRock::FALLINGROCK_CORNER, 128) << "both upper corners are clear";
    EXPECT_FALSE(rock->hasHit);

    float before = 0;
    // The lambda refreshes before ahead of each step, so on the hit it holds the speed from the
    // end of the previous step; the halved speed is less negative than that.
    ASSERT_GE(StepUntil([&] {
                  if (rock->hasHit) return true;
                  before = rock->vel.y;
                  return false;
              }),
              0);
    EXPECT_LT(Pos(rock).y, 16) << "on the floor row";
    EXPECT_GT(Pos(rock).y, 8);
    EXPECT_FLOAT_EQ(rock->dTime, ProjectileFallingRock::FALLINGROCK_HIT_TIME - TimeKeeper::capDeltaTime);
    EXPECT_LT(rock->vel.y, 0);
    EXPECT_GT(rock->vel.y, before) << "the fall is halved on impact";
    EXPECT_EQ(Played(CLIP_SHOT), 1);
}

TEST_F(RockTest, GravityPullsAtItsTablesRate) {
    auto* rock = IdleShot<ProjectileFallingRock>();
    Fire(rock, {200, 100, 0}, {});
    // 30 steps are 0.5 s, so a change of -50 means 100 units per second squared. The random rock
    // gains the same in 15 steps, 0.25 s, which means 200. Both fall clear of the ceiling's
    // columns.
    Step(30);
    EXPECT_NEAR(rock->vel.y, -50 - 50, 1e-2);
    auto* random = IdleShot<ProjectileFallingRockRandom>();
    Fire(random, {220, 100, 0}, {220, 120, 0});
    const float start = random->vel.y;
    Step(15);
    EXPECT_NEAR(random->vel.y, start - 50, 1e-2);
}

TEST_F(RockTest, RockInMagmaBreaksOnce) {
    master->magmaLevel = true;
    master->waterLevel = 60;
    auto* rock = IdleShot<ProjectileFallingRock>();
    Fire(rock, {200, 100, 0}, {});
    // Waits on dTime, since hasHit stays false when magma ends the fall.
    ASSERT_GE(StepUntil([&] { return rock->dTime > 0; }, 120), 0);
    EXPECT_LT(Pos(rock).y, 60 + ProjectileFallingRock::FALLINGROCK_MAGMA_MARGIN);
    EXPECT_FALSE(rock->hasHit) << "the magma, not the grid, ended it";
    EXPECT_GE(StepsUntilOff(rock), 0);
    EXPECT_EQ(Played(CLIP_SHOT), 1) << "one hit, however long it sinks";
}

TEST_F(RockTest, RandomRockDropsFromTheChosenPointAtOneOfThreeSpeeds) {
    auto* rock = IdleShot<ProjectileFallingRockRandom>();
    std::set<float> speeds;
    for (int i = 0; i < 40; ++i) {
        // The position given is the origin and the vector is the chosen point, which has to win.
        Fire(rock, {}, {150, 120, 0});
        EXPECT_EQ(Pos(rock), eng::Vector3(150, 120, 0));
        EXPECT_TRUE(rock->ignoreColliders);
        speeds.insert(rock->vel.y);
        EXPECT_EQ(rock->vel.x, 0);
    }
    // With equal odds, 40 draws miss a given speed with a chance of (2/3)^40, under one in ten
    // million.
    EXPECT_EQ(speeds, (std::set<float>{-90, -60, -30}));
}

TEST_F(RockTest, RandomRockDropsOutOfTheCeilingToo) {
    auto* rock = IdleShot<ProjectileFallingRockRandom>();
    Fire(rock, {}, {104, 136, 0});
    Step();
    EXPECT_FALSE(rock->hasHit);
    ASSERT_GE(StepUntil([&] { return rock->hasHit; }, 200), 0);
    EXPECT_LT(Pos(rock).y, 16);
    EXPECT_FLOAT_EQ(rock->dTime, ProjectileFallingRockRandom::FALLINGROCKRANDOM_HIT_TIME - TimeKeeper::capDeltaTime);
}

TEST_F(RockTest, RockPicksOneOfItsLooks) {
    auto* rock = MakeShot<ProjectileFallingRock>();
    auto* rend = rock->gameObject()->AddComponent<eng::SpriteRenderer>();
    rock->sprites = {"Rock_0", "Rock_1", "Rock_2"};
    rock->gameObject()->SetActive(true);
    Step();
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        Fire(rock, {200, 100, 0}, {});
        seen.insert(rend->sprite);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Rock_0", "Rock_1", "Rock_2"}));
}

// --- The big shot's trail ---

class TrailTest : public GenericShotTest {
protected:
    static constexpr int TRAIL = 3;
    ProjectileBig* shot = nullptr;
    Particle* trail[TRAIL] = {};

    // Fills in the trail while the shot is switched off, so its set-up runs with particles in
    // place. The ball stands level with the firing height, so the shot flies straight along x.
    TrailTest() {
        shot = MakeShot<ProjectileBig>();
        shot->gameObject()->AddComponent<eng::SpriteRenderer>();
        for (int i = 0; i < TRAIL; ++i) {
            eng::GameObject* go = eng::GameObject::Create("Trail" + std::to_string(i));
            go->AddComponent<eng::SpriteRenderer>();
            trail[i] = go->AddComponent<Particle>();
            trail[i]->dTime = 100;  // they stay out unless a case takes one back
            go->SetActive(false);
            shot->particles.emplace_back(go);
        }
        shot->gameObject()->SetActive(true);
        Step();
        PlaceBall({250, 88, 0});
    }
    int Out() const {
        int n = 0;
        for (Particle* p : trail) n += p->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(TrailTest, LeavesAParticleEveryTwentiethOfASecondAfterTheFirst) {
    Fire(shot, {40, 88, 0}, {});
    // 8 steps are 0.133 s, still short of the first particle at 0.15 s; after that 0.05 s is 3
    // steps, so they come on steps 9, 12 and 15.
    Step(8);
    EXPECT_EQ(Out(), 0);
    Step();  // 0.15 s
    ASSERT_EQ(Out(), 1);
    const eng::Vector3 d = trail[0]->transform()->position() - Pos(shot);
    EXPECT_NEAR(d.magnitude(), ProjectileBig::PROJECTILEBIG_TRAIL_RADIUS, 0.5f);
    EXPECT_EQ(trail[0]->transform()->parent(), nullptr) << "left behind, not carried";
    Step(3);
    EXPECT_EQ(Out(), 2);
    Step(3);
    EXPECT_EQ(Out(), 3);
}

TEST_F(TrailTest, WithNoFreeParticleTheNextOneWaitsForOne) {
    Fire(shot, {40, 88, 0}, {});
    Step(15);
    ASSERT_EQ(Out(), 3);
    Step(6);
    EXPECT_EQ(Out(), 3);
    trail[1]->gameObject()->SetActive(false);
    // One step is a third of the usual interval, so the particle coming back out shows that the
    // wait was for a free one, not for a fresh 0.05 s.
    Step();
    EXPECT_EQ(Out(), 3) << "emitted as soon as one is back";
}

TEST_F(TrailTest, GoAboveDarknessLiftsTheShotAndItsTrail) {
    shot->GoAboveDarkness();
    // A fatal assertion returns from the lambda only, so a missing renderer on one object does not
    // keep the others from being checked.
    auto check = [](eng::SpriteRenderer* r) {
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->sortingOrder, ProjectileBig::PROJECTILEBIG_DARK_ORDER);
        EXPECT_EQ(r->sortingLayerName, "FG Parallax");
    };
    check(shot->GetComponent<eng::SpriteRenderer>());
    for (Particle* p : trail) check(p->GetComponent<eng::SpriteRenderer>());
}

}  // namespace

namespace {

TEST_F(ProjectileWorldTest, AFiringSoundPlaysAtEachFiringNotWhileWaiting) {
    auto* shot = MakeShot<ProjectileSimple>();
    shot->gameObject()->SetActive(true);
    Step();  // the set-up puts it in the pool
    Step();
    EXPECT_EQ(Played(CLIP_SHOT), 0);
    Fire(shot, FROM, {});
    Step();
    EXPECT_EQ(Played(CLIP_SHOT), 1);
    ASSERT_GE(StepsUntilOff(shot), 0);
    Fire(shot, FROM, {});
    // Read without a step: the sound starts inside the firing itself.
    EXPECT_EQ(Played(CLIP_SHOT), 2);
}

}  // namespace
