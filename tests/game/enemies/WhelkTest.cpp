// The Whelk: its walk, coming out, shot, look about and hiding on normal and its shots from
// inside the shell on hard, at both test steps; what a touch does in and out of the shell; the
// knock that brings it out; a ledge turn that keeps the walk's time; a timer landing on 0; and
// its prefab in the fixture level.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/Projectile.h"
#include "game/enemies/Whelk.h"

namespace {
const eng::Vector2 WHELK_SIZE{18, 18};
}

class WhelkTest : public GroundEnemyTest {
protected:
    // A Whelk on the floor at x with a pool of shots; the ball, placed first, sets its facing.
    // Maps place it a unit low: its set-up lifts it onto the floor.
    Whelk* Make(float x = 400, eng::GameObject* contents = nullptr) {
        return SpawnOnFloor<Whelk>(x, WHELK_SIZE, [&](Whelk* e) {
            e->transform()->Translate({0, -Whelk::WHELK_LIFT, 0});
            e->contentsPrefab = contents;
            for (int i = 0; i < 3; ++i) pool.push_back(Shot<Projectile>(e, "Shot" + std::to_string(i)));
        });
    }
    // Steps until the Whelk is in state st; false when it never got there.
    bool Reach(Whelk* w, int st, float seconds) {
        return StepUntil([&] { return w->state == st; }, Frames(seconds)) >= 0;
    }
};

TEST_P(WhelkTest, OnNormalItComesOutFiresLooksAndHides) {
    PlaceBall({100, 60, 0});  // ahead on its left
    Whelk* w = Make();
    EXPECT_EQ(w->facing, w->FACING_LEFT);
    EXPECT_FLOAT_EQ(w->vel.x, -w->SPEED_WALK[0]);
    const float out = Whelk::WHELK_EMERGE_TIME + Whelk::WHELK_FIRE_TIME;
    const float firstShot = w->TIME_WALK[0] + out;
    const float secondShot = firstShot + w->DELAY_POST_FIRE[0] + Whelk::WHELK_HIDE_TIME + w->TIME_WALK[0] + out;
    std::vector<float> shots;
    std::vector<int> statesSeen;
    int active = 0;
    for (int f = 2; f <= Frames(secondShot + 0.3f); ++f) {
        Step();
        if (statesSeen.empty() || statesSeen.back() != w->state) statesSeen.push_back(w->state);
        if (ActiveShots() > active) shots.push_back(static_cast<float>(f) * dt());
        active = ActiveShots();
        // Soft only from the moment it is out until it walks again.
        const bool open = w->state == Whelk::ST_FIRING || w->state == Whelk::ST_LOOKING || w->state == Whelk::ST_REHIDING;
        EXPECT_EQ(w->damageCode[1], open ? Enemy::DCODE_LOSE : Enemy::DCODE_NEUTRAL) << "state " << w->state;
        if (w->state != Whelk::ST_WALKING) {
            EXPECT_EQ(w->vel, eng::Vector3()) << "stands while out";
        }
    }
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NEAR(shots[0], firstShot, 4 * dt());
    EXPECT_NEAR(shots[1], secondShot, 9 * dt());
    const std::vector<int> cycle = {Whelk::ST_WALKING, Whelk::ST_EMERGING, Whelk::ST_FIRING, Whelk::ST_LOOKING,
                                    Whelk::ST_REHIDING, Whelk::ST_WALKING, Whelk::ST_EMERGING, Whelk::ST_FIRING,
                                    Whelk::ST_LOOKING};
    EXPECT_EQ(statesSeen, cycle);
}

TEST_P(WhelkTest, OnHardItFiresFromInsideItsShellEveryWalk) {
    DifficultyStandIn d(OverMaster::DIF_HARD);
    PlaceBall({100, 60, 0});
    Whelk* w = Make();
    const float firstShot = w->TIME_WALK[1] + Whelk::WHELK_PREFIRE_TIME;
    const float period = Whelk::WHELK_NEXT_FRAME + w->TIME_WALK[1] + Whelk::WHELK_PREFIRE_TIME;
    // Each of the three timers of a round may run up to a frame over.
    const float slack = 3 * dt();
    std::vector<float> shots;
    int active = 0;
    for (int f = 2; f <= Frames(firstShot + 2 * (period + slack) + 0.1f); ++f) {
        Step();
        if (ActiveShots() > active) shots.push_back(static_cast<float>(f) * dt());
        active = ActiveShots();
        EXPECT_NE(w->state, Whelk::ST_EMERGING) << "never comes out by itself";
        EXPECT_EQ(w->damageCode[1], Enemy::DCODE_NEUTRAL) << "stays hard all along";
    }
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_NEAR(shots[0], firstShot, 3 * dt());
    EXPECT_NEAR(shots[1] - shots[0], period + slack / 2, slack / 2 + dt());
    EXPECT_NEAR(shots[2] - shots[1], period + slack / 2, slack / 2 + dt());
}

