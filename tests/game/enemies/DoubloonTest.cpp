// The Doubloon and its halves: the split (which half dies, which lives on, what counts as
// beaten), the whole firing on the move, the top half's bounces (every third high) and its way
// out of a wall, the bottom half's run, its hop before walls, its aimed shot and fireballs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "game/enemies/Doubloon.h"
#include "game/enemies/DoubloonBottom.h"
#include "game/enemies/DoubloonTop.h"
#include "game/enemies/DraggornShot.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/ProjectileSimple.h"

namespace {
// The whole is exactly two halves stacked, which is why Doubloon_ hangs them 8 above and 8 below
// its centre.
constexpr eng::Vector2 WHOLE_SIZE{16, 32};
constexpr eng::Vector2 HALF_SIZE{16, 16};
}  // namespace

// Builds the coin by hand on a thick floor, without its prefab. Doubloon_ makes the whole with
// both hidden halves, Kill splits it by a touch from a chosen side, and the tests then follow the
// half that lives. The level test further down covers the real prefab.
class DoubloonTest : public GroundEnemyTest {
protected:
    DoubloonTest() { ThickFloor(); }

    struct Coin {
        Doubloon* whole;
        DoubloonTop* top;
        DoubloonBottom* bottom;
    };
    // Makes one half with its box and its own sound, as a child of the whole so that it travels
    // along until the split. The sound does not play on awake, so waking the half makes no noise
    // that a count could pick up.
    template <class T>
    T* Half(Doubloon* whole, float dy, const std::string& name) {
        T* h = Spawn<T>(whole->transform()->position() + eng::Vector3{0, dy, 0}, false, name);
        h->template GetComponent<eng::BoxCollider2D>()->SetSize(HALF_SIZE);
        h->transform()->SetParent(whole->transform());
        eng::AudioSource* own = h->gameObject()->template AddComponent<eng::AudioSource>();
        own->SetClip(CLIP_OWN);
        own->SetPlayOnAwake(false);
        return h;
    }
    // A whole coin placed at a tile's centre on the floor with its two hidden halves.
    Coin Doubloon_(float x) {
        Coin c{};
        c.whole = SpawnOnFloor<Doubloon>(x, WHOLE_SIZE, [&](Doubloon* d) {
            // Placed with its centre 8 above the floor, so its lower half starts in the ground.
            // TheHalvesHideUntilTheSplit expects the centre 16 above, so the coin has to lift
            // itself during set-up.
            d->transform()->SetPosition({x, floorTop + 8, 0});
            c.top = Half<DoubloonTop>(d, 8, "DoubloonTop");
            c.bottom = Half<DoubloonBottom>(d, -8, "DoubloonBottom");
            d->top = c.top;
            d->bottom = c.bottom;
            // Only the whole's shot joins pool, the list the shot counts work on. The halves'
            // shots stay out, and the test of the bottom half swaps in its own.
            pool.push_back(Shot<ProjectileSimple>(d, "Shot"));
            Shot<ProjectileSimple>(c.top, "TopShot");
            Shot<DraggornShot>(c.bottom, "BottomShot");
        });
        return c;
    }
    Outcome Kill(Enemy* e, Side side) { return Touch(e, side); }
};

TEST_P(DoubloonTest, TheHalvesHideUntilTheSplit) {
    Coin c = Doubloon_(320);
    EXPECT_FALSE(c.top->gameObject()->activeSelf());
    EXPECT_FALSE(c.bottom->gameObject()->activeSelf());
    // 16 is half of the whole's height, so this compares its lower edge with the floor.
    EXPECT_FLOAT_EQ(c.whole->transform()->position().y - 16, floorTop) << "stands on the floor";
}

