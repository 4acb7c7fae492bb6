// The hammer lizards: when each throws and how many hammers, state timers that land exactly on 0,
// the turn when the ball crosses behind, ledges that turn the walk but not the facing, the
// activity window, what a touch does, and the hammer's arc and weave.
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/WalkerFixture.h"
#include "game/enemies/HammerLizard.h"
#include "game/enemies/HammerLizardGreen.h"
#include "game/enemies/HammerLizardYellow.h"
#include "game/enemies/ProjectileHammer.h"

namespace {
// With this height SpawnOnFloor puts the centre 11 above the floor top; Lizard then lowers it to
// 8.
constexpr eng::Vector2 LIZARD_SIZE{16, 22};
enum class Kind { Plain, Yellow, Green };
// Overloads the fixture's Name for Side and Outcome, so a failure message can print a kind and a
// side with the same call.
const char* Name(Kind k) { return k == Kind::Plain ? "plain" : k == Kind::Yellow ? "yellow" : "green"; }
}  // namespace

class HammerLizardTest : public GroundEnemyTest {
protected:
    // A lizard of class T standing on the floor (placed at the tile's centre as a map places it)
    // with a pool of hammers numbered by count.
    template <class T>
    T* Lizard(float x, int hammers = 6) {
        // The lambda runs before the set-up step, so the lizard already has its final position and
        // its whole pool when that step comes. Filling the pool later would let the first step run
        // without hammers.
        return SpawnOnFloor<T>(x, LIZARD_SIZE, [&](T* e) {
            e->transform()->SetPosition({x, floorTop + 8, 0});
            for (int i = 0; i < hammers; ++i) {
                eng::GameObject* h = Shot<ProjectileHammer>(e, "Hammer" + std::to_string(i));
                // Counts alternate 0, 1, 0, 1 along the pool. A lizard's own throw multiplies its
                // sideways speed by count + 1, so neighbouring hammers land at different
                // distances.
                h->GetComponent<ProjectileHammer>()->count = i % 2;
                pool.push_back(h);
            }
        });
    }
    // Returns the base type so that tables can loop over the kinds; a test that needs the state or
    // its timer has to cast back, as the timer test does.
    Enemy* Make(Kind k, float x, int hammers = 6) {
        switch (k) {
            case Kind::Plain: return Lizard<HammerLizard>(x, hammers);
            case Kind::Yellow: return Lizard<HammerLizardYellow>(x, hammers);
            default: return Lizard<HammerLizardGreen>(x, hammers);
        }
    }
    // The index is the order of spawning across the test, so a test that makes a second lizard
    // must clear the pool first if index 0 is to mean the new lizard's first hammer.
    ProjectileHammer* Hammer(size_t i) { return pool[i]->GetComponent<ProjectileHammer>(); }
    };

