// The Draggorn, green and blue: its bursts of fire (how many shots and where they go), the
// recoil, the throw away from the nearer wall when a touch does not kill it, the turn when the
// ball crosses, waking once seen and never sleeping again, fireballs, and timers that land on 0.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CircleCollider2D.h"
#include "game/enemies/Draggorn.h"
#include "game/enemies/DraggornShot.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/WalkerFixture.h"

namespace {
constexpr eng::Vector2 DRAGGORN_SIZE{20, 22};
// Radians in one degree. Dividing by it turns the result of atan2 into degrees.
constexpr float DEG = 3.14159265f / 180;
}  // namespace

class DraggornTest : public GroundEnemyTest {
protected:
    // Twelve shots by default, more than the largest burst expected here, which is nine. Running
    // out can therefore not hide a wrong count.
    Draggorn* Dragon(float x, int blue = 0, int shots = 12) {
        return SpawnOnFloor<Draggorn>(x, DRAGGORN_SIZE, [&](Draggorn* e) {
            e->transform()->SetPosition({x, floorTop + 8, 0});
            e->isBlue = blue;
            for (int i = 0; i < shots; ++i) {
                eng::GameObject* f = Shot<DraggornShot>(e, "Fire" + std::to_string(i));
                // Every shot of a burst stays in flight to be counted: the floor and the screen's
                // edge would end some early.
                f->GetComponent<DraggornShot>()->ignoreColliders = true;
                f->GetComponent<DraggornShot>()->dontDestroyIfOffScreen = true;
                pool.push_back(f);
            }
        });
    }
    DraggornShot* Fire(size_t i) { return pool[i]->GetComponent<DraggornShot>(); }
    // The angle of a shot's flight, degrees counter-clockwise from +x.
    static float Heading(eng::Vector3 v) { return std::atan2(v.y, v.x) / DEG; }
};

TEST_P(DraggornTest, BreathesABurstAfterItsFirstWalk) {
    struct Case {
        int blue, difficulty;
        float start;  // first walk and wind-up
        int shots;
    } cases[] = {{0, OverMaster::DIF_NORMAL, 1.5f, 7}, {0, OverMaster::DIF_HARD, 1.3f, 9},
                 {1, OverMaster::DIF_NORMAL, 1.3f, 9}, {1, OverMaster::DIF_SEVERE, 1.1f, 9}};
    for (const Case& c : cases) {
        DifficultyStandIn stand(c.difficulty);
        PlaceBall({20, 60, 0});
        Draggorn* d = Dragon(400, c.blue);
        const int f = StepUntil([&] { return d->state == Draggorn::ST_FIRING; }, Frames(3));
        ASSERT_GT(f, 0);
        // The set-up frame took place inside Dragon, before StepUntil began counting, hence the
        // added one.
        EXPECT_NEAR(static_cast<float>(f + 1) * dt(), c.start, 2 * dt()) << c.blue << " " << c.difficulty;
        StepUntil([&] { return d->state != Draggorn::ST_FIRING; }, Frames(3));
        // Every shot stays in flight, so the number active when the burst ends is the size of the
        // whole burst.
        EXPECT_EQ(ActiveShots(), c.shots) << c.blue << " " << c.difficulty;
        EXPECT_EQ(d->state, Draggorn::ST_POSTATTACK);
        EXPECT_EQ(d->vel.x, 0);
        ASSERT_GT(StepUntil([&] { return d->state == Draggorn::ST_WALKING; }, Frames(0.2f)), 0);
        // The next walk starts with the full time of this dragon's colour and difficulty, which
        // Index picks from the table.
        EXPECT_FLOAT_EQ(d->stateTimer, d->WALK_TIME[static_cast<size_t>(d->Index())]);
        d->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        // Emptied so that index 0 is the next dragon's first shot. Fire and ActiveShots would
        // otherwise mix the cases.
        pool.clear();
    }
}

