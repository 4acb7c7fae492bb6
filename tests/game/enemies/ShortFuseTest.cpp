// The short fuse: its walk, close and burst at both steps, asleep out of reach, knocked about by
// the ball (never bursting in the air), cut short by spikes and by a walk with no way out, put
// out off screen, and killed plainly by a fireball. From its prefab, a ring of fireballs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/ProjectileFireball.h"
#include "game/enemies/ShortFuse.h"

namespace {
constexpr eng::Vector2 FUSE_SIZE{16, 22};
}

class ShortFuseTest : public GroundEnemyTest {
protected:
    ShortFuseTest() { ThickFloor(); }
    // On a tile centre, as levels place it, with 18 shots.
    ShortFuse* Fuse(float x = 320, const std::function<void(ShortFuse*)>& before = {}) {
        // The shots are made first and the test's own setup runs last, so it can change anything
        // set here. The pool only grows: a test that spawns several fuses must clear it between
        // them, or shots of an earlier fuse would be counted with the new ones.
        return SpawnOnFloor<ShortFuse>(x, FUSE_SIZE, [&](ShortFuse* f) {
            f->transform()->SetPosition({x, floorTop + 8, 0});
            for (int i = 0; i < 18; ++i) pool.push_back(Shot<ProjectileFireball>(f, "Shot" + std::to_string(i)));
            if (before) before(f);
        });
    }
    // Seconds until it bursts (its shots leave), at most limit; -1 when it never did.
    float UntilBurst(float limit) {
        // Converts steps to seconds so that the same limits serve both step rates. A burst is
        // recognised by the first active shot, not by the fuse's state.
        const int f = StepUntil([&] { return ActiveShots() > 0; }, Frames(limit));
        return f < 0 ? -1 : static_cast<float>(f) * dt();
    }
};

TEST_P(ShortFuseTest, WalksTwoSecondsClosesAndBurstsInARing) {
    eng::GameObject* loot = eng::GameObject::Create("Loot");
    loot->SetActive(false);
    // The loot is inactive, so contents found active at the end have been switched on by the
    // release.
    ShortFuse* f = Fuse(320, [&](ShortFuse* t) { t->contentsPrefab = loot; });
    EXPECT_TRUE(f->OnGround()) << "raised onto its feet";
    ASSERT_GE(StepUntil([&] { return f->state == ShortFuse::ST_CLOSE; }, Frames(3)), 0);
    EXPECT_EQ(f->vel.x, 0) << "stops to close";
    const float burst = UntilBurst(3);
    // The allowance is one step, with 1% on top for rounding in the float product.
    EXPECT_NEAR(burst, 1.5f, dt() * 1.01f) << "1 s closing, 0.5 s very close";
    EXPECT_EQ(ActiveShots(), 18);
    for (auto* s : pool) EXPECT_NEAR(s->GetComponent<ProjectileFireball>()->vel.magnitude(), 250, 0.01f);
    EXPECT_EQ(f->state, ShortFuse::ST_EXPLODE);
    EXPECT_FALSE(f->coll->enabled());
    ASSERT_GE(StepUntil([&] { return !f->gameObject()->activeSelf(); }, Frames(1)), 0);
    EXPECT_TRUE(f->contents->activeSelf()) << "its contents are released as it goes";
}

TEST_P(ShortFuseTest, ItsCountRunsOnlyWithinNineUnitsOfTheScreen) {
    master->scrollPosR = 256;
    // The fuse is 16 wide, so at x 274 its near edge is at 266, 10 past the screen edge at 256 and
    // just beyond the reach of nine.
    ShortFuse* f = Fuse(256 + 8 + 10);  // 18 outside the window
    for (int i = 0; i < Frames(4); ++i) Step();
    EXPECT_EQ(f->state, ShortFuse::ST_WALK);
    // Compared exactly: the 4 s just run would cover the full 3.5 s count, yet not one step may
    // have been taken off.
    EXPECT_EQ(f->stateTimer, ShortFuse::FUSE_WALK_TIME) << "asleep";
    // Moving the edge to 400 puts the fuse well inside the screen, and the count starts from its
    // full length: 2 s walking, 1 s closing, 0.5 s very close.
    master->scrollPosR = 400;
    const float burst = UntilBurst(5);
    EXPECT_NEAR(burst, 3.5f, 2 * dt() * 1.01f) << "3.5 s after it came into reach";
}

