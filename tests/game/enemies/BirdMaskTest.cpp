// The BirdMask: its walk, leap, fall and recovery at both steps and on every difficulty; the
// range it leaps from; what it answers in each phase; rebounding off a wall; backing off a ledge
// even as a leap begins; its death.
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/BirdMask.h"
#include "game/enemies/GroundEnemyFixture.h"

namespace {
constexpr eng::Vector2 BIRDMASK_SIZE{16, 16};
const float LEAP_X = 300 * 3 / std::sqrt(10.0f);  // (3, 1) normalised, times the leap speed
const float LEAP_Y = 300 / std::sqrt(10.0f);
}  // namespace

class BirdMaskTest : public GroundEnemyTest {
protected:
    BirdMask* Bird(float x = 560) { return SpawnOnFloor<BirdMask>(x, BIRDMASK_SIZE); }
    // The ball kept ahead of it on its left, dx units away, for each of some frames; stops when
    // done says so. The frames it ran.
    int WithBallLeft(BirdMask* b, float dx, int frames, const std::function<bool()>& done = {}) {
        // The ball is placed from where the bird stood before the step, and done is asked after
        // it. The count is one-based, so done holding on the first frame gives 1. If done never
        // holds the result is frames, the same as when it holds on the last frame, so a caller
        // that must tell them apart checks for a result below its limit.
        for (int i = 1; i <= frames; ++i) {
            const eng::Vector3 p = b->transform()->position();
            PlaceBall({p.x - dx, p.y, 0});
            Step();
            if (done && done()) return i;
        }
        return frames;
    }
    bool Codes(const BirdMask* b, int code) const {
        return b->damageCode.size() == 2 && b->damageCode[0] == code && b->damageCode[1] == code;
    }
};

TEST_P(BirdMaskTest, LeapsFallsAndRecoversTheSameOnEveryDifficulty) {
    for (int difficulty : {OverMaster::DIF_NORMAL, OverMaster::DIF_HARD, OverMaster::DIF_SEVERE}) {
        DifficultyStandIn stand(difficulty);
        BirdMask* b = Bird();
        const int limit = Frames(5);
        const int leap = WithBallLeft(b, 30, limit, [&] { return b->state == BirdMask::ST_ATTACKING; });
        ASSERT_LT(leap, limit) << difficulty;
        // No leap in its first 1.5 s, then at once.
        EXPECT_NEAR(leap * dt(), BirdMask::BIRDMASK_FIRST_WAIT + dt(), 2 * dt()) << difficulty;
        EXPECT_NEAR(b->vel.x, -LEAP_X, 0.01f);
        EXPECT_NEAR(b->vel.y, LEAP_Y, 0.01f);
        EXPECT_TRUE(Codes(b, Enemy::DCODE_WIN));

        // Counting starts afresh on the frame after the leap began, so the result is the length of
        // the leap itself.
        const int post = WithBallLeft(b, 30, limit, [&] { return b->state == BirdMask::ST_POSTATTACK; });
        EXPECT_NEAR(post * dt(), BirdMask::ATTACK_DURATION, 2 * dt()) << difficulty;
        EXPECT_NEAR(b->vel.x, -LEAP_X / 2, 0.01f) << "half speed";
        EXPECT_TRUE(Codes(b, Enemy::DCODE_WIN));

        // The fall keeps the leap's codes until ATTACK_ENDDELAY has passed, then both change to
        // the losing code while the state stays the same. That is why this wait watches the codes
        // and not the state.
        const int soft = WithBallLeft(b, 30, limit, [&] { return Codes(b, Enemy::DCODE_LOSE); });
        EXPECT_NEAR(soft * dt(), BirdMask::ATTACK_ENDDELAY, 2 * dt()) << difficulty;
        EXPECT_EQ(b->state, BirdMask::ST_POSTATTACK) << "still in the air";

        const int land = WithBallLeft(b, 30, limit, [&] { return b->state == BirdMask::ST_WALKING; });
        ASSERT_LT(land, limit);
        // The floor's top is at y 16 and half the bird's height is 8, so its centre should rest
        // near y 24.
        EXPECT_NEAR(b->transform()->position().y, 16 + BIRDMASK_SIZE.y / 2, 0.9f) << "on the floor";
        EXPECT_FLOAT_EQ(b->vel.x, -BirdMask::SPEED_WALK);
        // A ball within range all along waits out the recovery, then the next leap comes at once.
        const int again = WithBallLeft(b, 30, limit, [&] { return b->state == BirdMask::ST_ATTACKING; });
        EXPECT_NEAR(again * dt(), BirdMask::ATTACK_RECOVERY + dt(), 2 * dt()) << difficulty;
        b->gameObject()->SetActive(false);
    }
}