TEST_P(DraggornTest, TheBlueFansGoWhereTheBallWasTheGreenShotsFollowIt) {
    for (int blue : {0, 1}) {
        // The target at wind-up. Once firing has begun the ball jumps up 200, so the old and the
        // new direction are easy to tell apart.
        PlaceBall({200, 24, 0});  // level with it, on its left
        Draggorn* d = Dragon(400, blue);
        ASSERT_GT(StepUntil([&] { return d->state == Draggorn::ST_FIRING; }, Frames(3)), 0);
        // The ball rises as soon as the wind-up has ended.
        PlaceBall({200, 224, 0});
        StepUntil([&] { return d->state != Draggorn::ST_FIRING; }, Frames(3));
        // The recoil after the last shot slides it a few units further back.
        const float towardBallNow = Heading(eng::Vector3{200, 224, 0} - d->transform()->position());
        if (blue) {
            // A fan of three, 40 degrees apart, centred on straight left where the ball stood:
            // 140, 180 and 220.
            const float expected[3] = {180 - 40, 180, 180 + 40};
            for (size_t i = 0; i < 3; ++i) {
                float h = Heading(Fire(i)->vel);
                // The 220 degree shot reads as -140 from atan2; adding 360 makes it comparable.
                if (h < 0) h += 360;
                EXPECT_NEAR(h, expected[i], 3) << "fan shot " << i;
                EXPECT_NEAR(Fire(i)->vel.magnitude(), 250, 0.01f);
            }
        } else {
            // The last shot leaves late in the burst, aimed at the risen ball.
            EXPECT_NEAR(Heading(Fire(6)->vel), towardBallNow, 3);
            // Index 6 is the seventh and last shot of a green burst on normal.
            EXPECT_NEAR(Fire(6)->vel.magnitude(), 250, 0.01f);
        }
        d->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        pool.clear();
    }
}

TEST_P(DraggornTest, TheRecoilPushesItBackButNeverOverALedge) {
    struct Case {
        bool ledgeBehind;
        bool slides;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        // The whole row is laid again for each case, so a ledge cut by one does not remain for
        // another.
        Tiles(0, GRID_W - 1, FLOOR_ROW, MapContainer::SOLID);
        if (c.ledgeBehind) Tiles(26, GRID_W - 1, FLOOR_ROW, MapContainer::EMPTY);  // the floor ends at x 416
        PlaceBall({20, 60, 0});
        // With a width of 20 its right edge reaches x 418, two past the ledge at 416, while its
        // centre is still over the floor.
        Draggorn* d = Dragon(408);
        // Its wind-up ends where it stands, its right foot past the floor's end when there is one.
        d->vel = {};
        d->state = Draggorn::ST_CHARGING;
        // One frame left in the wind-up, so the single step below both enters the firing state and
        // applies the recoil.
        d->stateTimer = dt();
        Step();
        ASSERT_EQ(d->state, Draggorn::ST_FIRING);
        EXPECT_EQ(ActiveShots(), 1) << "the first shot leaves at once";
        // The ball is on the left, so the recoil pushes right at 75. With the ledge behind it the
        // dragon stays put.
        EXPECT_EQ(d->vel.x, c.slides ? 75.0f : 0.0f) << c.ledgeBehind;
        d->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        pool.clear();
    }
}

TEST_P(DraggornTest, ATouchItSurvivesThrowsItAwayFromTheNearerWall) {
    DifficultyStandIn stand(OverMaster::DIF_HARD);
    struct Case {
        float x;
        // At x 100 the left wall is nearer and the throw goes right; at 540 it goes left.
        float throwDir;
    } cases[] = {{100, 1}, {540, -1}};
    for (const Case& c : cases) {
        PlaceBall({320, 100, 0});
        Draggorn* d = Dragon(c.x);
        for (int touch = 0; touch < 2; ++touch) {  // the second falls in its invincibility and only clanks
            // Put back to walking before each touch. The second touch must then cause the jump
            // itself, and is not just finding the state left by the first.
            d->state = Draggorn::ST_WALKING;
            ASSERT_EQ(Touch(d, Side::Above), touch == 0 ? Outcome::EnemyHurt : Outcome::Bounce);
            EXPECT_EQ(d->health, 1);
            EXPECT_EQ(d->state, Draggorn::ST_JUMPING) << c.x << " touch " << touch;
            EXPECT_EQ(d->vel.x, 300 * c.throwDir) << c.x;
            EXPECT_EQ(d->vel.y, 50);
        }
        const int f = StepUntil([&] { return d->state == Draggorn::ST_CHARGING; }, Frames(2));
        ASSERT_GT(f, 0) << c.x;
        EXPECT_FLOAT_EQ(d->stateTimer, 0.5f) << "lands and charges";
        EXPECT_EQ(d->vel.x, 0);
        d->gameObject()->SetActive(false);
        pool.clear();
    }
}

TEST_P(DraggornTest, TurnsWithinAMomentWhenTheBallCrossesAndWalksOnBackwards) {
    PlaceBall({20, 60, 0});
    Draggorn* d = Dragon(320);
    // Plenty of walk left, so the turn cannot be mistaken for the walk running out.
    d->stateTimer = 1;
    PlaceBall({600, 60, 0});
    Step();
    ASSERT_EQ(d->state, Draggorn::ST_TURNING);
    EXPECT_EQ(d->vel.x, 0);
    ASSERT_GT(StepUntil([&] { return d->state == Draggorn::ST_WALKING; }, Frames(0.2f)), 0);
    EXPECT_EQ(d->facing.x, 1);
    // It walked left while facing left. After the turn it faces right but takes up the same
    // velocity again.
    EXPECT_EQ(d->vel.x, -40) << "the saved walk: now backwards";
    // The turn must not use up walk time. Five frames of slack cover the steps on either side of
    // it.
    EXPECT_NEAR(d->stateTimer, 1, 5 * dt());
}

