// The ball's movement step: probes, rebounds with their pull-back, pushers, the stopped and inside
// checks, the escape from a crushing collider and the level's edges.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "BallFixture.h"

using eng::Vector3;

namespace {

// Drives the ball against boxes and hittables placed by hand and checks where it ends up, how fast
// it leaves and what it touched. Place() sets position, velocity and last free place together.
// MoveStep() or InsideCheck() is then called alone when a single stage is under test, while Step()
// runs the whole frame for behaviour that needs more than that. Distances follow from the fixed
// step of 1/60 s: a ball at 96 covers 1.6 units in a frame, one at 600 covers 10.
class BallMovementTest : public BallWorldTest {};

// A wall whose left face stands 1 unit in front of the ball at (100, 100).
struct ReboundCase {
    // The speed before and after one contact; status and inWater choose which rule applies to it.
    const char* name;
    float speedIn;
    int status;
    bool inWater;
    float expectedSpeed;
};

TEST_F(BallMovementTest, ReboundOffAWallPullsFastBallsBackExceptUnderWaterOrWithTheSword) {
    Box("Wall", 101, 0, 200, 200);
    // Above the cruising speed of 96 a rebound keeps a tenth of the speed: 0.9 * 96 + 0.1 * 150 =
    // 101.4. The same sum would lift the slow ball from 60 to 92.4, so slower balls must be left
    // out of it. Water takes 15 percent instead, which leaves 127.5.
    const std::vector<ReboundCase> cases = {
        {"fast: 86.4 + a tenth of 150", 150, Ball::STATUS_NORMAL, false, 101.4f},
        {"cruising keeps its speed", 96, Ball::STATUS_NORMAL, false, 96},
        {"slow keeps its speed", 60, Ball::STATUS_NORMAL, false, 60},
        {"sword: no pull-back", 150, Ball::STATUS_SWORD, false, 150},
        {"under water: no pull-back, taxed", 150, Ball::STATUS_NORMAL, true, 150 * 0.85f},
    };
    for (const ReboundCase& c : cases) {
        SCOPED_TRACE(c.name);
        ball->SetStatus(c.status);
        ball->inWater = c.inWater;
        Place({100, 100, 0}, {c.speedIn, 0, 0});
        ball->MoveStep();
        EXPECT_LT(ball->vel.x, 0);
        EXPECT_NEAR(ball->vel.y, 0, 1e-4);
        EXPECT_NEAR(ball->vel.magnitude(), c.expectedSpeed, 1e-3);
        EXPECT_LT(BallPos().x, 101);
        // The normal points from the wall's left face back towards the ball.
        EXPECT_EQ(ball->lastCollisionNormal, Vector3(-1, 0, 0));
        // Ends the sword before the next case sets its own conditions.
        ball->SetStatus(Ball::STATUS_NORMAL);
    }
}

TEST_F(BallMovementTest, HardAndDirectedReboundsAddTheirPushAndAreNotPulledBack) {
    CountingTarget* t = Target("Bumper", 101, 0, 200, 200);
    t->hardRebound = true;
    Place({100, 100, 0}, {96, 0, 0});
    ball->MoveStep();
    // Pulled back, 192 would have come down to 86.4 + 19.2 = 105.6, so the full value shows that
    // the rule is skipped here.
    EXPECT_NEAR(ball->vel.x, -192, 1e-3);  // mirrored, plus one speed along the normal
    EXPECT_EQ(t->hits, 1);

    t->hardRebound = false;
    t->directedRebound = true;
    t->directedReboundVel = {0, 200, 0};
    t->hit = false;  // a fresh contact
    Place({100, 100, 0}, {96, 0, 0});
    ball->MoveStep();
    // The mirrored -96 stays and the directed velocity is added to it, not put in its place.
    EXPECT_NEAR(ball->vel.x, -96, 1e-3);
    EXPECT_NEAR(ball->vel.y, 200, 1e-3);
}

TEST_F(BallMovementTest, ThreeContactsEndTheFramesTravelAndSilenceTheNextFramesImpacts) {
    // A corridor 6 units wide: a fast ball meets a wall every few units.
    Box("Left", 0, 0, 97, 200);
    Box("Right", 103, 0, 200, 200);
    // At 3000 the ball has 50 units to travel in a corridor of 6, more than enough to use up its
    // contacts and, without the limit, to go on bouncing.
    Place({100, 100, 0}, {3000, 0, 0});
    ball->MoveStep();
    EXPECT_EQ(ball->collisionCountLastFrame, Ball::MAX_COLLISION_COUNT);
    EXPECT_GT(BallPos().x, 97);
    EXPECT_LT(BallPos().x, 103);

    eng::AudioDevice::ClearHistory();
    // The speed is set again so that this step certainly meets a wall. Its silence must then come
    // from the contact count of the step before.
    ball->vel = {3000, 0, 0};
    ball->MoveStep();
    EXPECT_EQ(Played("SFX/BallHit"), 0);
}

TEST_F(BallMovementTest, AHittableThatDoesNotReflectLetsTheBallThroughToTheWallBehind) {
    CountingTarget* t = Target("Ghost", 101, 0, 103, 200);
    t->reflectsBall = false;
    // The target switches its collider off when hit, so the rest of this frame's travel meets only
    // the wall 1 unit behind it.
    t->collOffOnHit = true;
    Box("Wall", 104, 0, 200, 200);
    Place({100, 100, 0}, {600, 0, 0});  // 10 units this frame
    ball->MoveStep();
    EXPECT_EQ(t->hits, 1);
    // The wall stops it without a rebound this frame.
    EXPECT_GT(ball->vel.x, 0);
    EXPECT_NEAR(BallPos().x, 104 - Ball::HIT_DETECTION_SIZE, 0.01);
    ball->MoveStep();
    EXPECT_LT(ball->vel.x, 0);
}

// The same ball and pusher are tried twice, with only the status changed, so the missing contact
// in the first half is due to the bubble and not to the distance.
TEST_F(BallMovementTest, AStoppedBallIsCarriedOffByAPusherButNeverTouchedInABubble) {
    CountingTarget* pusher = Target("Pusher", 102, 90, 120, 110);
    pusher->pushStoppedBall = true;
    pusher->vel = {-30, 0, 0};

    ball->SetStatus(Ball::STATUS_BUBBLE);
    Place({100, 100, 0}, {});
    Step();
    EXPECT_EQ(pusher->hits, 0);
    EXPECT_EQ(ball->vel, Vector3());

    ball->SetStatus(Ball::STATUS_NORMAL);
    Place({100, 100, 0}, {});
    Step();
    EXPECT_EQ(pusher->hits, 1);
    // The pusher gives the direction only: it moves at 30, but the ball leaves at its own cruising
    // speed.
    EXPECT_NEAR(ball->vel.x, -Ball::DEFAULT_SPEED, 1e-3);
    EXPECT_GE(pusher->afterHits, 1);
}

TEST_F(BallMovementTest, InsidePlainWallTheBallGoesBackTowardsItsLastFreePlace) {
    Place({90, 50, 0}, {});
    ball->InsideCheck();  // free: remembers this spot
    Box("Wall", 100, 0, 120, 100);
    // Moved through the transform on purpose. Place() would also overwrite the last free place
    // with this spot inside the wall, and the ball would have no direction to go back in.
    ball->transform()->SetPosition({110, 50, 0});
    eng::LogCapture log;
    ball->InsideCheck();
    // The samples run 110, 108, ... and 98 is the first outside the wall (its edge counts).
    EXPECT_NEAR(BallPos().x, 98, 1e-3);
    EXPECT_FALSE(ball->insideCollider);
    EXPECT_TRUE(log.Contains("pushed out of wall "));
}

TEST_F(BallMovementTest, ACrushingTrapperIsSetAsideUntilTheBallLeavesThenGetsItsOwnLayerBack) {
    // Two different layers show that the trapper's own one is remembered, not replaced by a fixed
    // value.
    for (int ownLayer : {LAYER_OBJECTS, LAYER_WALL}) {
        SCOPED_TRACE(ownLayer);
        CountingTarget* t = Target("Crusher", 95, 95, 115, 105, ownLayer);
        t->crushedBallEscapes = true;
        // Done after Target(), which runs a frame for its set-up; a ball already inside would be
        // dealt with in that frame, before the check below.
        Place({100, 100, 0}, {});
        ball->InsideCheck();
        EXPECT_EQ(t->gameObject()->layer, Ball::LAYER_ESCAPED);
        EXPECT_TRUE(ball->lockVelUntilOutOfCollider);
        // Sent away from the trapper's middle (105, 100).
        EXPECT_NEAR(ball->vel.x, -Ball::DEFAULT_SPEED, 1e-3);
        // The limit keeps the test from hanging if the layer never comes back; the comparison
        // after the loop then fails.
        for (int i = 0; i < 30 && t->gameObject()->layer == Ball::LAYER_ESCAPED; ++i) Step();
        EXPECT_EQ(t->gameObject()->layer, ownLayer);
        EXPECT_LT(BallPos().x, 95 - 5);
        // Removed before the next pass builds another trapper in the same place, so that two never
        // hold the ball at once.
        eng::GameObject::Destroy(t->gameObject());
        Step();
    }
}

struct EdgeCase {
    const char* name;
    float x, vx;
    float expectX, expectVx;
    int hitSounds;
};

TEST_F(BallMovementTest, TheLeftEdgeMirrorsABallFlyingLeftAndLeavesOthersAlone) {
    // In one frame the first ball goes from 0.5 to -1.1 and is set on the edge with its speed
    // mirrored. The second only gets from -3 to -1.4 but is already on its way back. The third is
    // put on the edge silently, having no sideways speed to mirror.
    const std::vector<EdgeCase> cases = {
        {"flying left past the edge", 0.5f, -96, 0, 96, 1},
        {"flying right from beyond the edge", -3, 96, -3 + 96.0f / 60, 96, 0},
        {"flying along the edge", -1, 0, 0, 0, 0},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::AudioDevice::ClearHistory();
        // A ball without sideways speed gets 96 upwards, so that it counts as flying and not as
        // stopped.
        Place({c.x, 100, 0}, {c.vx, c.vx == 0 ? 96.0f : 0, 0});
        Step();
        EXPECT_NEAR(BallPos().x, c.expectX, 1e-3);
        EXPECT_NEAR(ball->vel.x, c.expectVx, 1e-3);
        EXPECT_EQ(Played("SFX/BallHit"), c.hitSounds);
    }
}

TEST_F(BallMovementTest, PastTheRightEdgeTheBallLeavesAndFliesOutWithoutCollisions) {
    master->levelBoundR = 200;
    Box("Wall", 200, 0, 260, 200);  // ignored once leaving
    // Flying straight up, 15 units short of the bound, the ball has no sideways speed of its own;
    // the rightward speed checked below comes from leaving.
    Place({185, 100, 0}, {0, 96, 0});
    Step();
    EXPECT_TRUE(ball->leavingLevel);
    EXPECT_NEAR(ball->vel.x, Ball::DEFAULT_SPEED, 1e-3);
    // From 185 to beyond 216 takes about 20 frames at 96, so 40 leave room to spare.
    for (int i = 0; i < 40 && !master->levelEnded; ++i) Step();
    EXPECT_TRUE(master->levelEnded);
    EXPECT_GT(BallPos().x, 216);
}

TEST_F(BallMovementTest, ImpactVolumeStaysFiniteForAHeldBallUnderWater) {
    ball->SetStatus(Ball::STATUS_WEB);  // cruising speed 0, velocity kept
    // Makes sure the case is the intended one: a volume worked out against this speed would divide
    // by zero.
    ASSERT_EQ(ball->speed, 0);
    ball->inWater = true;
    ball->vel = {50, 0, 0};
    ball->PlayImpactSound();
    ASSERT_FALSE(eng::AudioDevice::History().empty());
    const float v = eng::AudioDevice::History().back().volume;
    EXPECT_TRUE(std::isfinite(v));
    // The velocity is measured against DEFAULT_SPEED instead, and the result is halved.
    EXPECT_NEAR(v, 50.0f / Ball::DEFAULT_SPEED * 0.5f, 1e-4);
}

}  // namespace
