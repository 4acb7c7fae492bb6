// The pop-up weed: its hide-rise-look-fire-duck cycle at both steps, the block that holds it, its
// collider while hidden, the hard mode's shots from hiding, and what a touch does.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/ProjectileSimple.h"
#include "game/enemies/Weedler.h"

class WeedlerTest : public GroundEnemyTest {
protected:
    Weedler* Weed(float x = 200) {
        return SpawnOnFloor<Weedler>(x, {12, 16}, [&](Weedler* w) {
            w->transform()->SetPosition({x, 24, 0});
            w->dontMoveThroughFloors = false;  // it lives inside the floor
            for (int i = 0; i < 4; ++i) pool.push_back(Shot<ProjectileSimple>(w, "Seed" + std::to_string(i)));
        });
    }
    // A block in the tile right above it where it is now; off clears the last one.
    void Lid(bool on, const Weedler* w = nullptr) {
        if (w) {
            const eng::Vector3 p = w->transform()->position();
            lid = {MapContainer::XtoTilePos(p.x), MapContainer::YtoTilePos(p.y + 16)};
        }
        grid->SetTile(lid[0], lid[1], on ? MapContainer::HITTABLE : MapContainer::EMPTY);
    }
    std::array<int, 2> lid{12, FLOOR_ROW - 1};  // over a weed placed at x 200
};

TEST_P(WeedlerTest, HidesRisesLooksFiresOnceAndDucks) {
    Weedler* w = Weed();
    EXPECT_EQ(w->transform()->position().y, 8) << "hides a tile below where it was placed";
    EXPECT_EQ(w->state, Weedler::ST_HIDING);
    PlaceBall({100, 60, 0});
    // 1.5 s hidden, 0.2 s up at 50, 0.75 s looking: the shot; 0.75 s, 0.33 s down, 2 s hidden...
    const std::vector<int> at = ShotFrames(Frames(7));
    ASSERT_EQ(at.size(), 2u);
    // Each phase may end a frame late at a step that does not divide it, never early.
    const float first = 1.5f + 0.2f + 0.75f, period = 0.75f + 10.0f / 30 + 2 + 0.2f + 0.75f;
    EXPECT_GE(at[0] * dt(), first - 1e-3f);
    EXPECT_LE(at[0] * dt(), first + 4 * dt());
    EXPECT_GE((at[1] - at[0]) * dt(), period - dt());
    EXPECT_LE((at[1] - at[0]) * dt(), period + 6 * dt());
    EXPECT_EQ(w->facing.x, -1) << "looks toward the ball";
}

TEST_P(WeedlerTest, StopsAtItsHeightsAndSwitchesItsColliderWithHiding) {
    Weedler* w = Weed();
    ASSERT_GE(StepUntil([&] { return w->state == Weedler::ST_LOOKING; }, Frames(3)), 0);
    EXPECT_EQ(w->transform()->position().y, 18);
    EXPECT_EQ(w->vel.y, 0);
    EXPECT_TRUE(w->coll->enabled());
    EXPECT_EQ(w->damageCode, (std::vector<int>{Enemy::DCODE_LOSE, Enemy::DCODE_LOSE}));
    ASSERT_GE(StepUntil([&] { return w->state == Weedler::ST_HIDING; }, Frames(3)), 0);
    EXPECT_EQ(w->transform()->position().y, 8) << "back home exactly";
    EXPECT_FALSE(w->coll->enabled()) << "hidden, the ball passes over it";
    EXPECT_EQ(w->damageCode, (std::vector<int>{Enemy::DCODE_NEUTRAL, Enemy::DCODE_NEUTRAL}));
}