TEST_P(BirdMaskTest, LeapsOnlyAtABallWithinAbout55Units) {
    struct Case {
        float distance;
        bool leaps;
    } cases[] = {{20, true}, {54, true}, {56, false}, {100, false}};
    for (const Case& c : cases) {
        BirdMask* b = Bird();
        // Three seconds outlast the first wait of 1.5 s, so a bird still walking at the end was
        // held back by the distance and not by time. Stopping at any change of state lets the next
        // line catch a move into some state other than the attack.
        WithBallLeft(b, c.distance, Frames(3), [&] { return b->state != BirdMask::ST_WALKING; });
        EXPECT_EQ(b->state == BirdMask::ST_ATTACKING, c.leaps) << c.distance;
        b->gameObject()->SetActive(false);
    }
}

TEST_P(BirdMaskTest, ItsBeakHurtsInTheLeapAndAMomentAfterOtherwiseAnyTouchKillsIt) {
    // JustAfter and Falling are both ST_POSTATTACK and differ only in how long it has lasted,
    // which decides who is hurt.
    enum Phase { Walking, Leaping, JustAfter, Falling };
    struct Case {
        Phase phase;
        Side side;
        Outcome expected;
    } cases[] = {{Walking, Side::Front, Outcome::EnemyHurt},  {Walking, Side::Back, Outcome::EnemyHurt},
                 {Walking, Side::Above, Outcome::EnemyHurt},  {Leaping, Side::Front, Outcome::BallHurt},
                 {Leaping, Side::Back, Outcome::BallHurt},    {Leaping, Side::Above, Outcome::BallHurt},
                 {JustAfter, Side::Front, Outcome::BallHurt}, {JustAfter, Side::Above, Outcome::BallHurt},
                 {Falling, Side::Front, Outcome::EnemyHurt},  {Falling, Side::Back, Outcome::EnemyHurt},
                 {Falling, Side::Above, Outcome::EnemyHurt}};
    for (const Case& c : cases) {
        BirdMask* b = Bird();
        const int limit = Frames(5);
        if (c.phase != Walking) WithBallLeft(b, 30, limit, [&] { return b->state == BirdMask::ST_ATTACKING; });
        if (c.phase == Leaping) WithBallLeft(b, 30, Frames(0.1f));
        if (c.phase == JustAfter || c.phase == Falling)
            WithBallLeft(b, 30, limit, [&] { return b->state == BirdMask::ST_POSTATTACK; });
        // The two waits lie on either side of ATTACK_ENDDELAY: after 0.1 s the beak still hurts
        // the ball, after 0.3 s it no longer does, and the bird must not have landed yet.
        if (c.phase == JustAfter) WithBallLeft(b, 30, Frames(0.1f));
        if (c.phase == Falling) WithBallLeft(b, 30, Frames(0.3f));
        ASSERT_EQ(b->state, c.phase == Walking   ? BirdMask::ST_WALKING
                            : c.phase == Leaping ? BirdMask::ST_ATTACKING
                                                 : BirdMask::ST_POSTATTACK);
        EXPECT_EQ(Touch(b, c.side), c.expected) << "phase " << c.phase << ", from " << Name(c.side);
        b->gameObject()->SetActive(false);
    }
}