TEST_P(DraggornTest, SleepsUntilFirstSeenThenNeverAgain) {
    master->scrollPosR = 256;
    PlaceBall({20, 60, 0});
    // Centre 24 past the right edge of the view, which lies at 256.
    Draggorn* d = Dragon(256 + 8 + 16);
    const float timer = d->stateTimer;
    Step(Frames(0.5f));
    // Compared exactly: while it sleeps not even one frame may come off the timer.
    EXPECT_EQ(d->stateTimer, timer) << "not seen yet";
    EXPECT_FALSE(d->activated);
    // The view now reaches the dragon's centre.
    master->scrollPosR = 280;
    Step();
    EXPECT_TRUE(d->activated);
    master->scrollPosL = 0;
    // The view ends 180 short of the dragon now, further off than when it slept, yet the timer
    // below must go on running.
    master->scrollPosR = 100;  // far behind the camera now
    const float later = d->stateTimer;
    Step(Frames(0.2f));
    EXPECT_NE(d->stateTimer, later) << "keeps acting off screen";
}

TEST_P(DraggornTest, AShotThatMeetsRockStopsThereAndSparesTheBallBehindIt) {
    Dragon(400, 0, 1)->gameObject()->SetActive(false);  // only the shot flies
    for (int row = 0; row < FLOOR_ROW; ++row) Tiles(14, 14, row, MapContainer::SOLID);  // a wall, x 224..240
    DraggornShot* shot = Fire(0);
    shot->gameObject()->AddComponent<eng::CircleCollider2D>()->SetRadius(4);
    // Dragon's helper made the shots ignore tiles. This test is about hitting them, so that is
    // undone, and the shot gets a collider for the hit to switch off.
    shot->ignoreColliders = false;
    // 60 from the wall's right face at x 240. At 150 a second that takes 0.4 s, within the second
    // allowed below.
    shot->transform()->SetPosition({300, 48, 0});
    shot->vel = {-150, 0, 0};
    shot->gameObject()->SetActive(true);
    shot->Reset();
    ASSERT_GT(StepUntil([&] { return shot->hasHit; }, Frames(1)), 0);
    const float metAt = shot->transform()->position().x;
    // The shot may sink into the tile column by its last frame's travel but must not come out on
    // the far side at 224.
    EXPECT_GE(metAt, 224);
    ASSERT_NE(shot->coll, nullptr);
    EXPECT_FALSE(shot->coll->enabled()) << "its burst hurts nobody behind the rock";
    Step(Frames(0.1f));
    EXPECT_NEAR(shot->transform()->position().x, metAt, 1) << "the flame went on through the rock";
    Step(Frames(0.4f));
    EXPECT_FALSE(shot->gameObject()->activeSelf());
}

TEST_P(DraggornTest, FireballsPassIt) {
    Draggorn* d = Dragon(320);
    EXPECT_FALSE(d->OnHitByFireball(d->transform()->position()));
    EXPECT_EQ(d->health, 1);
}

TEST_P(DraggornTest, ATimerLandingOnZeroEndsItsState) {
    struct Case {
        int from, to;
    } cases[] = {{Draggorn::ST_WALKING, Draggorn::ST_CHARGING},
                 {Draggorn::ST_CHARGING, Draggorn::ST_FIRING},
                 {Draggorn::ST_FIRING, Draggorn::ST_POSTATTACK},
                 {Draggorn::ST_POSTATTACK, Draggorn::ST_WALKING}};
    for (const Case& c : cases) {
        PlaceBall({20, 60, 0});
        Draggorn* d = Dragon(320);
        d->state = c.from;
        // Exactly one frame left, so the step brings the timer to 0 and not below. A check for
        // less than zero would keep the state for one frame more and fail here.
        d->stateTimer = dt();
        Step();
        EXPECT_EQ(d->state, c.to) << c.from;
        d->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        pool.clear();
    }
}

TEST_P(DraggornTest, DeathReleasesItsContents) { ExpectDeathReleasesContents<Draggorn>(DRAGGORN_SIZE, Side::Front); }

GROUND_ENEMY_STEPS(DraggornTest);

class DraggornLevelTest : public WalkerLevelTest {};

TEST_F(DraggornLevelTest, BothColoursStandAndPlayTheirStates) {
    for (const char* kind : {"Draggorn", "DraggornBlue"}) ExpectPrefabStandsAndPlays(kind, 3);
}

TEST(DraggornData, AnimationDataHoldsTheStatesItsCodePlays) {
    for (const char* c : {"Draggorn", "DraggornBlue", "DraggornShot"}) ExpectAnimationData(c);
}
