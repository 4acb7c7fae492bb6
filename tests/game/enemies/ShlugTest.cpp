// The Shlug: its walk, the hop back as it curls, its flight at a point above the ball that
// rebounds off the map (once on normal, three times on hard), what a touch does in each state,
// unrolling up or down and out of its window, and its two colliders.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/Shlug.h"

namespace {
constexpr eng::Vector2 SHLUG_BOX{24, 22};
const std::string CLIP_IMPACT = "SFX/ShlugImpact";
}  // namespace

class ShlugTest : public GroundEnemyTest {
protected:
    // Walls for its flight: colliders on the terrain layer round the grid, as a level has.
    ShlugTest() {
        // Each box is a centre and a size. The four leave an open room from x 0 to 640 and y 16 to
        // 176: the floor, for example, is centred at y 8 and 16 high, so its top is at 16.
        struct Box {
            float x, y, w, h;
        } boxes[] = {{320, 8, 640, 16}, {-8, 88, 16, 176}, {648, 88, 16, 176}, {320, 184, 640, 16}};
        for (const Box& b : boxes) {
            eng::GameObject* w = eng::GameObject::Create("Terrain");
            w->SetLayer(8);
            w->transform()->SetPosition({b.x, b.y, 0});
            w->AddComponent<eng::BoxCollider2D>()->SetSize({b.w, b.h});
        }
    }
    // Spawns a Slug with the circle collider it curls into and an extra impact sound. That sound
    // must not play on awake, or the counts of CLIP_IMPACT would include a play that was no
    // impact. It is set at a tile centre, 8 above the floor, and has to find its own standing
    // height from there.
    Shlug* Slug(float x) {
        return SpawnOnFloor<Shlug>(x, SHLUG_BOX, [&](Shlug* e) {
            e->transform()->SetPosition({x, floorTop + 8, 0});
            e->gameObject()->AddComponent<eng::CircleCollider2D>()->SetRadius(10);
            eng::AudioSource* impact = e->gameObject()->AddComponent<eng::AudioSource>();
            impact->SetClip(CLIP_IMPACT);
            impact->SetPlayOnAwake(false);
        });
    }
    // The assertion ends only this helper, not the test that called it, so a failed launch is
    // recorded and the caller runs on. It needs a void function for the same reason.
    void Launch(Shlug* s) {
        ASSERT_GT(StepUntil([&] { return s->state == Shlug::ST_FLYING; }, Frames(3)), 0);
    }
};

TEST_P(ShlugTest, CurlsHopsBackAndFliesAtAPointAboveTheBall) {
    for (int difficulty : {OverMaster::DIF_NORMAL, OverMaster::DIF_HARD}) {
        DifficultyStandIn stand(difficulty);
        PlaceBall({200, 60, 0});
        Shlug* s = Slug(400);
        // Spawned at floorTop + 8, it must have been moved so that its feet, onGroundTestSizeY
        // below its centre, are exactly on the floor.
        EXPECT_FLOAT_EQ(s->transform()->position().y - s->onGroundTestSizeY, floorTop);
        ASSERT_GT(StepUntil([&] { return s->state == Shlug::ST_ROLLING; }, Frames(2)), 0);
        // The ball is at x 200 and the Shlug near 400, so away from the ball is to the right.
        EXPECT_EQ(s->vel.x, 60) << "hops back, away from the ball";
        EXPECT_GT(s->vel.y, 0);
        // While curled, coll must refer to the circle and the box must be off. The cast gives both
        // sides of the comparison the same pointer type.
        EXPECT_EQ(s->coll.Get(), static_cast<eng::Collider2D*>(s->circColl.Get()));
        EXPECT_FALSE(s->boxColl->enabled());
        const int f = StepUntil([&] { return s->state == Shlug::ST_FLYING; }, Frames(1));
        ASSERT_GT(f, 0);
        // The curl lasts 0.5 s; the step count may miss that by one and a half steps at either
        // rate.
        EXPECT_NEAR(static_cast<float>(f) * dt(), 0.5f, 1.5f * dt());
        // The target lies 12 above the ball: 60 + 12 = 72.
        const eng::Vector3 aim = eng::Vector3{200, 72, 0} - s->transform()->position();
        const float speed = difficulty == OverMaster::DIF_NORMAL ? 250 : 350;
        EXPECT_NEAR(s->vel.magnitude(), speed, 0.01f) << difficulty;
        // The cross product of velocity and aim is zero when they lie on one line. Scaling the
        // tolerance by both lengths bounds the sine of the angle between them at 0.01, whatever
        // the distance or speed.
        EXPECT_NEAR(s->vel.x * aim.y - s->vel.y * aim.x, 0, 0.01f * speed * aim.magnitude()) << "aimed, no steering";
        EXPECT_EQ(Played(CLIP_OWN), 1) << "its flight sound";
        s->gameObject()->SetActive(false);
        // Played counts over the whole history, so it is emptied before the next difficulty; the
        // old Shlug is switched off first so it adds no more sounds.
        eng::AudioDevice::ClearHistory();
    }
}