TEST_P(HammerLizardTest, ThrowsOnItsOwnClock) {
    struct Case {
        Kind kind;
        int difficulty;
        // Seconds from the set-up to the first throw, and from one throw to the next. The plain
        // one on normal throws at 1.3, 4.15 and 7.0.
        float first, period;
        int perThrow;
    } cases[] = {
        {Kind::Plain, OverMaster::DIF_NORMAL, 1.3f, 2.85f, 1},  {Kind::Plain, OverMaster::DIF_HARD, 0.6f, 2.15f, 1},
        {Kind::Yellow, OverMaster::DIF_NORMAL, 0.7f, 1.87f, 3}, {Kind::Yellow, OverMaster::DIF_SEVERE, 0.7f, 2.47f, 2},
        {Kind::Green, OverMaster::DIF_NORMAL, 0.4f, 0.8f, 1},   {Kind::Green, OverMaster::DIF_HARD, 0.4f, 0.8f, 1},
    };
    for (const Case& c : cases) {
        DifficultyStandIn stand(c.difficulty);
        PlaceBall({20, 100, 0});  // ahead of it, left, all along
        Enemy* e = Make(c.kind, 400, 9);
        int thrown = 0;
        std::vector<float> at;
        // Starts at 2 because SpawnOnFloor has already run frame 1, so f * dt() is the time since
        // the set-up. The span ends 0.2 s after the third throw is due: for the green one that is
        // 2.2 s, with throws at 0.4, 1.2 and 2.0 and the next not before 2.8.
        for (int f = 2; f <= Frames(c.first + 2 * c.period + 0.2f); ++f) {
            // Every hammer dropped at once, so each one flying after a step is a new throw.
            for (auto* s : pool) s->SetActive(false);
            Step();
            // Hammers that leave in the same step make one entry in at but add their number to
            // thrown, so a fan of three counts as one throw of three.
            if (const int n = ActiveShots()) {
                at.push_back(static_cast<float>(f) * dt());
                thrown += n;
            }
        }
        ASSERT_EQ(at.size(), 3u) << Name(c.kind) << " " << c.difficulty;
        // Each of the three timers of a cycle may end a step late.
        EXPECT_NEAR(at[0], c.first, 3 * dt()) << Name(c.kind) << " " << c.difficulty;
        EXPECT_NEAR(at[1] - at[0], c.period, 3 * dt()) << Name(c.kind) << " " << c.difficulty;
        EXPECT_NEAR(at[2] - at[1], c.period, 3 * dt()) << Name(c.kind) << " " << c.difficulty;
        EXPECT_EQ(thrown, 3 * c.perThrow) << Name(c.kind) << " " << c.difficulty;
        // Retires this lizard and its hammers, so that the next case counts throws from its own
        // lizard alone.
        e->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        pool.clear();
    }
}

TEST_P(HammerLizardTest, ATimerLandingExactlyOnZeroEndsItsState) {
    // The ball ahead of the facing each state ends in, so no turn follows.
    struct Case {
        Kind kind;
        int from, to;
        // The lizard stands at 300 facing left, so 20 is ahead of it. A turn ends with it facing
        // right, so there the ball waits at 600.
        float ballX;
    } cases[] = {
        {Kind::Plain, HammerLizard::ST_WALKING, HammerLizard::ST_CHARGING, 20},
        {Kind::Plain, HammerLizard::ST_CHARGING, HammerLizard::ST_FIRING, 20},
        {Kind::Plain, HammerLizard::ST_FIRING, HammerLizard::ST_WALKING, 20},
        {Kind::Plain, HammerLizard::ST_TURNING, HammerLizard::ST_WALKING, 600},
        {Kind::Yellow, HammerLizard::ST_WALKING, HammerLizard::ST_CHARGING, 20},
        {Kind::Yellow, HammerLizard::ST_TURNING, HammerLizard::ST_WALKING, 600},
        {Kind::Green, HammerLizardGreen::ST_CHARGING, HammerLizardGreen::ST_THROWING, 20},
        {Kind::Green, HammerLizardGreen::ST_THROWING, HammerLizardGreen::ST_CHARGING, 20},
        {Kind::Green, HammerLizardGreen::ST_TURNING, HammerLizardGreen::ST_CHARGING, 600},
    };
    for (const Case& c : cases) {
        PlaceBall({c.ballX, 100, 0});
        Enemy* e = Make(c.kind, 300);
        // Pointers into whichever class it is let the rest of the loop treat all kinds alike. The
        // green one has its own state numbers and is picked out first, because the static_cast
        // below checks nothing.
        int* state;
        float* timer;
        if (auto* g = dynamic_cast<HammerLizardGreen*>(e)) {
            state = &g->state;
            timer = &g->stateTimer;
        } else {
            auto* w = static_cast<HammerLizard*>(e);
            state = &w->state;
            timer = &w->stateTimer;
            // The state is forced, so no walk has led up to it; this supplies the velocity of a
            // leftward walk by hand.
            w->cachedVel = {-w->SPEED_WALK[0], 0, 0};
        }
        *state = c.from;
        *timer = dt();
        // The timer holds exactly one step, so dt - dt gives 0 with no rounding error. A countdown
        // that ended its state only below 0 would stay for one more step and fail here.
        Step();
        EXPECT_EQ(*state, c.to) << Name(c.kind) << " from " << c.from;
        EXPECT_GT(*timer, 0) << Name(c.kind) << " from " << c.from << ": the next state has its time";
        e->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        pool.clear();
    }
}

