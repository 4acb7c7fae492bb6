// The ball inside a real level scene: its start, steering through the device layer, hearts by
// difficulty, and what its death and its defeated enemies ask of the level controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "../level/LevelFixture.h"
#include "game/world/Ball.h"
#include "game/world/EffectWeb.h"
#include "game/world/Heart.h"
#include "game/world/MapPropertiesSetters/MapPropertiesSetterDifferentSand.h"
#include "game/world/MapPropertiesSetters/MapPropertiesSetterIceEffect.h"
#include "engine/audio/AudioSource.h"

using eng::Vector3;

namespace {

// Plays the ball in a loaded level, where its hearts, its restart and its markers depend on the
// level controller and the saved state as well as on the ball. OpenReady() loads the level, starts
// it and waits for the opening show to end; steering before that would not reach the player's
// ball. Input is then queued as script lines with Next() and takes effect in the following Step().
// Steering tests call Park() first, so that the velocity they read afterwards comes from the input
// and not from the opening flight.
class BallLevelTest : public LevelTest {
protected:
    BallLevelTest() { holdBall = false; }
    // Looks the ball up anew on each call, because a restart replaces the object. A reference kept
    // across a restart would point at the old ball.
    Ball& b() { return *eng::GameObject::Find("Ball")->GetComponent<Ball>(); }
    // Runs until the level's opening show has handed the ball to the player.
    void UntilBallReady() {
        // The object can exist before its component has started or while the game is still paused,
        // so all three conditions must hold together.
        ASSERT_GE(StepUntil([&] { return b().isActiveAndEnabled() && b().started() && !GameMaster::gamePaused; }), 0);
    }
    void OpenReady(int difficulty = OverMaster::DIF_NORMAL) {
        OpenLevel(1.0f / 60.0f, difficulty);
        Play();
        UntilBallReady();
    }
    // Holds the ball still at a free spot of the fixture map.
    void Park() {
        // The position is set directly, and clearing the velocity keeps the ball from drifting off
        // between the input frames.
        b().transform()->SetPosition({64, 40, 0});
        b().vel = {};
    }
};

TEST_F(BallLevelTest, TheAnimationDataHoldsEveryStateTheBallPlays) {
    for (const auto& c : eng::AnimatorRequirements::All()) {
        // With start position 0, rfind can match only at the very beginning, which makes this a
        // prefix test.
        if (c.name.rfind("Ball", 0) != 0) continue;
        EXPECT_EQ(eng::AnimatorRequirements::Check(c), std::vector<std::string>{}) << c.name;
    }
}

TEST_F(BallLevelTest, ALevelStartsWithTheBallFlyingRightAtCruisingSpeedWithFullHearts) {
    OpenReady();
    ASSERT_NE(eng::GameObject::Find("Ball")->GetComponent<BallTarget>(), nullptr);
    EXPECT_EQ(b().vel, Vector3(Ball::DEFAULT_SPEED, 0, 0));
    EXPECT_EQ(b().health, 5);
    EXPECT_EQ(b().maxHealth, 5);
    EXPECT_FALSE(b().touched);
    ASSERT_NE(b().effectWeb, nullptr);
    EXPECT_EQ(b().effectWeb->gameObject()->name, "EffectWeb");
    // The SOUND_ constants are used as indexes into this list, as in the marker test below, so one
    // source too few would shift or lose a sound.
    EXPECT_EQ(static_cast<int>(b().sounds.size()), Ball::SOUND_COUNT);
}

TEST_F(BallLevelTest, OnSevereOneHitKills) {
    OpenReady(OverMaster::DIF_SEVERE);
    // With a single heart, the one plain blow below is already fatal.
    EXPECT_EQ(b().health, 1);
    b().TakeDamage({1, 0, 0}, {}, Ball::DCODE_NORMAL);
    EXPECT_TRUE(b().Dead());
}

struct SwipeCase {
    const char* name;
    float stepX, stepY;  // script pixels per frame, y down
    int frames;
    bool launches;
};

// The slow drag covers 12 * 5 = 60 pixels, three times the threshold of 20, and still must not
// launch. The flicks cover only 25, but in a single frame. What counts is the movement per frame,
// not the whole distance.
TEST_F(BallLevelTest, APressStopsTheBallAndOnlyAQuickFlickLaunchesIt) {
    const std::vector<SwipeCase> cases = {
        {"a slow drag never launches", 5, 0, 12, false},
        {"a quick flick right", 25, 0, 1, true},
        {"a quick flick up", 0, -25, 1, true},
    };
    OpenReady();
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Park();
        // Fixed here so that the steps of 5 and 25 pixels fall on either side of it whatever
        // threshold the level has set.
        b().touchThreshold = 20;
        float x = 200, y = 100;
        Next("pointer down " + std::to_string(x) + " " + std::to_string(y));
        Step();
        EXPECT_TRUE(b().touched);
        EXPECT_EQ(b().vel, Vector3());
        for (int i = 0; i < c.frames; ++i) {
            x += c.stepX;
            y += c.stepY;
            Next("pointer move " + std::to_string(x) + " " + std::to_string(y));
            Step();
        }
        if (c.launches) {
            // Pointer y grows downwards and world y upwards, hence the sign change: a step of (0,
            // -25) becomes the direction (0, 1). The length of the step has no influence on the
            // launch speed.
            const Vector3 expected = Vector3(c.stepX, -c.stepY, 0).normalized() * Ball::DEFAULT_SPEED;
            EXPECT_NEAR((b().vel - expected).magnitude(), 0, 1e-3);
            EXPECT_EQ(b().initialVel, b().vel);
        } else {
            EXPECT_EQ(b().vel, Vector3());
        }
        // Released where the pointer already is, so that letting go adds no movement that could
        // pass for another flick.
        Next("pointer up " + std::to_string(x) + " " + std::to_string(y));
        Step();
        EXPECT_FALSE(b().touched);
    }
}