TEST_P(DoubloonTest, SplitsAndTheHalfOnTheBallsSideDiesWithIt) {
    struct Case {
        Side side;
        // Only a touch from above kills the top half; from the front, the back or below it is the
        // bottom half that dies.
        bool topLives;
    } cases[] = {{Side::Above, false}, {Side::Front, true}, {Side::Back, true}, {Side::Below, true}};
    for (const Case& c : cases) {
        Coin coin = Doubloon_(320);
        ASSERT_EQ(Kill(coin.whole, c.side), Outcome::EnemyHurt) << Name(c.side);
        DoubloonTop* top = coin.top;
        DoubloonBottom* bottom = coin.bottom;
        Enemy* survivor = c.topLives ? static_cast<Enemy*>(top) : bottom;
        Enemy* dead = c.topLives ? static_cast<Enemy*>(bottom) : top;
        EXPECT_EQ(coin.whole->health, 0);
        EXPECT_EQ(survivor->health, 1) << Name(c.side);
        EXPECT_EQ(dead->health, 0) << Name(c.side);
        // Both halves wake and leave the whole, the dying one too.
        for (Enemy* h : {survivor, dead}) {
            EXPECT_TRUE(h->gameObject()->activeSelf()) << Name(c.side);
            EXPECT_EQ(h->transform()->parent(), nullptr) << Name(c.side) << ": a life of its own";
        }
        // The whole counts as no beaten enemy; the survivor is still to beat.
        EXPECT_TRUE(coin.whole->dontAddToKOCount);
        // The dead half is the one that may count as beaten, since the whole's own death is kept
        // out of the count.
        EXPECT_FALSE(dead->dontAddToKOCount);
        EXPECT_TRUE(Standing(survivor)) << Name(c.side);
        EXPECT_FALSE(Standing(dead)) << Name(c.side);
        if (c.topLives) {
            // With the ball on the left the inner choice is -1, and the minus sign makes the
            // expected facing 1, to the right.
            EXPECT_EQ(top->facing.x, -(ball->transform()->position().x < top->transform()->position().x ? -1.0f : 1.0f))
                << Name(c.side) << ": bounces away from the ball";
        }
        // The touch that split the coin must not reach the new half a moment later as well.
        Step(Frames(0.2f));
        EXPECT_GT(survivor->health, 0) << Name(c.side);
        // Survivor and pool are cleared away, since the next case builds a coin of its own at the
        // same spot.
        survivor->gameObject()->SetActive(false);
        pool.clear();
    }
}

TEST_P(DoubloonTest, TheWholeKeepsWalkingWhileItFires) {
    struct Case {
        int difficulty;
        float period;
    } cases[] = {{OverMaster::DIF_NORMAL, 2}, {OverMaster::DIF_HARD, 1.5f}};
    for (const Case& c : cases) {
        // Set before the coin is built, so the firing period is that of the case from the first
        // wait on.
        DifficultyStandIn stand(c.difficulty);
        PlaceBall({20, 100, 0});
        Coin coin = Doubloon_(500);
        std::vector<float> at;
        // Starts at 2, taking the set-up as the first frame. The extra 0.1 s leaves room for the
        // second shot to be late but not for a third: on hard the watch ends at 3.1 s and a third
        // would come at 4.5.
        for (int f = 2; f <= Frames(2 * c.period + 0.1f); ++f) {
            // Switched off before every step, so a shot found active afterwards was fired in that
            // very frame and is noted once.
            for (auto* s : pool) s->SetActive(false);
            Step();
            EXPECT_EQ(coin.whole->vel.x, -50) << "never stops";
            if (ActiveShots()) at.push_back(static_cast<float>(f) * dt());
        }
        ASSERT_EQ(at.size(), 2u) << c.difficulty;
        EXPECT_NEAR(at[0], c.period, 1.5f * dt());
        // The overshoot of one wait carries into the next, so the shots keep time.
        EXPECT_NEAR(at[1], 2 * c.period, 1.5f * dt());
        coin.whole->gameObject()->SetActive(false);
        pool.clear();
    }
}

