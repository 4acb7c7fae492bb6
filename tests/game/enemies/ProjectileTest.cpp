// The shot base: pool reuse, the tile grid, the ball, the screen and the end timers.
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "game/enemies/Projectile.h"
#include "game/enemies/ProjectileFixture.h"
#include "game/enemies/ProjectileSimple.h"

namespace {

using ShotTest = ProjectileWorldTest;
// Exercises the shot base through small flights in the bare enemy world, mostly with a plain
// Projectile fired along an open row. MakeShot leaves the object switched off with its set-up not
// yet run; Fire switches it on, and the first step runs that set-up. An ending has stages: a hit
// or a burn-out starts the end timer, the timer runs down over the following steps, and the object
// switches itself off, ready to be fired again.
constexpr eng::Vector3 LANE{40, 88, 0};  // row 5, open unless a case fills it

TEST_F(ShotTest, OwnerFiresBurnsOutAndFiresTheSameShotAgain) {
    auto* owner = Spawn<IdleOwner>({100, ON_FLOOR_Y}, false, "Spitter");
    auto* shot = MakeShot<ProjectileSimple>("ProjectileSimple");
    // The pool has to hold the shot before the step, because the owner's set-up claims it there.
    owner->projectile.emplace_back(shot->gameObject());
    PlaceBall({250, ON_FLOOR_Y, 0});
    Step();  // the owner's set-up claims its pool; the shot itself has never run

    owner->FireProjectile({});
    Step();
    ASSERT_TRUE(Active(shot)) << "a shot fired before its own set-up must not go back to the pool";
    EXPECT_EQ(Played(CLIP_SHOT), 1) << "and it still sounds";
    EXPECT_EQ(shot->initialParentName, "Spitter");
    EXPECT_EQ(shot->vel, eng::Vector3(50, 0, 0));

    ASSERT_GE(StepsUntilOff(shot), 0);
    EXPECT_TRUE(shot->hasHit);
    EXPECT_FALSE(shot->coll->enabled()) << "a burnt-out shot hurts nobody on its way out";
    // One second at 50 units a second, then it drifts on through its 0.2 s hit animation.
    EXPECT_NEAR(Pos(shot).x, 160, 1.5);

    // This second firing has to undo what the end left behind: hasHit set, the collider off and
    // the timer used.
    owner->FireProjectile({});
    EXPECT_TRUE(Active(shot)) << "the spent shot is the pool's idle one";
    EXPECT_FALSE(shot->hasHit);
    EXPECT_TRUE(shot->coll->enabled());
    EXPECT_EQ(shot->dTime, 0);
    EXPECT_EQ(Pos(shot), eng::Vector3(100, ON_FLOOR_Y, 0));
    Step(10);
    EXPECT_TRUE(Active(shot));
    EXPECT_GT(Pos(shot).x, 100);
}

TEST_F(ShotTest, SubclassSetUpWaitsInThePool) {
    auto* shot = IdleShot<ProjectileSimple>();
    EXPECT_FALSE(Active(shot));
    Fire(shot, LANE, {});
    Step();
    EXPECT_TRUE(Active(shot)) << "the set-up ran once; firing does not repeat it";
}

struct TileCase {
    const char* what;
    int code;
    bool ignoreColliders;
    bool stops;
};

TEST_F(ShotTest, EveryNonEmptyTileStopsAShot) {
    const TileCase cases[] = {
        {"wall", MapContainer::SOLID, false, true},       {"slope", MapContainer::SLOPE_UL, false, true},
        {"block", MapContainer::HITTABLE, false, true},   {"spikes", MapContainer::DAMAGE, false, true},
        {"empty", MapContainer::EMPTY, false, false},     {"ghost shot", MapContainer::SOLID, true, false},
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.what);
        grid->map[5][5] = c.code;  // x 80..96
        auto* shot = MakeShot<Projectile>();
        // 2 units a step: the tile's edge at x 80 is 20 steps away, and 60 steps carry an
        // unstopped shot to x 160, well past the tile.
        Fire(shot, LANE, {120, 0, 0});
        shot->ignoreColliders = c.ignoreColliders;
        const int steps = StepUntil([&] { return shot->hasHit; }, 60);
        if (c.stops) {
            EXPECT_GE(steps, 0);
            EXPECT_NEAR(Pos(shot).x, 82, 2) << "stopped on entering the tile";
            // The end timer of 0.01 s is shorter than one step of 1/60 s.
            Step();
            EXPECT_FALSE(Active(shot)) << "ends on the next step";
        } else {
            EXPECT_EQ(steps, -1);
            EXPECT_TRUE(Active(shot));
            EXPECT_GT(Pos(shot).x, 96);
        }
        shot->gameObject()->SetActive(false);
    }
}