// Each speed is 100 upward plus 72 along the push away from the ball. From above the push is down,
// 100 - 72 = 28; from below it is up, 100 + 72 = 172; from the side the 72 goes wholly into x.
TEST_P(ShortFuseTest, EveryTouchIsNeutralAndKnocksItUp) {
    struct Case {
        Side side;
        eng::Vector3 vel;
    } cases[] = {{Side::Above, {0, 28, 0}}, {Side::Front, {72, 100, 0}}, {Side::Back, {-72, 100, 0}},
                 {Side::Below, {0, 172, 0}}};
    for (const Case& c : cases) {
        ShortFuse* f = Fuse();
        EXPECT_EQ(Touch(f, c.side), Outcome::Bounce) << Name(c.side);
        EXPECT_EQ(f->state, ShortFuse::ST_HIT) << Name(c.side);
        EXPECT_NEAR(f->vel.x, c.vel.x, 1e-3f) << Name(c.side);
        EXPECT_NEAR(f->vel.y, c.vel.y, 1e-3f) << Name(c.side) << ": no lower bound";
        EXPECT_EQ(f->health, 1);
        f->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        pool.clear();
    }
}

TEST_P(ShortFuseTest, KnockedAgainAndAgainItNeverBurstsInTheAirAndClosesAfterLanding) {
    ShortFuse* f = Fuse();
    // Knocked up again on each landing, for 3 s.
    int knocks = 0;
    for (int i = 0; i < Frames(3); ++i) {
        // Leaving ST_HIT marks a landing, and the next knock follows in the same pass. justHit is
        // cleared by hand so that nothing of the previous knock carries over, and hitVector points
        // up, as for a ball from below.
        if (f->state != ShortFuse::ST_HIT) {
            f->justHit = 0;
            f->hitVector = {0, 5, 0};
            f->OnHit();
            ++knocks;
        }
        Step();
        ASSERT_EQ(ActiveShots(), 0) << "burst in the air";
    }
    // A second knock is possible only after ST_HIT has ended once, so this proves the loop really
    // covered a landing.
    EXPECT_GE(knocks, 2);
    ASSERT_GE(StepUntil([&] { return f->state == ShortFuse::ST_CLOSE; }, Frames(3)), 0);
    EXPECT_TRUE(f->OnGround());
    // After a knock it closes with 0.6 s on its timer and not the usual 1 s, so the burst follows
    // 0.6 + 0.5 = 1.1 s later.
    EXPECT_NEAR(f->stateTimer, 0.6f, dt() * 1.01f);
    EXPECT_NEAR(UntilBurst(2), 1.1f, 2 * dt() * 1.01f) << "0.6 s closing, then 0.5 s";
}

TEST_P(ShortFuseTest, SpikesBurstItAtOnce) {
    struct Case {
        const char* name;
        // Columns are 16 wide, so a fuse at x 328 stands over column 20, from 320 to 336. Column
        // 21 touches that edge and still sets it off; column 22 begins at 352 and does not.
        int column;  // of a damage tile in the floor's top row, or -1
        bool soon;
    } cases[] = {{"on spikes", 20, true}, {"beside spikes", 21, true}, {"two tiles off", 22, false}, {"none", -1, false}};
    for (const Case& c : cases) {
        // Makes the whole row solid again, which removes the damage tile of the case before.
        Tiles(0, GRID_W - 1, FLOOR_ROW - 1, MapContainer::SOLID);
        if (c.column >= 0) Tiles(c.column, c.column, FLOOR_ROW - 1, MapContainer::DAMAGE);
        // Standing still over x 328 and closing.
        ShortFuse* f = Fuse(328);
        f->vel = {};
        f->state = ShortFuse::ST_CLOSE;
        // With 1 s of closing left, an undisturbed fuse bursts after about 1.5 s. That is far from
        // the three steps allowed near spikes, so the two outcomes cannot be confused.
        f->stateTimer = 1;
        const float burst = UntilBurst(2);
        if (c.soon) {
            EXPECT_LE(burst, 3 * dt()) << c.name;
        } else {
            EXPECT_GT(burst, 0.5f) << c.name;
        }
        f->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        pool.clear();
    }
}

