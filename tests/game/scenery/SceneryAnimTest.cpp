// The small scenery switches: the pause-following animator, the camera-fixed bobbing piece and
// the position-locked animation phase.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "game/level/AnimatorPauser.h"
#include "game/level/PosLockedAnimator.h"
#include "game/level/StaticBGObject.h"
#include "game/scenery/SceneryFixture.h"

using eng::GameObject;

// The animator is paired with a pauser added while the flag is already set, so the first Step has
// to disable it with no change of the flag to react to. Each later flip gets one Step before the
// check.
TEST_F(SceneryTest, PauserCreatedWhilePausedStartsFrozenAndFollowsTheFlag) {
    GameMaster::gamePaused = true;
    GameObject* go = GameObject::Create("Torch");
    auto* anim = go->AddComponent<eng::Animator>();
    go->AddComponent<AnimatorPauser>();
    Step();
    EXPECT_FALSE(anim->enabled());
    GameMaster::gamePaused = false;
    Step();
    EXPECT_TRUE(anim->enabled());
    GameMaster::gamePaused = true;
    Step();
    EXPECT_FALSE(anim->enabled());
}

class StaticBGTest : public SceneryTest {
protected:
    // A step of 0.02 s goes five times into the 0.1 s hoverTime below, so the frames where the
    // piece moves can be counted by hand.
    StaticBGTest() : SceneryTest(0.02f) {}
};

TEST_F(StaticBGTest, BobsOneUnitEveryStepUnderTheCamera) {
    GameObject* go = GameObject::Create("Moon");
    go->transform()->SetPosition({168, 112, 0});  // 40 right of and 40 above the camera
    auto* bg = go->AddComponent<StaticBGObject>();
    bg->hoverTime = 0.1f;
    Step();
    EXPECT_EQ(go->transform()->parent(), camObj->transform());
    // Read after the first Step, when the object already hangs under the camera, so base and the
    // local positions below are in the same space.
    eng::Vector3 base = bg->basePos;
    std::vector<float> ys;
    for (int f = 0; f < 20; ++f) {
        Step();
        ys.push_back(go->transform()->localPosition().y - base.y);
    }
    // 0.1 s at 0.02 steps: a step every fifth frame, the one that lands on exactly 0 too.
    EXPECT_EQ(ys[2], 0);
    // The Step before the loop counts too: ys[3] is the fifth Step, 5 * 0.02 = 0.1 s. Five steps
    // later, at ys[8], it is back up, and at ys[13] down again.
    EXPECT_EQ(ys[3], -1);
    EXPECT_EQ(ys[7], -1);
    EXPECT_EQ(ys[8], 0);
    EXPECT_EQ(ys[13], -1);
    MoveCamera(900);
    Step();
    EXPECT_FLOAT_EQ(go->transform()->position().x, 900 + base.x);
}

TEST_F(StaticBGTest, NoHoverTimeNeverMovesAndPauseFreezesTheAnimation) {
    GameObject* go = GameObject::Create("Hill");
    auto* anim = go->AddComponent<eng::Animator>();
    go->AddComponent<StaticBGObject>();
    Step();
    // Taken after one Step, so that settling in on the first frame does not count as movement;
    // hoverTime keeps its default here.
    eng::Vector3 start = go->transform()->localPosition();
    Step(30);
    EXPECT_EQ(go->transform()->localPosition(), start);
    GameMaster::gamePaused = true;
    Step();
    EXPECT_FALSE(anim->enabled());
    GameMaster::gamePaused = false;
    Step();
    EXPECT_TRUE(anim->enabled());
}

TEST(PosLockedPhase, DiagonalsShareAPhaseAndRowNeighboursStepByOneCycleIn24) {
    EXPECT_FLOAT_EQ(PosLockedAnimator::PhaseFor(32, 48, false), PosLockedAnimator::PhaseFor(48, 64, false));
    // The two points are 16 apart in x on one row, and the one further right has the lower phase,
    // hence a - b is positive.
    float a = PosLockedAnimator::PhaseFor(48, 64, false), b = PosLockedAnimator::PhaseFor(64, 64, false);
    EXPECT_NEAR(a - b, 1.0f / 24, 1e-6f);
    // Remainders keep the sign: left of the diagonal the phase is negative and passed on.
    EXPECT_LT(PosLockedAnimator::PhaseFor(400, 32, false), 0);
    EXPECT_GT(PosLockedAnimator::PhaseFor(400, 32, false), -1);
    // With the last argument true only the open range from -1 to 1 is held; the sign is left free.
    for (float x : {8.0f, 24.0f, 40.0f, 200.0f}) {
        float t = PosLockedAnimator::PhaseFor(x, 0, true);
        EXPECT_GT(t, -1) << x;
        EXPECT_LT(t, 1) << x;
    }
}