TEST_P(HammerLizardTest, StopsToTurnWhenTheBallCrossesAndResumesItsWalk) {
    struct Case {
        // The walk time left when the turn begins, and the time it has once the turn is over. A
        // remainder of 1.0 is kept, while 0.1 is raised to the minimum, so a turn is not followed
        // by a walk of a few frames.
        float walkLeft, walkAfter;
    } cases[] = {{1.0f, 1.0f}, {0.1f, HammerLizard::HAMMERLIZARD_MIN_WALK_AFTER_TURN}};
    for (const Case& c : cases) {
        PlaceBall({20, 100, 0});
        auto* e = Lizard<HammerLizard>(300);
        e->stateTimer = c.walkLeft;
        // The ball moves behind it only after the set-up, when the lizard already faces left. One
        // step must then be enough to notice the crossing and stop.
        PlaceBall({600, 100, 0});
        Step();
        ASSERT_EQ(e->state, HammerLizard::ST_TURNING);
        EXPECT_EQ(e->vel.x, 0);
        EXPECT_EQ(e->facing.x, -1) << "still facing the old way while it turns";
        // The facing flips when the turn ends, not when it begins, so it is checked on both sides
        // of this wait.
        ASSERT_GT(StepUntil([&] { return e->state == HammerLizard::ST_WALKING; }, Frames(1)), 0);
        EXPECT_EQ(e->facing.x, 1);
        EXPECT_EQ(e->vel.x, -e->SPEED_WALK[0]) << "walks on the way it went, now backwards";
        EXPECT_NEAR(e->stateTimer, c.walkAfter, 2 * dt()) << c.walkLeft;
        e->gameObject()->SetActive(false);
    }
}

TEST_P(HammerLizardTest, ALedgeTurnsItsWalkButNotItsFacing) {
    Tiles(0, 14, FLOOR_ROW, MapContainer::EMPTY);  // the floor ends at x 240
    PlaceBall({20, 100, 0});
    // It starts 20 units right of the edge and walks left towards it, with the ball still ahead on
    // the far side, so a change of direction can't come from the ball.
    auto* e = Lizard<HammerLizard>(260);
    ASSERT_GT(StepUntil([&] { return e->vel.x > 0; }, Frames(1)), 0);
    EXPECT_EQ(e->vel.x, e->SPEED_WALK[0]);
    EXPECT_EQ(e->facing.x, -1) << "keeps facing the ball";
    EXPECT_GE(e->transform()->position().x, 240);
}