TEST_P(WeedlerTest, ABlockOnTopHoldsItInItsState) {
    struct Case {
        int state;  // where it is when the block comes
    } cases[] = {{Weedler::ST_HIDING}, {Weedler::ST_LOOKING}, {Weedler::ST_FIRING}};
    for (const Case& c : cases) {
        Lid(false);
        Weedler* w = Weed();
        ASSERT_GE(StepUntil([&] { return w->state == c.state; }, Frames(3)), 0) << c.state;
        Lid(true, w);
        EXPECT_EQ(ShotFrames(Frames(4)), std::vector<int>{}) << c.state;
        EXPECT_EQ(w->state, c.state) << "held while the block lies there";
        Lid(false);
        ASSERT_GE(StepUntil([&] { return w->state != c.state; }, Frames(3)), 0) << "goes on once it is gone";
        w->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        pool.clear();
    }
}

TEST_P(WeedlerTest, OnHardItFiresFromHidingEvery03SecondsUnlessCovered) {
    struct Case {
        bool lid;
        size_t shots;
    } cases[] = {{false, 3}, {true, 0}};
    for (const Case& c : cases) {
        DifficultyStandIn hard(OverMaster::DIF_HARD);
        Weedler* w = Weed();
        Lid(c.lid, w);
        PlaceBall({100, 60, 0});
        const std::vector<int> at = ShotFrames(Frames(0.93f));
        EXPECT_EQ(at.size(), c.shots) << "lid " << c.lid;
        for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i] * dt(), 0.3f * (i + 1), 2 * dt()) << i;
        // Up and looking on hard, it never fires.
        if (!c.lid) {
            ASSERT_GE(StepUntil([&] { return w->state == Weedler::ST_LOOKING; }, Frames(1)), 0);
            const int flying = ActiveShots();
            ASSERT_GE(StepUntil([&] { return w->state == Weedler::ST_DUCKING; }, Frames(2)), 0);
            EXPECT_LE(ActiveShots(), flying);
        }
        w->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        pool.clear();
    }
}

TEST_P(WeedlerTest, AnyTouchKillsItWhenUp) {
    for (Side side : {Side::Front, Side::Back, Side::Above}) {
        Weedler* w = Weed();
        ASSERT_GE(StepUntil([&] { return w->state == Weedler::ST_LOOKING; }, Frames(3)), 0);
        EXPECT_EQ(Touch(w, side), Outcome::EnemyHurt) << Name(side);
        EXPECT_EQ(w->health, 0);
        w->gameObject()->SetActive(false);
    }
}

TEST_P(WeedlerTest, AStateTimerRunsOutOnLandingExactlyOnZero) {
    SetStep(0.02f);  // 0.1 - 5 x 0.02 is exactly 0 in float
    struct Case {
        int from, to;
    } cases[] = {{Weedler::ST_HIDING, Weedler::ST_EMERGING}, {Weedler::ST_LOOKING, Weedler::ST_FIRING},
                 {Weedler::ST_FIRING, Weedler::ST_DUCKING}};
    for (const Case& c : cases) {
        Weedler* w = Weed();
        if (c.from != Weedler::ST_HIDING) w->transform()->SetPosition(w->upPos);
        w->state = c.from;
        w->stateTimer = 0.1f;
        for (int i = 0; i < 5; ++i) Step();
        EXPECT_EQ(w->state, c.to) << c.from;
        w->gameObject()->SetActive(false);
    }
}

TEST_P(WeedlerTest, AnimationDataHoldsEveryState) { ExpectAnimationData("Weedler"); }

GROUND_ENEMY_STEPS(WeedlerTest);

class WeedlerLevelTest : public GroundEnemyLevelTest {};

TEST_F(WeedlerLevelTest, PopsUpOutOfTheFloorAndFiresASeed) {
    OpenAndPlay();
    eng::LogCapture log;
    PutBall({40, 120, 0});
    // On the floor's top tile (the floor's top at 32): it hides inside the floor.
    Weedler* w = Place<Weedler>("Weedler", {200, 40, 0});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->downPos.y, 24);
    bool fired = false;
    float top = 0;
    for (int i = 0; i < 240; ++i) {
        Step();
        for (auto& s : w->projectile) fired = fired || s->activeSelf();
        top = std::max(top, w->transform()->position().y);
    }
    EXPECT_TRUE(fired);
    EXPECT_EQ(top, 34) << "10 above its hiding place";
    EXPECT_FALSE(log.Contains("no state"));
}
