// Hearts, invincibility, the free heart count and the choice of death.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BallFixture.h"
#include "engine/core/Transform.h"

using eng::Vector3;

namespace {

// Checks what a blow costs the ball, when it is spared, how defeats are counted towards a heart
// and which death its surroundings bring. The tests set fields of the ball and the controller by
// hand, call the damage methods directly and read back fields and sound history, so frames run
// only where a countdown or a death has to play out. Hit() gives the same plain blow wherever just
// the loss matters. A blow leaves the ball invincible, so a test that needs a second loss must
// first clear that time or wait it out.
class BallDamageTest : public BallWorldTest {
protected:
    // The step length has to arrive with construction, because the base fixture sets the clock
    // from it and runs the ball's first frame in its own constructor.
    explicit BallDamageTest(float dt = 1.0f / 60.0f) : BallWorldTest(dt) {}
    // The second vector is the fling, zero here; the fling test passes its own.
    void Hit() { ball->TakeDamage({-1, 0, 0}, {}, Ball::DCODE_NORMAL); }
};

TEST_F(BallDamageTest, FiveHitsKillAndTheWarningSoundsOnTheOneThatLeavesOneHeart) {
    ASSERT_EQ(ball->health, 5);
    for (int hit = 1; hit <= 5; ++hit) {
        SCOPED_TRACE(hit);
        eng::AudioDevice::ClearHistory();
        // No frame runs in this loop to count the time down, so without the reset the second blow
        // would only bump.
        ball->invincTime = 0;
        Hit();
        EXPECT_EQ(ball->health, 5 - hit);
        // The fourth blow takes the ball from 2 hearts to 1. The history is cleared on each pass,
        // so a warning from an earlier blow cannot be counted again.
        EXPECT_EQ(Played("SFX/BallWarning"), hit == 4 ? 1 : 0);
    }
    EXPECT_TRUE(ball->Dead());
    EXPECT_TRUE(ball->lockVel);
}

TEST_F(BallDamageTest, ASecondTouchWhileInvincibleOnlyBumps) {
    Hit();
    EXPECT_EQ(ball->health, 4);
    EXPECT_FLOAT_EQ(ball->invincTime, Ball::INVINCIBILITY_TIME);
    eng::AudioDevice::ClearHistory();
    // No frame has passed since the first blow, so the whole invincibility time is still left. The
    // sounds tell the two outcomes apart: a bump plays the hit clip without the damage clip.
    Hit();
    EXPECT_EQ(ball->health, 4);
    EXPECT_EQ(Played("SFX/BallHit"), 1);
    EXPECT_EQ(Played("SFX/BallDamage"), 0);
}

TEST_F(BallDamageTest, AFlingFromDamageHappensAtTheEndOfTheNextMovementStep) {
    ball->TakeDamage({-1, 0, 0}, {-3, 4, 0}, Ball::DCODE_NORMAL);
    EXPECT_TRUE(ball->justGotHitHard);
    // TakeDamage only notes the fling; the movement step carries it out and clears the flag.
    ball->MoveStep();
    EXPECT_FALSE(ball->justGotHitHard);
    // The fling {-3, 4} has length 5, so its unit direction is (-0.6, 0.8). At three times 96,
    // which is 288, that gives (-172.8, 230.4).
    EXPECT_NEAR(ball->vel.x, -0.6f * 96 * 3, 1e-3);
    EXPECT_NEAR(ball->vel.y, 0.8f * 96 * 3, 1e-3);
    EXPECT_FLOAT_EQ(ball->hitHardTimer, 0.2f);
}

// The countdown may land on exactly 0 at a step of 0.02; either way it ends cleanly.
class BallInvincibilityTest : public BallDamageTest, public ::testing::WithParamInterface<float> {
protected:
    // GetParam() is static in GoogleTest, so it may be read here although the parameter interface
    // is a later base than BallDamageTest and not yet constructed.
    BallInvincibilityTest() : BallDamageTest(GetParam()) {}
};

TEST_P(BallInvincibilityTest, InvincibilityLastsOnePointTwoSecondsThenTheNextHitCounts) {
    const float dt = GetParam();
    Place({100, 100, 0}, {});
    Hit();
    // At 1.2 s this gives 72 frames of 1/60 s or 60 frames of 0.02 s. The small subtraction keeps
    // a quotient that rounds to just above a whole number from being raised by one more frame.
    const int frames = static_cast<int>(std::ceil(Ball::INVINCIBILITY_TIME / dt - 1e-3f));
    Step(frames - 1);
    EXPECT_GT(ball->invincTime, 0);
    EXPECT_TRUE(ball->flashing);
    // One frame should use up what is left and the second goes past it, so the exact 0 below also
    // shows that the countdown does not run negative.
    Step(2);
    EXPECT_EQ(ball->invincTime, 0);
    EXPECT_FALSE(ball->flashing);
    Hit();
    EXPECT_EQ(ball->health, 3);
}

INSTANTIATE_TEST_SUITE_P(Steps, BallInvincibilityTest, ::testing::Values(1.0f / 60.0f, 0.02f));

TEST_F(BallDamageTest, TheSwordKeepsTheBallInvincibleForAsLongAsItLasts) {
    ball->SetStatus(Ball::STATUS_SWORD);
    // At 1/60 s these are about 3.3 s, well beyond the 1.2 s a blow gives, so the time must be
    // held up by the sword and not left over from a countdown.
    Step(200);
    EXPECT_EQ(ball->invincTime, 1);
    Hit();
    EXPECT_EQ(ball->health, 5);
}

TEST_F(BallDamageTest, EveryEighthDefeatSinceTheLastFreeHeartGivesOneOutsideARush) {
    struct Case {
        const char* name;
        bool rush;
        int defeats;
        int expectCount;
    };
    // Outside a rush the count returns to 0 at 8, so 15 defeats leave 15 - 8 = 7 and 16 reset it
    // twice. In a rush it runs past 8 untouched.
    const std::vector<Case> cases = {
        {"seven", false, 7, 7},         {"the eighth resets", false, 8, 0}, {"fifteen", false, 15, 7},
        {"sixteen", false, 16, 0},      {"in a rush it keeps rising", true, 16, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        master->inBossRush = c.rush;
        ball->KOCount = 0;
        for (int i = 0; i < c.defeats; ++i) ball->AddKOCount();
        EXPECT_EQ(ball->KOCount, c.expectCount);
    }
}

TEST_F(BallDamageTest, AHeartAtFullHealthChangesNothingAndADeadBallIsNeverRevived) {
    ball->AddHealth();
    EXPECT_EQ(ball->health, 5);
    Hit();
    ball->AddHealth();
    EXPECT_EQ(ball->health, 5);
    ball->DieInstant();
    ball->AddHealth();
    EXPECT_EQ(ball->health, 0);
}

TEST_F(BallDamageTest, AnInstantDeathOfADeadBallDoesNothing) {
    ball->DieInstant();
    ASSERT_TRUE(ball->Dead());
    Step(10);
    // The death has had ten frames to get going. No frame runs between this snapshot and the
    // comparisons, so a difference could only come from the two calls.
    const Vector3 vel = ball->vel;
    const Vector3 pos = BallPos();
    const int state = ball->deathState;
    eng::AudioDevice::ClearHistory();
    ball->DieInstant();
    ball->TakeDamage({1, 0, 0}, {}, Ball::DCODE_NORMAL);
    EXPECT_EQ(ball->health, 0);
    EXPECT_EQ(ball->vel, vel);
    EXPECT_EQ(BallPos(), pos);
    EXPECT_EQ(ball->deathState, state);
    EXPECT_EQ(Played("SFX/BallPoof"), 0);
    EXPECT_EQ(Played("SFX/BallDamage"), 0);
}

// One set of surroundings and the death it must bring: vel is the ball's velocity before the blow,
// expectVel the one the death leaves it with.
struct DeathCase {
    const char* name;
    float windVel;
    bool magma;
    float waterLevel;
    Vector3 vel;
    const char* lastName;
    int look;  // ballDeathProperty of the last object touched, -1 for none
    int damageCode;
    int expectKind;
    Vector3 expectVel;
};

TEST_F(BallDamageTest, TheKindOfDeathFollowsWindLookWaterSpeedAndGround) {
    // Stands far from the ball's place at (100, 100) and is never really touched; it only lends
    // its look through the contact pointer.
    CountingTarget* killer = Target("Killer", 300, 300, 310, 310);
    const float dry = GameMaster::WATER_LEVEL_NONE;
    const std::vector<DeathCase> cases = {
        {"wind beats everything, even lava", 50, false, dry, {}, "Lava", -1, Ball::DCODE_SPIKE, Ball::DEATH_WIND,
         {150, 0, 0}},
        {"lava burns", 0, false, dry, {}, "Lava", -1, Ball::DCODE_SPIKE, Ball::DEATH_FIRE, {}},
        {"magma just above burns", 0, true, 97, {}, "Spikes", -1, Ball::DCODE_SPIKE, Ball::DEATH_FIRE, {}},
        {"spikes: the plain death", 0, false, dry, {150, 0, 0}, "Spikes", -1, Ball::DCODE_SPIKE, Ball::DEATH_NORMAL,
         {0, 150, 0}},
        {"a fast sideways blow", 0, false, dry, {150, 20, 0}, "Enemy", -1, Ball::DCODE_NORMAL, Ball::DEATH_HARDHIT,
         {150, 100, 0}},
        {"deep water drowns", 0, false, 120, {}, "Enemy", -1, Ball::DCODE_NORMAL, Ball::DEATH_WATER, {}},
        {"an electric look", 0, false, dry, {}, "Enemy", Hittable::BALLDEATHEFFECT_ELEC, Ball::DCODE_NORMAL,
         Ball::DEATH_ELEC, {-50, 150, 0}},
        {"an ice look", 0, false, dry, {}, "Enemy", Hittable::BALLDEATHEFFECT_ICE, Ball::DCODE_NORMAL,
         Ball::DEATH_ICE, {}},
        {"a web look", 0, false, dry, {}, "Enemy", Hittable::BALLDEATHEFFECT_WEB, Ball::DCODE_NORMAL,
         Ball::DEATH_WEB, {-50, 50, 0}},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh ball for each case.
        ball->health = 1;
        // The previous case left the ball dead and its velocity locked. Health 1 makes a single
        // blow fatal, and leftover invincibility would turn that blow into a bump.
        ball->invincTime = 0;
        ball->lockVel = false;
        ball->deathState = -1;
        ball->transform()->SetLocalScale({1, 1, 1});
        master->windVel = c.windVel;
        master->magmaLevel = c.magma;
        master->waterLevel = c.waterLevel;
        // Set by hand because no frame runs before the blow. With the ball at 100, a level of 120
        // covers it, while the magma at 97 stays 3 units below.
        ball->inWater = c.waterLevel > 100;
        Place({100, 100, 0}, c.vel);
        ball->lastContactedObjectName = c.lastName;
        killer->ballDeathProperty = c.look;
        // Without a look there is no object at all, so the name alone has to decide, as it does
        // for "Lava".
        ball->lastContactedObject = c.look >= 0 ? killer : nullptr;
        ball->TakeDamage({0, 1, 0}, {}, c.damageCode);
        EXPECT_TRUE(ball->Dead());
        EXPECT_EQ(ball->deathState, c.expectKind);
        EXPECT_NEAR((ball->vel - c.expectVel).magnitude(), 0, 1e-3);
    }
    master->windVel = 0;
    master->magmaLevel = false;
    master->waterLevel = dry;
}

TEST_F(BallDamageTest, ADrowningBallWaitsThenSinksNeverAboveTwentyEightBelowTheSurface) {
    master->waterLevel = 120;
    Place({100, 100, 0}, {});
    ball->inWater = true;
    ball->DieInstant();
    ASSERT_EQ(ball->deathState, Ball::DEATH_WATER);
    EXPECT_FLOAT_EQ(ball->deathFallRate, 40);
    Step(1);
    // The ball died at 100, only 20 below the surface, so it is first moved down to 92.
    EXPECT_NEAR(BallPos().y, 120 - 28, 1e-4);
    Step(17);  // the rest of the 0.3 s pause
    EXPECT_NEAR(BallPos().y, 92, 1e-4);
    Step(60);
    EXPECT_LT(BallPos().y, 92);
    EXPECT_NE(ball->vel.x, 0);  // it sways
}

}  // namespace
