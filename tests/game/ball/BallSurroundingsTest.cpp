// Water, magma, wind, the bubble trail and the ball's pose in the treasure show.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BallFixture.h"
#include "engine/core/Transform.h"
#include "game/level/InputRecorder.h"

using eng::Vector3;

namespace {

class BallSurroundingsTest : public BallWorldTest {
protected:
    static constexpr float DT = 1.0f / 60.0f;
};

TEST_F(BallSurroundingsTest, WaterLiftsAndDragsAFlyingBallAndItLeavesAtCruisingSpeed) {
    master->waterLevel = 100;
    Place({100, 101, 0}, {0, -96, 0});
    Step();
    ASSERT_TRUE(ball->inWater);
    EXPECT_GT(ball->bubbleTimer, 0);  // the entry's bubble trail

    ball->vel = {96, 0, 0};
    Step();
    EXPECT_NEAR(ball->vel.y, Ball::BUOYANCY * DT, 1e-4);
    EXPECT_NEAR(ball->vel.x, 96 * std::exp(-Ball::WATER_DRAG * DT), 1e-3);

    // Surfacing: straight on at 96, whatever the water did to the speed.
    Place({100, 99.9f, 0}, {30, 40, 0});
    Step();
    EXPECT_FALSE(ball->inWater);
    EXPECT_NEAR(ball->vel.magnitude(), Ball::DEFAULT_SPEED, 1e-3);
    EXPECT_NEAR(ball->vel.x / ball->vel.y, 0.75f, 1e-3);
}

TEST_F(BallSurroundingsTest, UnderWaterAParkedOrHeldBallDoesNotFloat) {
    master->waterLevel = 200;
    Place({100, 100, 0}, {});
    Step();
    ASSERT_TRUE(ball->inWater);
    Step(30);
    EXPECT_EQ(ball->vel, Vector3());
    EXPECT_NEAR(BallPos().y, 100, 1e-4);

    ball->vel = {60, 0, 0};
    ball->SetStatus(Ball::STATUS_WEB);
    Step();
    EXPECT_EQ(ball->vel.y, 0);
}

TEST_F(BallSurroundingsTest, MagmaKillsTheMomentTheBallGoesUnder) {
    master->waterLevel = 100;
    master->magmaLevel = true;
    Place({100, 100.5f, 0}, {0, -96, 0});
    Step();
    EXPECT_TRUE(ball->Dead());
    EXPECT_EQ(ball->deathState, Ball::DEATH_FIRE);
    EXPECT_FALSE(ball->inWater);
}

struct WindCase {
    const char* name;
    float startVx;
    int frames;
    float minVx, maxVx;
};

TEST_F(BallSurroundingsTest, WindPullsTheHorizontalSpeedTowardsTwiceItsOwnAndNoFurther) {
    master->windVel = 50;
    const std::vector<WindCase> cases = {
        {"flying left is turned and sped up to 100", -96, 600, 100, 100 + 50 * DT},
        {"flying right at 120 is left alone", 120, 10, 120, 120},
        {"a stopped ball drifts off", 0, 1, 50 * DT, 50 * DT},
    };
    for (const WindCase& c : cases) {
        SCOPED_TRACE(c.name);
        Place({100, 100, 0}, {c.startVx, 0, 0});
        Step(c.frames);
        EXPECT_GE(ball->vel.x, c.minVx - 1e-3);
        EXPECT_LE(ball->vel.x, c.maxVx + 1e-3);
    }
}

TEST_F(BallSurroundingsTest, ABubbleTrailOfOneAndAHalfSecondsHoldsSevenBubbles) {
    Place({100, 100, 0}, {});
    ball->CreateBubbles();
    Step(static_cast<int>(1.5f / DT) + 2);
    EXPECT_LE(ball->bubbleTimer, 0);
    // The gap doubles after each bubble, from 0.01.
    EXPECT_NEAR(ball->bubbleSubTimerBase, 0.01f * 128, 1e-4);
}

TEST_F(BallSurroundingsTest, TheTreasurePoseRisesOverTheTreasureThenReturnsAndFreesTheBall) {
    Place({100, 100, 0}, {96, 0, 0});
    ball->EventPause(true);
    ball->StartRoutine(ball->PlayTreasureGet(false, {130, 50, 0}));
    Step(static_cast<int>(0.5f / DT));
    // 18 above the ground under the ball; this bare world has no ground, so 18 above the ball.
    EXPECT_EQ(BallPos(), Vector3(130, 118, 0));
    EXPECT_TRUE(ball->eventPaused);
    const int frames = StepUntil([&] { return !ball->eventPaused; });
    EXPECT_GT(frames, static_cast<int>(2.8f / DT));
    EXPECT_LT(frames, static_cast<int>(3.2f / DT));
    EXPECT_EQ(BallPos(), Vector3(100, 100, 0));
    EXPECT_EQ(ball->vel, Vector3(96, 0, 0));
}

TEST_F(BallSurroundingsTest, TheGhostSamplesEveryChangeInTheAirAndEveryTwentyFirstUnderWater) {
    InputRecorder* rec = eng::GameObject::Create("InputRecorder")->AddComponent<InputRecorder>();
    ball->ir = rec;

    // In the air only changes count: a launch and a rebound, not the straight flight between.
    Box("Wall", 140, 0, 200, 200);
    Place({100, 100, 0}, {});
    Step();
    const int start = rec->RecordedCount();
    ball->SetVel({96, 0, 0}, false, false, false);
    Step(20);
    EXPECT_EQ(rec->RecordedCount(), start + 1);
    Step(10);  // meets the wall
    EXPECT_EQ(rec->RecordedCount(), start + 2);

    // Under water buoyancy changes the velocity every frame.
    master->waterLevel = 1000;
    Place({60, 100, 0}, {});
    Step();
    ASSERT_TRUE(ball->inWater);
    ball->SetVel({0, -96, 0}, false, false, false);
    const int before = rec->RecordedCount();
    Step(63);
    EXPECT_EQ(rec->RecordedCount(), before + 3);
}

}  // namespace