TEST_P(HammerLizardTest, GapsInItsFloorTurnItsWalkAtAnyHeight) {
    // A one-tile gap left of it and a two-tile gap right of it, in a floor two tiles thick: at
    // the fixture's height and in a deeper grid whose floor lies below y 0.
    struct Floor {
        const char* what;
        int rows, topRow;
    } floors[] = {{"fixture floor", GRID_H, FLOOR_ROW - 1}, {"low floor", GRID_H + 5, GRID_H + 3}};
    // The ends of the ground between the gaps: column 12 is empty up to x 208 and column 20 starts
    // at x 320. The lizard starts at 264, midway.
    constexpr float GAP_LEFT_EDGE = 13 * 16, GAP_RIGHT_EDGE = 20 * 16;
    for (const Floor& fl : floors)
        for (Kind k : {Kind::Plain, Kind::Yellow}) {
            SCOPED_TRACE(std::string(fl.what) + ", " + Name(k));
            // The height and the map's columns change together, since each column must hold
            // exactly that many rows.
            grid->mapHeight = fl.rows;
            grid->map.assign(GRID_W, std::vector<int>(static_cast<size_t>(fl.rows), MapContainer::EMPTY));
            for (int row : {fl.topRow, fl.topRow + 1}) {
                Tiles(0, GRID_W - 1, row, MapContainer::SOLID);
                Tiles(12, 12, row, MapContainer::EMPTY);
                Tiles(20, 21, row, MapContainer::EMPTY);
            }
            // Rows count downwards from MAP_TOP, 16 units apiece. This has to be set before Make,
            // which places the lizard by floorTop.
            floorTop = MapContainer::MAP_TOP - 16.0f * static_cast<float>(fl.topRow);
            PlaceBall({20, floorTop + 80, 0});
            Enemy* e = Make(k, 264);
            // Compared exactly on each frame, so even a slight dip at the edge of a gap fails the
            // test.
            const float y = e->transform()->position().y;
            float leftmost = 264, rightmost = 264;
            bool wentRight = false;
            for (int f = 0; f < Frames(10); ++f) {
                Step();
                for (auto* s : pool) s->SetActive(false);
                const float x = e->transform()->position().x;
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
                wentRight = wentRight || e->vel.x > 0;
                ASSERT_EQ(e->transform()->position().y, y) << "frame " << f;
            }
            EXPECT_TRUE(wentRight) << "turned at the gap on its left";
            EXPECT_GT(leftmost, GAP_LEFT_EDGE) << "its middle never over the one-tile gap";
            EXPECT_LT(rightmost, GAP_RIGHT_EDGE) << "nor over the two-tile gap";
            // Together with the check above, its furthest point lies between 304 and 320, on the
            // last tile before the gap. A lizard that turned back too early, or never walked
            // right, would fail.
            EXPECT_GT(rightmost, GAP_RIGHT_EDGE - 16) << "it walked over to the two-tile gap";
            e->gameObject()->SetActive(false);
            pool.clear();
        }
}

TEST_P(HammerLizardTest, OutsideItsWindowItDoesNothing) {
    master->scrollPosR = 256;
    struct Case {
        // The window ends at 256, so the two places are 15 and 16.5 units beyond it: the margin
        // within which a lizard still acts ends somewhere between them.
        float x;
        bool acts;
    } cases[] = {{256 + 15, true}, {256 + 16.5f, false}};
    for (const Case& c : cases) {
        PlaceBall({20, 100, 0});
        auto* e = Lizard<HammerLizard>(c.x);
        const float timer = e->stateTimer;
        Step(Frames(0.5f));
        // Comparing "has changed" with acts makes one check serve both cases: the timer must have
        // run for the first lizard and be untouched, to the last bit, for the second.
        EXPECT_EQ(e->stateTimer != timer, c.acts) << c.x;
        EXPECT_EQ(e->transform()->position().x != c.x, c.acts) << c.x;
        e->gameObject()->SetActive(false);
    }
}

TEST_P(HammerLizardTest, AnyTouchKillsIt) {
    for (Kind k : {Kind::Plain, Kind::Yellow, Kind::Green})
        for (Side s : {Side::Front, Side::Back, Side::Above}) {
            // The touch kills, so each side needs a fresh lizard.
            Enemy* e = Make(k, 300);
            EXPECT_EQ(Touch(e, s), Outcome::EnemyHurt) << Name(k) << " " << Name(s);
            EXPECT_EQ(e->health, 0) << Name(k) << " " << Name(s);
            e->gameObject()->SetActive(false);
            pool.clear();
        }
}

TEST_P(HammerLizardTest, DeathReleasesItsContents) {
    // Spawns through SpawnOnFloor rather than Lizard, so this one has no hammers and its centre is
    // 11 above the floor.
    ExpectDeathReleasesContents<HammerLizard>(LIZARD_SIZE, Side::Front);
}