TEST_F(BallLevelTest, InAWebTheTwentyFifthFlickFreesTheBallAndLaunchesItInThatFrame) {
    OpenReady();
    Park();
    b().touchThreshold = 20;
    b().SetStatus(Ball::STATUS_WEB);
    ASSERT_EQ(b().status, Ball::STATUS_WEB);
    float x = 200;
    Next("pointer down 200 100");
    Step();
    for (int swipe = 1; swipe <= Ball::ESCAPE_WEB; ++swipe) {
        // Swinging between 200 and 230 makes each move 30 pixels, above the threshold, without the
        // pointer wandering off. Odd swipes go right, so the last of the 25 does too; with an even
        // ESCAPE_WEB the expected launch direction below would have to turn round.
        x += swipe % 2 ? 30 : -30;
        Next("pointer move " + std::to_string(x) + " 100");
        Step();
        // Checked on each swipe before the last, so being freed too early fails here with the
        // number of the swipe.
        if (swipe < Ball::ESCAPE_WEB) {
            ASSERT_EQ(b().status, Ball::STATUS_WEB) << swipe;
        }
    }
    EXPECT_EQ(b().status, Ball::STATUS_NORMAL);
    // The last flick went right.
    EXPECT_NEAR(b().vel.x, Ball::DEFAULT_SPEED, 1e-3);
}

TEST_F(BallLevelTest, AFullStickPushLaunchesTheBallTheStickWay) {
    OpenReady();
    Park();
    Next("pad add 0 xbox");
    Step();
    Next("pad axis 0 lefty 1");
    Step();
    Step();
    // The expected direction is taken from the stick as the game reads it, so the test does not
    // depend on which way a positive axis value points.
    const eng::Vector2 d = QInput::JoyDir();
    ASSERT_GT(d.magnitude(), Ball::LAUNCH_THRESHOLD);
    const Vector3 expected = Vector3(d.x, d.y, 0).normalized() * Ball::DEFAULT_SPEED;
    EXPECT_NEAR((b().vel - expected).magnitude(), 0, 1e-3);
}