TEST_P(ShlugTest, RebouncesOffTheMapOnceOnNormalThreeTimesOnHard) {
    struct Case {
        int difficulty, rebounds;
    } cases[] = {{OverMaster::DIF_NORMAL, 1}, {OverMaster::DIF_HARD, 3}, {OverMaster::DIF_SEVERE, 3}};
    for (const Case& c : cases) {
        DifficultyStandIn stand(c.difficulty);
        PlaceBall({60, 60, 0});
        Shlug* s = Slug(200);
        Launch(s);
        const int f = StepUntil([&] { return s->state == Shlug::ST_UNROLLING; }, Frames(10));
        ASSERT_GT(f, 0) << c.difficulty;
        // Read as soon as unrolling begins, so the impact sounds so far stand for the rebounds of
        // this one flight.
        EXPECT_EQ(Played(CLIP_IMPACT), c.rebounds) << c.difficulty;
        EXPECT_FALSE(s->reboundMode);
        EXPECT_EQ(s->coll.Get(), static_cast<eng::Collider2D*>(s->boxColl.Get()));
        // Only the size is checked, as the direction depends on the walls it met. It unrolls at 60
        // and, once landed, walks at 30.
        EXPECT_EQ(std::fabs(s->vel.x), 60);
        // It lands and walks again.
        ASSERT_GT(StepUntil([&] { return s->state == Shlug::ST_WALKING; }, Frames(3)), 0) << c.difficulty;
        EXPECT_FLOAT_EQ(s->transform()->position().y - s->onGroundTestSizeY, floorTop);
        EXPECT_EQ(std::fabs(s->vel.x), 30);
        s->gameObject()->SetActive(false);
        eng::AudioDevice::ClearHistory();
    }
}

TEST_P(ShlugTest, WhatATouchDoesInEachState) {
    struct Case {
        int state;
        Outcome outcome;
    } cases[] = {{Shlug::ST_WALKING, Outcome::EnemyHurt},
                 {Shlug::ST_ROLLING, Outcome::Bounce},
                 {Shlug::ST_FLYING, Outcome::BallHurt},
                 {Shlug::ST_UNROLLING, Outcome::EnemyHurt}};
    // Each of the 12 pairs of state and side gets a fresh Shlug, since a touch can hurt it or
    // change its state.
    for (const Case& c : cases)
        for (Side side : {Side::Front, Side::Back, Side::Above}) {
            PlaceBall({200, 60, 0});
            Shlug* s = Slug(400);
            const int f = StepUntil([&] { return s->state == c.state; }, Frames(5));
            ASSERT_GT(f, 0) << c.state;
            EXPECT_EQ(Touch(s, side), c.outcome) << "state " << c.state << ", " << Name(side);
            s->gameObject()->SetActive(false);
        }
}