TEST_P(DoubloonTest, TheTopHalfBouncesAwayEveryThirdBounceHigh) {
    PlaceBall({200, 60, 0});
    Coin coin = Doubloon_(320);
    ASSERT_EQ(Kill(coin.whole, Side::Front), Outcome::EnemyHurt);
    DoubloonTop* top = coin.top;
    // Under a gravity of 700 a high bounce lasts 2 * 350 / 700 = 1 s and a low one about 0.57 s.
    // The five expected ones take about 3.7 s, just inside the time followed.
    const Flight f = Follow(top, 3.8f);
    ASSERT_GE(f.tops.size(), 5u);
    // Peak height is speed squared over twice the gravity: 87.5 for a launch at 350 and about 28.6
    // for one at 200.
    const float high = 350.0f * 350 / (2 * 700), low = 200.0f * 200 / (2 * 700);
    const float expected[] = {high, low, low, high, low};
    // The tolerance is one frame of travel at the faster launch speed: 7 units at a step of 0.02,
    // far less than the gap between high and low.
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(f.tops[i], expected[i], 350 * dt()) << "bounce " << i;
    for (float v : f.topXSpeeds) EXPECT_EQ(v, 90);
}

TEST_P(DoubloonTest, ATopHalfInsideAWallPassesThroughTheMapUntilFree) {
    eng::GameObject* wall = eng::GameObject::Create("Wall");
    wall->SetLayer(8);
    // The box covers x 304 to 336 and y 24 to 56, around the coin at x 320, so the top half wakes
    // up inside it.
    wall->transform()->SetPosition({320, 40, 0});
    wall->AddComponent<eng::BoxCollider2D>()->SetSize({32, 32});
    PlaceBall({200, 60, 0});
    Coin coin = Doubloon_(320);
    ASSERT_EQ(Kill(coin.whole, Side::Front), Outcome::EnemyHurt);
    DoubloonTop* top = coin.top;
    EXPECT_TRUE(top->inWall);
    EXPECT_FALSE(top->dontMoveThroughFloors);
    EXPECT_FALSE(top->dontMoveThroughWalls);
    // Taking the wall away stands in for the half having moved clear of it. One step must be
    // enough to notice and to turn the blocking back on.
    wall->SetActive(false);
    Step();
    EXPECT_FALSE(top->inWall);
    EXPECT_TRUE(top->dontMoveThroughFloors);
    EXPECT_TRUE(top->dontMoveThroughWalls);
    EXPECT_TRUE(top->dontMoveThroughCeilings);
}

TEST_P(DoubloonTest, TheBottomHalfLandsRunsAtTheBallAndHopsBackBeforeAWall) {
    for (int row = 0; row < FLOOR_ROW - 1; ++row) Tiles(10, 10, row, MapContainer::SOLID);  // x 160..176
    PlaceBall({200, 200, 0});  // above: the bottom lives
    Coin coin = Doubloon_(264);
    ASSERT_EQ(Kill(coin.whole, Side::Above), Outcome::EnemyHurt);
    DoubloonBottom* bottom = coin.bottom;
    // Moved beyond the wall, so that running at the ball leads the half straight into the wall.
    PlaceBall({20, 100, 0});
    ASSERT_GT(StepUntil([&] { return !bottom->jumping; }, Frames(2)), 0);
    EXPECT_FLOAT_EQ(std::fabs(bottom->vel.x), 120) << "runs at the ball";
    // The run goes left, so the first positive x speed marks the hop back.
    const int f = StepUntil([&] { return bottom->vel.x > 0; }, Frames(2));
    ASSERT_GT(f, 0);
    EXPECT_TRUE(bottom->jumping);
    EXPECT_EQ(bottom->vel.y, 175);
    EXPECT_EQ(bottom->facing.x, 1);
    // From the half's left edge, 8 from its centre, to the wall's right face at x 176.
    const float gap = bottom->transform()->position().x - 8 - 176;
    EXPECT_LT(gap, 16);
    // The half covers 2.4 units a frame at a step of 0.02. Allowing two frames past the mark, the
    // gap may shrink to about 11.2 but no further.
    EXPECT_GT(gap, 16 - 2 * 120 * dt() - 0.01f) << "turned as the wall came within 16, not at it";
}

