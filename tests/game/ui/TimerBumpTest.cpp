// The rush's time-bonus popups, TimerBump and its twin Plus30: hidden after their set-up, each
// activation jumps to the ball, rises for half a second, stands a tenth and goes; an activation
// while shown changes nothing; paused play holds the rise.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/GameMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/ui/Plus30.h"
#include "game/ui/TimerBump.h"
#include "support/WorldFixture.h"

namespace {

struct BumpKind {
    std::string name;
    std::function<TimerBump*(eng::GameObject*)> add;
};

class TimerBumpTest : public WorldTest, public ::testing::WithParamInterface<BumpKind> {
protected:
    TimerBumpTest() {
        TimeKeeper::capDeltaTime = 1.0f / 60.0f;
        GameMaster::gamePaused = false;
        ball = eng::GameObject::Create("Ball");
        ball->transform()->SetPosition({100, 50, 0});
        popup = eng::GameObject::Create("TimerBump");
        bump = GetParam().add(popup);
        Step();
    }
    ~TimerBumpTest() override { GameMaster::gamePaused = false; }
    float Y() const { return popup->transform()->position().y; }

    eng::GameObject* ball = nullptr;
    eng::GameObject* popup = nullptr;
    TimerBump* bump = nullptr;
};

constexpr int FRAMES_RISING = 30;  // 0.5 s at 1/60

}  // namespace

TEST_P(TimerBumpTest, WaitsHiddenAfterItsSetUp) {
    EXPECT_TRUE(bump->started);
    EXPECT_FALSE(popup->activeSelf());
}

TEST_P(TimerBumpTest, RisesFromTheBallStandsAndGoes) {
    popup->SetActive(true);
    EXPECT_EQ(popup->transform()->position(), eng::Vector3(100, 50, 0));
    Step(FRAMES_RISING);
    const float risen = Y() - 50;
    EXPECT_NEAR(risen, TimerBump::RISE_SPEED * 0.5f, TimerBump::RISE_SPEED / 60.0f + 1e-3f);
    // It stands for the last tenth of a second, then switches itself off.
    Step(5);
    EXPECT_FLOAT_EQ(Y() - 50, risen);
    EXPECT_TRUE(popup->activeSelf());
    Step(2);
    EXPECT_FALSE(popup->activeSelf());
}

TEST_P(TimerBumpTest, AnActivationWhileShownDoesNotRestartIt) {
    popup->SetActive(true);
    Step(20);
    ball->transform()->SetPosition({10, 10, 0});
    popup->SetActive(true);
    const float timer = bump->timer;
    EXPECT_GT(Y(), 50);
    EXPECT_NEAR(timer, TimerBump::SHOW_TIME - 20 / 60.0f, 1e-4f);
    // Once gone, the next activation starts again at the ball.
    Step(30);
    ASSERT_FALSE(popup->activeSelf());
    popup->SetActive(true);
    EXPECT_EQ(popup->transform()->position(), eng::Vector3(10, 10, 0));
    EXPECT_FLOAT_EQ(bump->timer, TimerBump::SHOW_TIME);
}

TEST_P(TimerBumpTest, PausedPlayHoldsTheRise) {
    popup->SetActive(true);
    GameMaster::gamePaused = true;
    Step(10);
    EXPECT_FLOAT_EQ(Y(), 50);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TimerBumpTest,
                         ::testing::Values(BumpKind{"TimerBump", [](eng::GameObject* go) -> TimerBump* {
                                               return go->AddComponent<TimerBump>();
                                           }},
                                           BumpKind{"Plus30", [](eng::GameObject* go) -> TimerBump* {
                                               return go->AddComponent<Plus30>();
                                           }}),
                         [](const ::testing::TestParamInfo<BumpKind>& i) { return i.param.name; });