TEST_F(BallLevelTest, DeathRestartsTheLevelTwoAndAHalfSecondsLater) {
    OpenReady();
    // Kept only to compare addresses; it must not be used once the level has restarted.
    eng::GameObject* first = eng::GameObject::Find("Ball");
    Park();
    b().DieInstant();
    ASSERT_TRUE(b().Dead());
    b().DieInstant();  // a second instant death must not start a second restart
    StepWhileStunned();
    // This is 132 frames, short of the 150 that make up 2.5 s, so the old ball must still be
    // there.
    Step(static_cast<int>(2.2f * 60));
    EXPECT_EQ(eng::GameObject::Find("Ball"), first);
    // Finding no ball at all during the change of scene also ends this wait, which is why the
    // scene is awaited before the new ball is read.
    EXPECT_GE(StepUntil([&] { return eng::GameObject::Find("Ball") != first; }, 600), 0);
    ASSERT_TRUE(ReachScene(LEVEL_SCENE));
    EXPECT_FALSE(b().Dead());
    EXPECT_EQ(b().health, 5);
}

TEST_F(BallLevelTest, OnSevereOneDeathCountsOnceEvenWhenKilledAgain) {
    OpenReady(OverMaster::DIF_SEVERE);
    // Compared with the count before, so the test does not rely on starting from zero.
    const int before = om().levelStates[0].deathCount;
    b().DieInstant();
    b().DieInstant();
    EXPECT_EQ(om().levelStates[0].deathCount, before + 1);
}

TEST_F(BallLevelTest, TheEighthDefeatAsksTheLevelForAFreeHeart) {
    OpenReady();
    // Counts just the hearts active in the scene. The level may hold some of its own, so the
    // checks compare with the number before the first defeat.
    auto activeHearts = [] {
        int n = 0;
        for (Heart* h : eng::GameObject::FindObjectsOfType<Heart>(false))
            if (h->gameObject()->activeInHierarchy()) ++n;
        return n;
    };
    const int before = activeHearts();
    for (int i = 0; i < Ball::KOS_TO_FREE_HEART - 1; ++i) b().AddKOCount();
    EXPECT_EQ(activeHearts(), before);
    b().AddKOCount();
    // No frame runs in between: the heart must already be active when the eighth call returns.
    EXPECT_EQ(activeHearts(), before + 1);
    EXPECT_EQ(b().KOCount, 0);
}

TEST_F(BallLevelTest, TheLevelMarkersReachTheBallAndItsWebByName) {
    OpenReady();
    // Opened before the markers are created, so that what they log while being set up is caught
    // and can be searched for "no " below.
    eng::LogCapture markerLog;
    eng::GameObject* sand = eng::GameObject::Create("SandMarker");
    // The name has to be in place before the Step() in which the marker does its work.
    sand->AddComponent<MapPropertiesSetterDifferentSand>()->abyssSand = "AbyssSand";
    eng::GameObject::Create("IceMarker")->AddComponent<MapPropertiesSetterIceEffect>();
    Step();
    EXPECT_EQ(b().sandColor, MapPropertiesSetterDifferentSand::SAND_COLOR);
    ASSERT_NE(b().effectWeb, nullptr);
    // At the start of a level this was "EffectWeb"; the ice marker makes the ball use another
    // effect object, and the two web sounds must change along with it.
    EXPECT_EQ(b().effectWeb->gameObject()->name, "EffectIce");
    EXPECT_EQ(b().sounds[Ball::SOUND_WEB]->clip(), b().effectWeb->iceSound);
    EXPECT_EQ(b().sounds[Ball::SOUND_WEBBREAK]->clip(), b().effectWeb->iceBreakSound);
    for (const std::string& line : markerLog.Lines()) EXPECT_EQ(line.find("no "), std::string::npos) << line;

    // The held look follows the new name.
    Park();
    b().SetStatus(Ball::STATUS_WEB);
    Step();
    EXPECT_EQ(b().effectWeb->transform()->parent(), b().transform());
}

}  // namespace