TEST_P(DoubloonTest, TheBottomHalfFiresAnAimedShotEachSecond) {
    PlaceBall({200, 200, 0});
    Coin coin = Doubloon_(320);
    DoubloonBottom* bottom = coin.bottom;
    // Replaces the whole's shot with the bottom half's, so that ActiveShots sees only what this
    // half fires.
    pool = {bottom->projectile[0].Get()};
    ASSERT_EQ(Kill(coin.whole, Side::Above), Outcome::EnemyHurt);
    const int f = StepUntil([&] { return ActiveShots() > 0; }, Frames(1.5f));
    ASSERT_GT(f, 0);
    EXPECT_NEAR(static_cast<float>(f) * dt(), 1, 1.5f * dt());
    DraggornShot* s = pool[0]->GetComponent<DraggornShot>();
    EXPECT_NEAR(s->vel.magnitude(), 250, 0.01f);
    const eng::Vector3 toBall = ball->transform()->position() - bottom->transform()->position();
    // The dot product over both lengths is the cosine of the angle between them. Above 0.99 means
    // the shot flies within about 8 degrees of the ball.
    EXPECT_GT(s->vel.x * toBall.x + s->vel.y * toBall.y, 0.99f * 250 * toBall.magnitude()) << "at the ball";
}

TEST_P(DoubloonTest, FireballsPassTheBottomHalfButNotTheTop) {
    struct Case {
        bool bottomHalf;
        bool spent;
    } cases[] = {{true, false}, {false, true}};
    for (const Case& c : cases) {
        PlaceBall({200, 200, 0});
        Coin coin = Doubloon_(320);
        Enemy* half = c.bottomHalf ? static_cast<Enemy*>(coin.bottom) : coin.top;
        // Woken by hand without a split, so each half faces the fireball at full health.
        half->gameObject()->SetActive(true);
        // The result tells whether the fireball is used up: the top half takes it and dies, the
        // bottom half lets it through unharmed.
        EXPECT_EQ(half->OnHitByFireball(half->transform()->position() + eng::Vector3{-10, 0, 0}), c.spent);
        EXPECT_EQ(half->health, c.spent ? 0 : 1);
        pool.clear();
    }
}

GROUND_ENEMY_STEPS(DoubloonTest);

class DoubloonLevelTest : public GroundEnemyLevelTest {};

TEST_F(DoubloonLevelTest, FromItsPrefabItSplitsIntoItsOwnHalves) {
    OpenAndPlay();
    // Opened after the level has started, so the checks at the end concern what is logged from the
    // coin's placing on.
    eng::LogCapture log;
    PutBall({40, 120, 0});
    Doubloon* d = Place<Doubloon>("Doubloon", {120, 56, 0});
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->top);
    ASSERT_TRUE(d->bottom);
    EXPECT_FALSE(d->top->gameObject()->activeSelf());
    EXPECT_EQ(d->sounds.size(), 4u);
    Step(30);
    d->OnHitBySword();
    Step();
    EXPECT_TRUE(d->top->gameObject()->activeSelf());
    EXPECT_TRUE(d->bottom->gameObject()->activeSelf());
    EXPECT_EQ(d->top->health + d->bottom->health, 1) << "one half lives on";
    // Two more seconds' worth of frames at 60 a second, so both halves get to play and fire before
    // the log is searched.
    Step(120);
    EXPECT_FALSE(log.Contains("no state"));
    EXPECT_FALSE(log.Contains("ran out of projectiles"));
}

TEST(DoubloonData, AnimationDataHoldsTheStatesItsCodePlays) {
    for (const char* c : {"Doubloon", "DoubloonTop", "DoubloonBottom"}) ExpectAnimationData(c);
}