TEST_F(ShotTest, OutsideTheGridIsAWallAndAShotFiredInsideAWallEndsAtOnce) {
    auto* out = MakeShot<Projectile>("Out");
    // 4 units short of the grid's right edge at 2 units a step, so it crosses within the 4 steps.
    Fire(out, {GRID_W * 16 - 4, 88, 0}, {120, 0, 0});
    auto* buried = MakeShot<Projectile>("Buried");
    // At 1 unit a step it could rise from y 8 to 12 at most, still inside the floor row's 0..16,
    // so it cannot escape by flying out.
    Fire(buried, {40, 8, 0}, {0, 60, 0});  // in the floor
    Step(4);
    EXPECT_TRUE(out->hasHit);
    EXPECT_FALSE(Active(out));
    EXPECT_FALSE(Active(buried));
    EXPECT_TRUE(buried->hasHit);
}

TEST_F(ShotTest, HittingTheBallHurtsItAlongTheShotsFlight) {
    auto* shot = MakeShot<Projectile>();
    shot->destroyOnHit = true;
    Fire(shot, LANE, {-60, 30, 0});
    Step();
    PlaceBall(Pos(shot));
    // The argument is zero, so the direction the ball records has to come from the shot's own vel.
    shot->GetHit({});
    ASSERT_EQ(ball->damage.size(), 1u);
    EXPECT_EQ(ball->damage[0].normal, eng::Vector3(-60, 30, 0));
    EXPECT_EQ(ball->damage[0].code, BallTarget::DCODE_NORMAL);
    EXPECT_TRUE(shot->hasHit);
    EXPECT_FALSE(shot->coll->enabled());
    Step();
    EXPECT_FALSE(Active(shot));
}

TEST_F(ShotTest, APassingShotHurtsAgainOnlyAfterTheBallHasLeft) {
    // destroyOnHit is not set here, unlike in the test above, and the hit lets the shot fly on.
    auto* shot = MakeShot<Projectile>();
    Fire(shot, LANE, {30, 0, 0});
    Step();
    // The ball's right-hand probe on the shot, as when the ball runs into it.
    const eng::Vector3 touching = Pos(shot) - eng::Vector3(Hittable::OVERLAP_PROBE_DISTANCE, 0, 0);
    PlaceBall(touching);
    shot->GetHit({});
    EXPECT_EQ(ball->damage.size(), 1u);
    EXPECT_TRUE(shot->disableUntilBallLeaves);
    // At 0.5 units a step the shot moves 2.5 units, not enough to get clear of the ball; the
    // collider stays off so that one pass costs one hit.
    Step(5);
    EXPECT_TRUE(Active(shot)) << "flies on through the ball";
    EXPECT_FALSE(shot->coll->enabled()) << "still inside the ball";
    EXPECT_FALSE(shot->makeImpactSound);

    PlaceBall(BALL_AWAY);
    Step();
    EXPECT_TRUE(shot->coll->enabled());
    EXPECT_FALSE(shot->disableUntilBallLeaves);
    EXPECT_TRUE(shot->makeImpactSound);
    PlaceBall(Pos(shot) - eng::Vector3(Hittable::OVERLAP_PROBE_DISTANCE, 0, 0));
    shot->GetHit({});
    EXPECT_EQ(ball->damage.size(), 2u);
}