TEST_P(WhelkTest, InItsShellEveryTouchKnocksOutOfItTheFrontAndTopAreSoft) {
    struct Case {
        Side side;
        Outcome shut, open;
    } cases[] = {{Side::Front, Outcome::Bounce, Outcome::EnemyHurt},
                 {Side::Above, Outcome::Bounce, Outcome::EnemyHurt},
                 {Side::Back, Outcome::Bounce, Outcome::Bounce},
                 {Side::Below, Outcome::Bounce, Outcome::Bounce}};
    for (const Case& c : cases) {
        for (bool open : {false, true}) {
            PlaceBall({100, 60, 0});
            Whelk* w = Make();
            if (open) {
                ASSERT_TRUE(Reach(w, Whelk::ST_LOOKING, 3)) << Name(c.side);
            }
            eng::AudioDevice::ClearHistory();
            EXPECT_EQ(Touch(w, c.side), open ? c.open : c.shut) << Name(c.side) << (open ? " out" : " in");
            EXPECT_TRUE(ball->damage.empty()) << "it never hurts the ball";
            if (!open || c.open == Outcome::Bounce) {
                EXPECT_EQ(Played(CLIP_OWN), 1) << Name(c.side) << ": the knock";
            }
            w->gameObject()->SetActive(false);
            for (auto* s : pool) s->SetActive(false);
        }
    }
}

TEST_P(WhelkTest, OnNormalAKnockBringsItOutTurningToTheBallFirst) {
    struct Case {
        const char* name;
        float ballX;  // where it first faces
        float turn;   // the turn before it comes out
    } cases[] = {{"facing the ball", 100, 0}, {"its back to the ball", 700, Whelk::WHELK_TURN_TIME}};
    for (const Case& c : cases) {
        PlaceBall({c.ballX, 60, 0});
        Whelk* w = Make();
        Step(Frames(0.3f));
        ASSERT_EQ(w->state, Whelk::ST_WALKING);
        // A knock from behind leaves the ball there: the Whelk must turn to it first.
        ASSERT_EQ(Touch(w, c.turn > 0 ? Side::Back : Side::Front), Outcome::Bounce);
        const int out = StepUntil([&] { return w->state == Whelk::ST_EMERGING; }, Frames(1));
        ASSERT_GE(out, 0) << c.name;
        EXPECT_NEAR(out * dt(), c.turn + dt(), 2 * dt()) << c.name;
        EXPECT_TRUE(w->FacingBall()) << c.name;
        w->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
    }
}

TEST_P(WhelkTest, OnHardAKnockWhileWalkingOrAboutToFireBringsItOut) {
    DifficultyStandIn d(OverMaster::DIF_HARD);
    struct Case {
        int state;
        bool emerges;
    } cases[] = {{Whelk::ST_WALKING, true},  {Whelk::ST_PREFIRENOLOOK, true}, {Whelk::ST_TURNING, false},
                 {Whelk::ST_REHIDING, false}, {Whelk::ST_LOOKING, false}};
    for (const Case& c : cases) {
        PlaceBall({100, 60, 0});
        Whelk* w = Make();
        w->state = c.state;
        w->stateTimer = 1;
        Touch(w, Side::Front);
        EXPECT_EQ(w->state == Whelk::ST_EMERGING, c.emerges) << "state " << c.state;
        if (c.emerges) {
            EXPECT_EQ(w->vel, eng::Vector3());
            ASSERT_TRUE(Reach(w, Whelk::ST_LOOKING, 1)) << "then the normal sequence";
            EXPECT_EQ(w->damageCode[1], Enemy::DCODE_LOSE);
        }
        w->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
    }
}