TEST_P(HammerLizardTest, TheGreenOneNeverLeavesItsSpot) {
    PlaceBall({20, 100, 0});
    auto* e = Lizard<HammerLizardGreen>(300);
    const eng::Vector3 at = e->transform()->position();
    // Three seconds cover about four of its throws (0.4, 1.2, 2.0 and 2.8), so it is watched
    // through charging and throwing alike.
    for (int i = 0; i < Frames(3); ++i) {
        Step();
        for (auto* s : pool) s->SetActive(false);
    }
    EXPECT_EQ(e->transform()->position().x, at.x);
}

TEST_P(HammerLizardTest, ItsOwnThrowArcsOnNormal) {
    // Forwards (left) and steeply up, each hammer of the pool further by its count, under 175.
    PlaceBall({20, 140, 0});
    auto* e = Lizard<HammerLizard>(300);
    // The throw points one unit ahead for two up, scaled to this speed: 125 / sqrt(5) is 55.9
    // sideways and 111.8 up. The hammer with count 1 doubles the sideways part to 111.8 and keeps
    // the same rise.
    const float speed = 125;
    struct Thrown {
        ProjectileHammer* h;
        eng::Vector3 from;
        float vx, vy;
    } thrown[2];
    for (int count : {0, 1}) {
        // A zero velocity asks for the lizard's own throw. The first hammer is still flying at the
        // second call, so that call takes the next in the pool.
        e->FireProjectile({});
        ProjectileHammer* h = Hammer(static_cast<size_t>(count));
        const float vx = -speed / std::sqrt(5.0f) * static_cast<float>(count + 1), vy = 2 * speed / std::sqrt(5.0f);
        EXPECT_NEAR(h->vel.x, vx, 0.01f) << count;
        EXPECT_NEAR(h->vel.y, vy, 0.01f) << count;
        EXPECT_EQ(h->transform()->localScale().x, 1) << "drawn facing left";
        thrown[count] = {h, h->transform()->position(), vx, vy};
    }
    const int n = Frames(0.5f);
    Step(n);
    const float t = static_cast<float>(n) * dt();
    for (const Thrown& th : thrown) {
        // After 0.5 s the smooth arc is 111.8 x 0.5 - 0.5 x 175 x 0.25, about 34 units up, with
        // the hammers 28 and 56 units to the left.
        const eng::Vector3 p = th.h->transform()->position();
        EXPECT_NEAR(p.x - th.from.x, th.vx * t, 0.5f) << th.h->count;
        // Each step moves first, then falls: the height lags the smooth arc by half a step's fall.
        EXPECT_NEAR(p.y - th.from.y, th.vy * t - 0.5f * 175 * t * t, 175 * t * dt() + 0.5f) << th.h->count;
    }
}

TEST_P(HammerLizardTest, OnHardItFliesLevelAndWeaves) {
    DifficultyStandIn stand(OverMaster::DIF_HARD);
    PlaceBall({20, 140, 0});
    auto* e = Lizard<HammerLizardYellow>(400);
    // The pair leaves to the right, one swinging up first and one down; the same pooled hammer
    // swings the way each throw asks.
    struct Case {
        // On hard the vertical part gives the direction of the first swing and not a speed, which
        // is why vel.y is expected to be 0 after the throw.
        float vy;
        float side;
    } cases[] = {{1, 1}, {-1, -1}, {1, 1}};
    e->facing = e->FACING_RIGHT;
    for (const Case& c : cases) {
        // The hammer is switched off at the end of each pass, so the next throw picks the same one
        // again. The third case shows that it keeps nothing of its downward swing.
        ProjectileHammer* h = Hammer(0);
        h->ignoreColliders = true;  // its low swing would meet the floor
        e->FireProjectile({100, c.vy, 0});
        EXPECT_EQ(h->vel.y, 0) << "flies level";
        EXPECT_EQ(h->vel.x, 100);
        EXPECT_EQ(h->transform()->localScale().x, -1) << "drawn facing right";
        const eng::Vector3 from = h->transform()->position();
        // A quarter wave on: 15 x pi / 2 units ahead it stands 28 units to its side.
        ASSERT_GT(StepUntil([&] { return h->transform()->position().x - from.x >= 15 * 1.5708f; }, Frames(1)), 0);
        // At 100 units a second the steps first pass 23.56 at 25 units (1/60) or 24 (0.02), where
        // the wave stands at 27.9 or 28.0. That is why the last check can ask for more than 27.
        const eng::Vector3 p = h->transform()->position();
        EXPECT_NEAR((p.y - from.y) * c.side, 28 * std::sin((p.x - from.x) / 15), 0.01f) << c.vy;
        EXPECT_GT((p.y - from.y) * c.side, 27) << c.vy;
        h->gameObject()->SetActive(false);
    }
}