TEST_P(BirdMaskTest, ALeapIntoAWallReboundsWithItsFacingTurned) {
    // Column 9 covers x 144 to 160, so the wall's right face is at 160 and a bird 16 wide meets it
    // with its centre at 168.
    for (int row = FLOOR_ROW - 5; row < FLOOR_ROW; ++row) Tiles(9, 9, row, MapContainer::SOLID);
    BirdMask* b = Bird(200);
    const int limit = Frames(5);
    WithBallLeft(b, 30, limit, [&] { return b->state == BirdMask::ST_ATTACKING; });
    ASSERT_EQ(b->state, BirdMask::ST_ATTACKING);
    // Even from x 200 the centre has only 32 units to go, about 0.11 s at a leap speed of 284.6
    // across, so 0.2 s is enough to reach the wall.
    const int hit = WithBallLeft(b, 30, Frames(0.2f), [&] { return b->vel.x > 0; });
    EXPECT_GT(b->vel.x, 0);
    EXPECT_NEAR(b->vel.x, LEAP_X, 0.01f) << "the same speed, turned back";
    // The ball is still kept on its left, so this turn comes from the wall and not from the ball.
    EXPECT_EQ(b->facing, b->FACING_RIGHT);
    EXPECT_LT(hit, Frames(0.2f));
    EXPECT_GE(b->transform()->position().x, 160 + 8 - 0.01f) << "stopped at the wall's face";
}

TEST_P(BirdMaskTest, ALeapBegunAtALedgeBecomesAWalkAwayFromIt) {
    // A raised floor from x 160 to 336; its left foot hangs past the left edge.
    Tiles(0, GRID_W - 1, FLOOR_ROW, MapContainer::EMPTY);
    Tiles(10, 20, FLOOR_ROW, MapContainer::SOLID);
    // Half its width is 8, so its left side is at x 157, 3 units past the edge at 160.
    BirdMask* b = Bird(165);
    // Ends the first wait by hand so that the single step below begins the leap right here. The
    // velocity is cleared too, so the one checked afterwards comes from that step.
    b->stateTimer = 0;
    b->vel = {};
    WithBallLeft(b, 30, 1);
    EXPECT_EQ(b->state, BirdMask::ST_ATTACKING);
    EXPECT_TRUE(Codes(b, Enemy::DCODE_WIN)) << "the leap's codes stand";
    // State and motion part ways here: it counts as attacking, yet it moves right at walking pace
    // with no upward speed.
    EXPECT_EQ(b->vel, (eng::Vector3{BirdMask::SPEED_WALK, 0, 0}));
    EXPECT_EQ(b->facing, b->FACING_LEFT) << "still facing the ball";
}

TEST_P(BirdMaskTest, DeathReleasesItsContents) { ExpectDeathReleasesContents<BirdMask>(BIRDMASK_SIZE, Side::Front); }

GROUND_ENEMY_STEPS(BirdMaskTest);

// --- From its prefab, in the fixture level ---

class BirdMaskLevelTest : public GroundEnemyLevelTest {};

TEST_F(BirdMaskLevelTest, PacesTheRaisedBlockAndLeapsAtANearBall) {
    OpenAndPlay();
    eng::LogCapture log;
    PutBall({40, 120, 0});  // out of reach
    BirdMask* b = Place<BirdMask>("BirdMask", {120, 56, 0});
    ASSERT_NE(b, nullptr);
    for (int i = 0; i < 180; ++i) {
        Step();
        // The block runs from x 80 to 160. An inset of 7 with 1 unit of slack keeps the centre
        // between 86 and 154.
        EXPECT_GE(b->transform()->position().x, 80 + 7 - 1) << "stays on the block";
        EXPECT_LE(b->transform()->position().x, 160 - 7 + 1);
    }
    EXPECT_EQ(b->state, BirdMask::ST_WALKING);
    // With the bird at y 56 the ball is 40 to its left and 14 above it, about 42 away and so
    // inside the range of about 55.
    PutBall({b->transform()->position().x - 40, 70, 0});
    bool leapt = false;
    for (int i = 0; i < 30 && !leapt; ++i) {
        Step();
        leapt = b->state == BirdMask::ST_ATTACKING && Playing(b, "BirdMask_Attack");
    }
    EXPECT_TRUE(leapt);
    EXPECT_FALSE(log.Contains("no state"));
}

TEST(BirdMaskData, AnimationDataHoldsTheStatesItsCodePlays) { ExpectAnimationData("BirdMask"); }