TEST_P(WhelkTest, ALedgeTurnKeepsWhatIsLeftOfTheWalk) {
    // A floor from x 64 to 192 only; the Whelk walks right toward its end, the ball far left
    // behind it, so the walk's end finds it not facing the ball.
    Tiles(0, GRID_W - 1, FLOOR_ROW, MapContainer::EMPTY);
    Tiles(4, 11, FLOOR_ROW, MapContainer::SOLID);
    PlaceBall({700, 60, 0});
    Whelk* w = Make(176);
    ASSERT_FLOAT_EQ(w->vel.x, w->SPEED_WALK[0]);
    PlaceBall({20, 60, 0});
    ASSERT_TRUE(Reach(w, Whelk::ST_TURNING, 2));
    const float left = w->cachedTimer;
    EXPECT_GT(left, 0) << "the turn came before the walk's end";
    EXPECT_EQ(w->vel, eng::Vector3());
    const int done = StepUntil([&] { return w->state != Whelk::ST_TURNING; }, Frames(1));
    EXPECT_NEAR(done * dt(), Whelk::WHELK_TURN_TIME, 1.5f * dt());
    EXPECT_EQ(w->state, Whelk::ST_WALKING);
    EXPECT_NEAR(w->stateTimer, left, 1e-6f) << "the walk goes on with its own time";
    EXPECT_FLOAT_EQ(w->vel.x, -w->SPEED_WALK[0]);
    EXPECT_EQ(w->facing, w->FACING_LEFT);
    // The cone follows the flip: backward and down again.
    EXPECT_FLOAT_EQ(w->damageVector.x, 1);
    EXPECT_FLOAT_EQ(w->damageVector.y, Whelk::WHELK_CONE_DOWN);
}

TEST_P(WhelkTest, TimersEndingExactlyOnZeroRunOut) {
    struct Case {
        int from, to;
    } cases[] = {{Whelk::ST_EMERGING, Whelk::ST_FIRING},
                 {Whelk::ST_FIRING, Whelk::ST_LOOKING},
                 {Whelk::ST_LOOKING, Whelk::ST_REHIDING},
                 {Whelk::ST_REHIDING, Whelk::ST_WALKING}};
    PlaceBall({100, 60, 0});
    Whelk* w = Make();
    for (const Case& c : cases) {
        w->state = c.from;
        w->stateTimer = dt();
        w->vel = {};
        Step();
        EXPECT_EQ(w->state, c.to) << "from " << c.from;
    }
}

TEST_P(WhelkTest, DeathOutOfItsShellReleasesItsContents) {
    eng::GameObject* loot = eng::GameObject::Create("Loot");
    loot->SetActive(false);
    PlaceBall({100, 60, 0});
    Whelk* w = Make(400, loot);
    ASSERT_TRUE(w->contents);
    ASSERT_TRUE(Reach(w, Whelk::ST_LOOKING, 3));
    ASSERT_TRUE(Standing(w));
    ASSERT_EQ(Touch(w, Side::Front), Outcome::EnemyHurt);
    EXPECT_EQ(w->health, 0);
    EXPECT_TRUE(w->contents->activeSelf()) << "contents released";
    EXPECT_FALSE(Standing(w));
    EXPECT_EQ(Played(CLIP_DIE), 1);
    // A softer throw than the base's: half the sideways knock.
    EXPECT_FLOAT_EQ(w->vel.x, w->hitVector.x * Enemy::ENEMY_DEATH_KNOCKBACK * 0.5f);
    EXPECT_GT(w->vel.y, 0) << "the body hops";
}

GROUND_ENEMY_STEPS(WhelkTest);

class WhelkLevelTest : public GroundEnemyLevelTest {};

TEST_F(WhelkLevelTest, PrefabWalksItsBlockKnocksAndComesOut) {
    OpenAndPlay();
    PutBall({40, 100, 0});
    eng::LogCapture log;
    Whelk* w = Place<Whelk>("Whelk", {120, 56, 0});
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->projectile.size(), 2u);
    ASSERT_EQ(w->sounds.size(), 4u);
    EXPECT_TRUE(Playing(w, "Whelk_Walk"));
    for (int f = 0; f < 300; ++f) {
        Step();
        const float x = w->transform()->position().x;
        EXPECT_GE(x, 80 + 9 - 1) << "stays on the block";
        EXPECT_LE(x, 160 - 9 + 1);
    }
    ASSERT_GE(StepUntil([&] { return w->state == Whelk::ST_FIRING; }), 0);
    EXPECT_TRUE(Playing(w, "Whelk_Out"));
    ExpectAnimationData("Whelk");
    EXPECT_FALSE(log.Contains("no state"));
}