TEST_P(ShlugTest, UnrollsWhereItIsOnceOutOfItsWindow) {
    master->scrollPosR = 256;
    PlaceBall({100, 60, 0});
    Shlug* s = Slug(200);
    Launch(s);
    // Awake at the start of the step, carried out of its window by the step's own move.
    s->transform()->SetPosition({256 + 11, 100, 0});
    // It starts 11 beyond the edge at 256, and its speed carries it farther out within the step:
    // about 4 units if the step is 1/60 s. The upward 50 selects the hop, in contrast to the
    // downward case in the next test.
    s->vel = {250, 50, 0};
    Step();
    EXPECT_EQ(s->state, Shlug::ST_UNROLLING);
    EXPECT_EQ(s->vel.y, 80) << "moving up, it hops";
}

TEST_P(ShlugTest, UnrollingDownUnderALowCeilingPushesItDown) {
    struct Case {
        bool lowCeiling;
        float drop;
    } cases[] = {{false, 0}, {true, 2}};
    for (const Case& c : cases) {
        // The tiles outlast a case, so the row is written both ways, solid or empty.
        Tiles(0, GRID_W - 1, 3, c.lowCeiling ? MapContainer::SOLID : MapContainer::EMPTY);  // y 112..128
        PlaceBall({200, 60, 0});
        Shlug* s = Slug(400);
        s->transform()->SetPosition({400, 100, 0});
        s->vel = {-100, -100, 0};
        const float y = s->transform()->position().y;
        s->Unroll();
        EXPECT_EQ(s->state, Shlug::ST_UNROLLING);
        EXPECT_EQ(s->vel.y, 0);
        EXPECT_EQ(s->vel.x, -60);
        // Unroll is called directly with no step, so the whole shift is its own. From y 100 it
        // ends at 101 in the open and at 99 under the ceiling, whose underside is at 112. The box
        // is 22 high, so its top is then at 110.
        EXPECT_FLOAT_EQ(s->transform()->position().y, y - c.drop + 1) << c.lowCeiling;
        s->gameObject()->SetActive(false);
    }
}

TEST_P(ShlugTest, TurnsToTheBallBeforeItCurls) {
    PlaceBall({600, 60, 0});
    Shlug* s = Slug(300);
    // The ball is to the right at 600. At the first frame that faces it, the Shlug must still be
    // walking with a full SHLUG_TURN_TIME on its timer, so the curl comes after the turn.
    ASSERT_GT(StepUntil([&] { return s->facing.x > 0; }, Frames(2)), 0);
    EXPECT_EQ(s->state, Shlug::ST_WALKING);
    EXPECT_EQ(s->transform()->localScale().x, 1) << "mirrored at once";
    EXPECT_NEAR(s->stateTimer, Shlug::SHLUG_TURN_TIME, 1e-5f);
}

TEST_P(ShlugTest, DeathReleasesItsContents) {
    // Health is lowered to 1 so that a single touch from above is enough to kill it.
    ExpectDeathReleasesContents<Shlug>(SHLUG_BOX, Side::Above, [](Shlug* s) { s->health = 1; });
}

GROUND_ENEMY_STEPS(ShlugTest);

class ShlugLevelTest : public GroundEnemyLevelTest {};

TEST_F(ShlugLevelTest, FromItsPrefabItCurlsFliesAndUnrolls) {
    OpenAndPlay();
    eng::LogCapture log;
    PutBall({40, 100, 0});
    Shlug* s = Place<Shlug>("Shlug", {200, 40, 0});
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->boxColl);
    ASSERT_TRUE(s->circColl);
    EXPECT_EQ(s->sounds.size(), 5u);
    bool flew = false, unrolled = false;
    for (int i = 0; i < 600 && !unrolled; ++i) {
        Step();
        flew = flew || s->state == Shlug::ST_FLYING;
        // Walking is also "not flying", so leaving flight counts only once a flight has been seen.
        unrolled = flew && s->state != Shlug::ST_FLYING;
    }
    EXPECT_TRUE(flew);
    EXPECT_TRUE(unrolled) << "at a rebound or out of its window";
    EXPECT_FALSE(log.Contains("no state"));
}

TEST(ShlugData, AnimationDataHoldsTheStatesItsCodePlays) { ExpectAnimationData("Shlug"); }