TEST_P(ShortFuseTest, WithNoWayOutItClosesAtOnce) {
    struct Case {
        const char* name;
        // Walls in columns 19 and 21 end at x 320 and begin at 336, which is exactly the width of
        // a fuse standing at 328, so it has no room either way.
        int wallLeft, wallRight;  // columns of walls either side, or -1
        bool trapped;
    } cases[] = {{"between two walls", 19, 21, true}, {"one wall", 19, -1, false}, {"open floor", -1, -1, false}};
    for (const Case& c : cases) {
        // Clears the walls of the case before; they are three rows high, directly above the floor.
        for (int row = FLOOR_ROW - 4; row <= FLOOR_ROW - 2; ++row) Tiles(0, GRID_W - 1, row, MapContainer::EMPTY);
        for (int col : {c.wallLeft, c.wallRight})
            if (col >= 0)
                for (int row = FLOOR_ROW - 4; row <= FLOOR_ROW - 2; ++row) Tiles(col, col, row, MapContainer::SOLID);
        ShortFuse* f = Fuse(328);
        // A count of steps: at most 2 when trapped, while otherwise nearly the whole 2 s walk must
        // pass first.
        const int closed = StepUntil([&] { return f->state == ShortFuse::ST_CLOSE; }, Frames(3));
        if (c.trapped) {
            EXPECT_LE(closed, 2) << c.name;
        } else {
            EXPECT_GT(closed * dt(), 1.9f) << c.name;
        }
        f->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        pool.clear();
    }
}

TEST_P(ShortFuseTest, ALitFuseThatLeavesTheScreenGoesOutAndWalksAgain) {
    ShortFuse* f = Fuse(320);
    f->state = ShortFuse::ST_VCLOSE;
    f->stateTimer = 0.3f;
    f->vel = {};
    // Half its width, 8, plus 12 puts its near edge 12 beyond the right end of the grid. The
    // height of 60 is in the air, so the check on y below shows that going out does not drop it to
    // the floor.
    f->transform()->SetPosition({GRID_W * 16.0f + 8 + 12, 60, 0});  // 12 past the window
    Step();
    EXPECT_EQ(f->state, ShortFuse::ST_WALK);
    EXPECT_EQ(f->stateTimer, ShortFuse::FUSE_WALK_TIME);
    EXPECT_EQ(f->vel.x, -20);
    EXPECT_EQ(f->transform()->position().y, 60) << "it walks at the height where it is";
}

TEST_P(ShortFuseTest, AFireballKillsItWithoutABurst) {
    ShortFuse* f = Fuse();
    EXPECT_TRUE(f->OnHitByFireball({300, 40, 0}));
    EXPECT_EQ(f->health, 0);
    // Four seconds exceed the full 3.5 s count, so a countdown that survived the death would have
    // released its shots by now.
    for (int i = 0; i < Frames(4); ++i) Step();
    EXPECT_EQ(ActiveShots(), 0);
    EXPECT_FALSE(Standing(f));
}

TEST_P(ShortFuseTest, EveryStateEndsOnTheFrameItsTimerReachesExactlyZero) {
    struct Case {
        int state;
        int next;
    } cases[] = {{ShortFuse::ST_WALK, ShortFuse::ST_CLOSE},
                 {ShortFuse::ST_CLOSE, ShortFuse::ST_VCLOSE},
                 {ShortFuse::ST_VCLOSE, ShortFuse::ST_EXPLODE}};
    for (const Case& c : cases) {
        ShortFuse* f = Fuse();
        f->state = c.state;
        // One step takes the timer to exactly 0 and no lower, so a state that waited for a value
        // below 0 would change one step late and fail here.
        f->stateTimer = dt();
        Step();
        EXPECT_EQ(f->state, c.next) << "from " << c.state;
        f->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        pool.clear();
    }
}

GROUND_ENEMY_STEPS(ShortFuseTest);

class ShortFuseLevelTest : public GroundEnemyLevelTest {};

TEST_F(ShortFuseLevelTest, WalksClosesAndBurstsIntoEighteenFireballs) {
    OpenAndPlay();
    eng::LogCapture log;
    PutBall({40, 120, 0});
    ShortFuse* f = Place<ShortFuse>("ShortFuse", {200, 40, 0});
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->OnGround());
    int most = 0;
    for (int i = 0; i < 300; ++i) {
        Step();
        int n = 0;
        for (auto& s : f->projectile) n += s->activeSelf() ? 1 : 0;
        // Keeps the highest number of shots active at one time, since they may go out again before
        // the 300 steps are over. Reaching 18 means they were all out together.
        most = std::max(most, n);
    }
    EXPECT_EQ(most, 18);
    // The fuse is only switched off after its burst, so it and its pool can still be read here.
    EXPECT_FALSE(f->gameObject()->activeSelf());
    EXPECT_EQ(PlayedClip("SFX/ShortFuseExplode"), 1);
    EXPECT_FALSE(log.Contains("no state"));
    EXPECT_FALSE(log.Contains("ran out"));
}

TEST(ShortFuseData, AnimationDataHoldsTheStatesItsCodePlays) { ExpectAnimationData("ShortFuse"); }
