// Statuses and their escapes, SetVel's refusals and animations, and the eight move directions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BallFixture.h"
#include "engine/core/Transform.h"

using eng::Vector3;

namespace {

// Puts the ball into its statuses and checks what each does to its speed, place and velocity, and
// what can end or override it. The tests write the ball's fields directly, with touchPos and
// newPos as the two ends of a swipe, and then call one method such as ShakeOffStop or MoveStep.
// Only the squash test advances the world with Step, because it waits for a timer. A status
// outlasts the call that set it, so each round of a loop over several must begin with a free ball.
class BallStatusTest : public BallWorldTest {};

struct EscapeCase {
    const char* name;
    int status;
    // Counts the swipe that frees the ball, so one fewer must leave it held.
    int swipes;
};

TEST_F(BallStatusTest, EachHoldNeedsItsOwnNumberOfEscapeSwipes) {
    const std::vector<EscapeCase> cases = {
        {"web", Ball::STATUS_WEB, Ball::ESCAPE_WEB},
        {"bubble", Ball::STATUS_BUBBLE, Ball::ESCAPE_BUBBLE},
        {"sand, swiped upwards", Ball::STATUS_SAND, 1},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Place({100, 100, 0}, {96, 0, 0});
        ball->SetStatus(c.status);
        ASSERT_EQ(ball->status, c.status);
        EXPECT_EQ(ball->speed, 0);
        EXPECT_TRUE(ball->Stopped());
        ball->touchPos = {0, 0, 0};
        ball->newPos = {0, 50, 0};
        // With 1 swipe, as for sand, this loop does not run and the call after it must free the
        // ball at once.
        for (int i = 1; i < c.swipes; ++i) {
            ball->ShakeOffStop();
            ASSERT_EQ(ball->status, c.status) << "freed after " << i;
        }
        // The swipe is laid out again, so the freeing call gets a full 50 upwards whatever the
        // earlier calls did to the two points.
        ball->touchPos = {0, 0, 0};
        ball->newPos = {0, 50, 0};
        ball->ShakeOffStop();
        EXPECT_EQ(ball->status, Ball::STATUS_NORMAL);
        EXPECT_EQ(ball->speed, Ball::DEFAULT_SPEED);
        EXPECT_EQ(ball->statusStopCount, 0);
    }
}

TEST_F(BallStatusTest, SandHoldsAgainstSidewaysAndDownwardSwipesAndLiftsOnAnUpwardOne) {
    Place({100, 101, 0}, {0, -96, 0});
    ball->SetStatus(Ball::STATUS_SAND);
    EXPECT_EQ(BallPos().y, 96);  // snapped to the grid: 16 × int((101 + 5) / 16)
    for (Vector3 to : {Vector3(50, 0, 0), Vector3(-50, -10, 0), Vector3(0, -50, 0)}) {
        ball->touchPos = {};
        ball->newPos = to;
        ball->ShakeOffStop();
        EXPECT_EQ(ball->status, Ball::STATUS_SAND);
    }
    ball->touchPos = {};
    // Mostly sideways, yet a rise of 1 is enough: the direction's sign decides, not its steepness.
    ball->newPos = {10, 1, 0};
    ball->ShakeOffStop();
    EXPECT_EQ(ball->status, Ball::STATUS_NORMAL);
    // The release lifts the ball 2.5 from its snapped height: 96 + 2.5.
    EXPECT_NEAR(BallPos().y, 98.5f, 1e-4);
}

TEST_F(BallStatusTest, ABallLandingOnSandIsCaughtButOneComingFromBelowRebounds) {
    eng::GameObject* sand = Box("Sand", 0, 0, 200, 90);
    sand->tag = "Sand";
    Place({100, 92, 0}, {0, -96, 0});
    ball->MoveStep();
    EXPECT_EQ(ball->status, Ball::STATUS_SAND);
    EXPECT_EQ(ball->vel, Vector3());

    // Frees the ball first, so that STATUS_NORMAL at the end means the sand above did not catch
    // it.
    ball->SetStatus(Ball::STATUS_NORMAL);
    eng::GameObject* ceiling = Box("SandAbove", 0, 110, 200, 200);
    ceiling->tag = "Sand";
    Place({100, 108, 0}, {0, 96, 0});
    ball->MoveStep();
    EXPECT_EQ(ball->status, Ball::STATUS_NORMAL);
    EXPECT_LT(ball->vel.y, 0);
}

TEST_F(BallStatusTest, AWebRefusesAnInvincibleBall) {
    ball->invincTime = Ball::INVINCIBILITY_TIME;
    ball->SetStatus(Ball::STATUS_WEB);
    EXPECT_EQ(ball->status, Ball::STATUS_NORMAL);

    ball->invincTime = 0;
    ball->SetStatus(Ball::STATUS_SWORD);
    ball->SetStatus(Ball::STATUS_WEB);
    EXPECT_EQ(ball->status, Ball::STATUS_SWORD);
    // The sword's speed, 1.3 × 96, is also untouched by the refused web.
    EXPECT_NEAR(ball->speed, 124.8f, 1e-4);
}

TEST_F(BallStatusTest, SetVelIsIgnoredWhileHeldCapturedDeadOrLocked) {
    const std::vector<int> ignoring = {Ball::STATUS_BUBBLE, Ball::STATUS_SAND, Ball::STATUS_CAPTURE};
    for (int s : ignoring) {
        SCOPED_TRACE(s);
        ball->SetStatus(Ball::STATUS_NORMAL);
        ball->SetStatus(s);
        ball->SetVel({0, 96, 0}, true, true, false);
        EXPECT_EQ(ball->vel, Vector3());
    }
    ball->SetStatus(Ball::STATUS_NORMAL);
    ball->SetStatus(Ball::STATUS_WEB);  // a web keeps steering possible
    ball->SetVel({0, 96, 0}, false, false, false);
    EXPECT_EQ(ball->vel, Vector3(0, 96, 0));

    ball->SetStatus(Ball::STATUS_NORMAL);
    ball->lockVel = true;
    ball->SetVel({96, 0, 0}, false, false, false);
    // Returning to normal kept the velocity given under the web, so that is the one the lock must
    // preserve.
    EXPECT_EQ(ball->vel, Vector3(0, 96, 0));
}

TEST_F(BallStatusTest, StoppingAFlyingBallSquashesItThenShowsItsStoppedLook) {
    Place({100, 100, 0}, {96, 0, 0});
    ball->SetVel({}, false, false, false);
    EXPECT_EQ(ball->moveAnimState, Ball::MOVEANIM_STRETCH);
    EXPECT_NEAR(ball->moveAnimTimer, 0.1f, 1e-6);
    // Squash along the old direction (right) turned by 90°.
    EXPECT_EQ(ball->GetStretchAngle({96, 0, 0}, true), 0);
    // At 60 steps a second 0.1 s is six steps; the seventh leaves room for rounding.
    for (int i = 0; i < 7; ++i) Step();
    EXPECT_EQ(ball->moveAnimState, Ball::MOVEANIM_NORMAL);
}

TEST(BallDirection, EighthsOfTheCircleWrapAtTheTop) {
    struct Case {
        float angle;
        int index;
    };
    // Each index covers 45° centred on its direction, so index 0 spans the top from 337.5° up to,
    // but not including, 22.5°.
    const std::vector<Case> cases = {{0, 0},     {22.4f, 0}, {22.5f, 1}, {90, 2},      {180, 4},
                                     {270, 6},   {337.4f, 7}, {337.5f, 0}, {359.9f, 0}, {360, 0}};
    for (const Case& c : cases) EXPECT_EQ(Ball::DirectionIndex(c.angle), c.index) << c.angle;
}

TEST_F(BallStatusTest, AVelocityJustLeftOfUpReadsAsUpAndTurnsTheStreakByQuarters) {
    const float a = 337.5f * 3.14159265f / 180;
    ball->SetVel(Vector3(std::sin(a), std::cos(a), 0) * 96, false, false, false);
    // The angle lies exactly between two eighths, where float rounding may pick either; an index
    // of 8 would be out of range.
    EXPECT_GE(ball->angle, 0);
    EXPECT_LE(ball->angle, 7);
    EXPECT_TRUE(ball->angle == 0 || ball->angle == 7);

    // Left is 270, so angles grow clockwise from up and stay positive.
    EXPECT_EQ(Ball::AngleFromUp({-1, 0, 0}), 270);
    EXPECT_EQ(ball->GetStretchAngle({0, 1, 0}, false), 0);
    EXPECT_EQ(ball->GetStretchAngle({0, -1, 0}, false), 0);  // a direction and its opposite share a clip
    EXPECT_EQ(ball->GetStretchAngle({1, 0, 0}, false), 4);
}

}  // namespace