TEST_P(HammerLizardTest, TheYellowOnesFanOnNormalFliesLowMiddleAndHigh) {
    PlaceBall({20, 140, 0});
    auto* e = Lizard<HammerLizardYellow>(400);
    e->state = HammerLizard::ST_CHARGING;
    // One step of charge is left, so the next step ends it and throws the whole fan.
    e->stateTimer = dt();
    Step();
    ASSERT_EQ(ActiveShots(), 3);
    const float expected[3][2] = {{-120, 60}, {-84, 114}, {-30, 150}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Hammer(i)->vel.x, expected[i][0]) << i;
        // Sideways speed is exact because the fall doesn't touch it; the upward speed may already
        // have lost one step's fall, 2.9 at 1/60 or 3.5 at 0.02.
        EXPECT_NEAR(Hammer(i)->vel.y, expected[i][1], 175 * dt() + 0.01f) << i;
    }
}

TEST_P(HammerLizardTest, AHammerHurtsTheBallAndStopsAtAWall) {
    PlaceBall({20, 140, 0});
    auto* e = Lizard<HammerLizardGreen>(300);
    ProjectileHammer* h = Hammer(0);
    e->FireProjectile({});
    Step();
    h->OnHit();
    ASSERT_EQ(ball->damage.size(), 1u);
    EXPECT_EQ(ball->damage[0].normal.x, h->vel.x) << "struck along its flight";
    EXPECT_TRUE(h->gameObject()->activeSelf()) << "a hammer flies on through the ball";
    // Into a wall a little ahead: it ends there.
    h->gameObject()->SetActive(false);
    // Column 16 covers x 256 to 272, some 28 units ahead of the lizard. The hammer must end before
    // its centre passes the wall's far face at 256.
    for (int row = 0; row < FLOOR_ROW; ++row) Tiles(16, 16, row, MapContainer::SOLID);
    e->FireProjectile({});
    ASSERT_GT(StepUntil([&] { return !h->gameObject()->activeSelf(); }, Frames(2)), 0);
    EXPECT_GE(h->transform()->position().x, 256);
}

// Runs the cases above once for each step, named At60 and At50.
GROUND_ENEMY_STEPS(HammerLizardTest);

// --- From their prefabs, in the fixture level ---

class HammerLizardLevelTest : public WalkerLevelTest {};

TEST_F(HammerLizardLevelTest, EachPrefabStandsAndPlaysItsStates) {
    for (const char* kind : {"HammerLizard", "HammerLizardYellow", "HammerLizardGreen"}) ExpectPrefabStandsAndPlays(kind, 3);
}

TEST(HammerLizardData, AnimationDataHoldsTheStatesItsCodePlays) {
    // The hammer has an animation controller of its own, so it is checked along with the three
    // lizards.
    for (const char* c : {"HammerLizard", "HammerLizardYellow", "HammerLizardGreen", "ProjectileHammer"})
        ExpectAnimationData(c);
}