struct ScreenCase {
    const char* what;
    eng::Vector3 from;
    bool dontDestroyIfOffScreen;
    bool endsOffScreen;
};

TEST_F(ShotTest, OnlyAShotThatWasSeenIsDroppedBeyondTheScreen) {
    const ScreenCase cases[] = {
        {"seen, then leaves", {240, 88, 0}, false, true},
        {"never seen", {300, 88, 0}, false, false},
        {"kept off screen", {240, 88, 0}, true, false},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto* shot = MakeShot<Projectile>();
        Fire(shot, c.from, {120, 0, 0});
        shot->dontDestroyIfOffScreen = c.dontDestroyIfOffScreen;
        const int steps = StepsUntilOff(shot, 100);  // 200 units: still inside the grid
        if (c.endsOffScreen) {
            EXPECT_GE(steps, 0);
            EXPECT_GT(Pos(shot).x, 256 + Projectile::PROJECTILE_OFFSCREEN_MARGIN);
            // One step is 2 units, so the drop has to come within a few steps of crossing the
            // margin.
            EXPECT_LT(Pos(shot).x, 256 + Projectile::PROJECTILE_OFFSCREEN_MARGIN + 5);
        } else {
            EXPECT_EQ(steps, -1);
        }
        shot->gameObject()->SetActive(false);
    }
}

TEST_F(ShotTest, BurnOutComesOnceWhenItsTimeRunsOut) {
    // Counts the calls in place of a real ending, so the test can see a second one.
    class CountingShot : public Projectile {
    public:
        int burnOuts = 0;
        void BurnOut() override { ++burnOuts; }
    };
    auto* shot = MakeShot<CountingShot>();
    // No speed, so neither a tile nor the screen's edge can end it before its time.
    Fire(shot, LANE, {});
    shot->burnOutTime = 1;  // at 1/60 float steps leave a hair above 0 on the 60th
    Step(59);
    EXPECT_EQ(shot->burnOuts, 0);
    Step();
    EXPECT_EQ(shot->burnOuts, 1);
    Step(30);
    EXPECT_EQ(shot->burnOuts, 1);
    EXPECT_TRUE(Active(shot)) << "the base burn-out does nothing of its own";
}

TEST_F(ShotTest, PausedShotsStandStill) {
    auto* shot = MakeShot<Projectile>();
    Fire(shot, LANE, {60, 0, 0});
    Step();
    // Starts the 0.01 s end timer before the pause; ten steps are 0.167 s, so a timer that ran on
    // would have switched the shot off.
    shot->HitSomething();
    GameMaster::gamePaused = true;
    const eng::Vector3 at = Pos(shot);
    Step(10);
    EXPECT_EQ(Pos(shot), at);
    EXPECT_TRUE(Active(shot)) << "its end timer waits too";
    GameMaster::gamePaused = false;
    Step();
    EXPECT_FALSE(Active(shot));
}

struct EndCase {
    float dt;
    int steps;
};

// The end after a hit is 0.01 s of game time: the next step normally, several in a hit-stun.
TEST_F(ShotTest, HitSomethingEndsTheFlightAfterAHundredthOfASecond) {
    // 0.01 s fits inside one step of 1/60 or 0.02 s. The third step length is a twentieth of 1/60,
    // about 0.00083 s, and 0.01 / 0.00083 gives 12.
    const EndCase cases[] = {{1.0f / 60, 1}, {0.02f, 1}, {0.05f / 60, 12}};
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.dt);
        SetStep(c.dt);
        auto* shot = MakeShot<Projectile>();
        Fire(shot, LANE, {});
        Step();
        shot->HitSomething();
        EXPECT_EQ(StepsUntilOff(shot), c.steps);
    }
}

TEST_F(ShotTest, HitAnimationEventEndsTheFlight) {
    auto* shot = MakeShot<Projectile>();
    Fire(shot, LANE, {});
    Step();
    // Called by hand in place of the animation's event; it too has to switch the shot off on the
    // next step.
    shot->HitAnimationFinished();
    EXPECT_EQ(StepsUntilOff(shot), 1);
}

}  // namespace
