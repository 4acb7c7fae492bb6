// The Craw in the fixture level with the real ball, at both steps: its snap at a ball that comes
// close, the catch (hurt once, held, spat up) and the miss (eye open, vulnerable from the sides
// and below, sinking back), a ball keeping it from luring, the hard-mode shots, letting a held
// ball go however it ends, and its timers landing on exactly 0.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "game/enemies/Craw.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/ProjectileHoriz.h"

namespace {
constexpr float CRAW_X = 190;
constexpr float CRAW_PLACED_Y = 23;  // 9 below the fixture floor's top
// Height the craw rests at while it lures. The tests compare its y with this both after placing
// and at the end of a cycle.
constexpr float HOME_Y = CRAW_PLACED_Y + Craw::CRAW_RAISE;
}  // namespace

// Each test runs once per step length listed in the suite's instantiation further down. Waits are
// written in seconds and turned into frames by Frames, so the same expectations hold at 1/60 and
// at 0.02. The usual path is Open, then BallOverLure to provoke a bite, then StepUntil or Cycle to
// follow the states.
class CrawLevelTest : public GroundEnemyLevelTest, public ::testing::WithParamInterface<float> {
protected:
    float dt() const { return GetParam(); }
    // Rounded rather than cut: a float quotient such as 0.3 / 0.02 can come out just below 15, and
    // truncation would then lose a frame.
    int Frames(float seconds) const { return static_cast<int>(std::lround(seconds / dt())); }

    // The level is opened once a test; each craw is placed on the difficulty of its case.
    Craw* Open(int difficulty = OverMaster::DIF_NORMAL) {
        if (!opened) {
            OpenLevel(dt());
            Play();
            opened = true;
        }
        // Set before the craw is placed, so that it is already in force when the craw sets itself
        // up.
        om().currentDifficulty = difficulty;
        // Parked 150 to the left, so a fresh craw has nothing in reach to bite until the test
        // brings the ball over.
        PutBall({40, 120, 0});
        // Cleared for each craw, so that PlayedClip counts only sounds from this point on.
        eng::AudioDevice::ClearHistory();
        return Place<Craw>("Craw", {CRAW_X, CRAW_PLACED_Y, 0});
    }
    bool opened = false;
    // Dereferences the lookup without a check, so Open must have run first.
    Ball& TheBall() { return *eng::GameObject::Find("Ball")->GetComponent<Ball>(); }
    // Seconds spent in each state, in the order entered, until the craw lures again or limit.
    struct Stay {
        int state;
        float seconds;
    };
    // Each frame's dt goes to the state the craw is in after the step, so the frame of a change
    // counts for the new state. The list starts with the present state at 0 seconds. If limit
    // passes before the craw lures again, the stays gathered so far come back, and a stuck craw
    // shows up as a list of the wrong length.
    std::vector<Stay> Cycle(Craw* c, float limit, const std::function<void()>& everyFrame = {}) {
        std::vector<Stay> stays{{c->state, 0}};
        for (int f = 0; f < Frames(limit); ++f) {
            Step();
            // Runs before the state is compared, so the callback also sees the frame on which the
            // cycle ends.
            if (everyFrame) everyFrame();
            if (c->state != stays.back().state) {
                // Reached only on a change of state, so a craw that starts out luring does not end
                // the cycle at once.
                if (c->state == Craw::ST_LURING) return stays;
                stays.push_back({c->state, 0});
            }
            stays.back().seconds += dt();
        }
        return stays;
    }
    // Rests the ball just over the lure, close enough for the bite.
    void BallOverLure() { PutBall({CRAW_X, HOME_Y + 14, 0}); }
    Craw* Caught(int difficulty = OverMaster::DIF_NORMAL) {
        Craw* c = Open(difficulty);
        BallOverLure();
        // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns void.
        // A craw that never bites is reported here, but the caller still gets the pointer.
        EXPECT_GE(StepUntil([&] { return c->holdingBall; }, Frames(1)), 0);
        return c;
    }
};

TEST_P(CrawLevelTest, CatchesABallThatComesCloseHurtsItOnceAndSpitsItUp) {
    Craw* c = Open();
    ASSERT_NE(c, nullptr);
    Ball& b = TheBall();
    // Order and health are noted before the bite, to show later that the first is restored and the
    // second fell by exactly one.
    const int order = b.rend->sortingOrder;
    const int health = b.health;
    EXPECT_FLOAT_EQ(c->transform()->position().y, HOME_Y);
    EXPECT_FALSE(c->coll->enabled()) << "nothing to touch while it lures";
    Step(Frames(0.5f));
    EXPECT_EQ(c->state, Craw::ST_LURING) << "the ball is far";
    BallOverLure();
    bool captured = false, inMouth = false;
    // Both flags latch once true, because the capture and the moment in the mouth are over by the
    // time Cycle returns. The six timed states add up to 1.34 s, well inside the limit of 3.
    const std::vector<Stay> stays = Cycle(c, 3, [&] {
        captured = captured || b.status == Ball::STATUS_CAPTURE;
        inMouth = inMouth || (c->holdingBall && b.rend->sortingOrder == Craw::CRAW_BALL_IN_MOUTH_ORDER &&
                              b.transform()->position() == c->upPos);
    });
    EXPECT_TRUE(captured);
    EXPECT_TRUE(inMouth);
    EXPECT_EQ(b.health, health - 1) << "hurt once, by the bite";
    EXPECT_EQ(b.status, Ball::STATUS_NORMAL);
    EXPECT_EQ(b.rend->sortingOrder, order);
    EXPECT_FALSE(c->holdingBall);
    EXPECT_EQ(eng::Time::timeScale, 1.0f) << "the bite cancels the hit-stun";
    struct Want {
        int state;
        float seconds;
    } want[] = {{Craw::ST_LURING, 0},        {Craw::ST_ABOUTTOATTACK, 0.1f},  {Craw::ST_HIDING, 0.1f},
                {Craw::ST_SNAPPING, 0.5f},   {Craw::ST_ABOUTTORETRACT, 0.1f}, {Craw::ST_RETRACTING, 0.24f},
                {Craw::ST_ABOUTTOLURE, 0.3f}};
    ASSERT_EQ(stays.size(), std::size(want));
    // Starts at 1: how long the craw lures before it notices the ball is not part of the timing,
    // so the 0 in the first row is never compared.
    for (size_t i = 1; i < stays.size(); ++i) {
        EXPECT_EQ(stays[i].state, want[i].state) << i;
        // Allows two and a half frames, which is 0.05 s at a step of 0.02 and about 0.04 s at
        // 1/60.
        EXPECT_NEAR(stays[i].seconds, want[i].seconds, 2.5f * dt()) << "state " << want[i].state;
    }
    EXPECT_FLOAT_EQ(c->transform()->position().y, HOME_Y);
    EXPECT_EQ(PlayedClip("SFX/CrawThud"), 1);
}

TEST_P(CrawLevelTest, TheSpatBallRisesAtFiftyWithItsNormalStatus) {
    Craw* c = Caught();
    Ball& b = TheBall();
    // StepUntil stops on the frame the hold ends, so the velocity below is the one the ball is
    // released with.
    ASSERT_GE(StepUntil([&] { return !c->holdingBall; }, Frames(1)), 0);
    EXPECT_EQ(b.status, Ball::STATUS_NORMAL);
    EXPECT_FLOAT_EQ(b.vel.x, 0);
    EXPECT_FLOAT_EQ(b.vel.y, Craw::CRAW_SPIT_SPEED);
}

TEST_P(CrawLevelTest, AfterAMissItCanOnlyBeHurtFromTheSidesAndBelow) {
    // Offsets point from the craw to the ball. The slanted case is atan(7 / 12), about 30 degrees
    // from upright, and still counts as above.
    struct Case {
        const char* from;
        float dx, dy;  // of the ball from the craw
        bool hurts;
    } cases[] = {
        {"above", 0, 14, false}, {"above, 30 off upright", 7, 12, false}, {"the side", 12, 0, true},
        {"below", 0, -12, true}, {"low on the side", 10, -6, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.from);
        Craw* c = Open();
        BallOverLure();
        // How these tests force a miss: the ball starts the attack, then is taken away as soon as
        // the wind-up begins, before the jaws close.
        ASSERT_GE(StepUntil([&] { return c->state == Craw::ST_ABOUTTOATTACK; }, Frames(0.5f)), 0);
        PutBall({40, 120, 0});  // it snaps at nothing
        ASSERT_GE(StepUntil([&] { return c->state == Craw::ST_ABOUTTORETRACT; }, Frames(1)), 0);
        EXPECT_TRUE(c->coll->enabled());
        const eng::Vector3 toBall{k.dx, k.dy, 0};
        PutBall(c->transform()->position() + toBall);
        // hitVector runs from the ball to the craw, the reverse of toBall. OnHit is called
        // directly, so the direction is exactly that of the case and does not depend on a physics
        // contact.
        c->hitVector = toBall * -1;
        const int health = TheBall().health;
        c->OnHit();
        EXPECT_EQ(c->health == 0, k.hurts);
        EXPECT_EQ(TheBall().health, health) << "a miss never hurts the ball";
        eng::GameObject::Destroy(c->gameObject());
        PutBall({40, 120, 0});
        // One frame between cases, after the destroy, before the next Open places another craw.
        Step();
    }
}

TEST_P(CrawLevelTest, ABallHoveringOverTheSunkenCrawKeepsItFromLuring) {
    Craw* c = Open();
    BallOverLure();
    ASSERT_GE(StepUntil([&] { return c->state == Craw::ST_ABOUTTOATTACK; }, Frames(0.5f)), 0);
    PutBall({40, 120, 0});
    ASSERT_GE(StepUntil([&] { return c->state == Craw::ST_ABOUTTOLURE; }, Frames(3)), 0);
    EXPECT_FALSE(c->coll->enabled());
    // Within reach of the sunken craw, 8 below its home.
    PutBall({CRAW_X + 10, HOME_Y - 8 + 20, 0});
    // Undisturbed, this state lasts about 0.3 s, as the table in the first test has it. Staying in
    // it for a whole second is therefore the ball's doing.
    Step(Frames(1));
    EXPECT_EQ(c->state, Craw::ST_ABOUTTOLURE);
    // Now 30 to the side and 28 above the sunken craw. Leaving its reach must let it rise within
    // 0.2 s.
    PutBall({CRAW_X + 30, HOME_Y + 20, 0});
    EXPECT_GE(StepUntil([&] { return c->state == Craw::ST_LURING; }, Frames(0.2f)), 0);
    EXPECT_FLOAT_EQ(c->transform()->position().y, HOME_Y);
}

TEST_P(CrawLevelTest, OnHardAMissSpitsOneShotToEachSide) {
    struct Case {
        int difficulty;
        int shots;
    } cases[] = {{OverMaster::DIF_NORMAL, 0}, {OverMaster::DIF_HARD, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.difficulty);
        Craw* c = Open(k.difficulty);
        BallOverLure();
        ASSERT_GE(StepUntil([&] { return c->state == Craw::ST_ABOUTTOATTACK; }, Frames(0.5f)), 0);
        PutBall({40, 140, 0});
        ASSERT_GE(StepUntil([&] { return c->state == Craw::ST_ABOUTTORETRACT; }, Frames(1)), 0);
        // Collected up front, because the shots are still switched off through these pointers
        // after the craw has been told to go.
        std::vector<ProjectileHoriz*> shots;
        for (auto& go : c->projectile) shots.push_back(go->GetComponent<ProjectileHoriz>());
        auto flying = [&] {
            int n = 0;
            for (auto* s : shots) n += s->gameObject()->activeSelf() ? 1 : 0;
            return n;
        };
        // Counted from the frame the craw starts waiting to retract, so the result can be compared
        // with the shot delay directly. On normal the wait has to run out, which gives -1.
        const int frames = StepUntil([&] { return flying() > 0; }, Frames(0.5f));
        if (k.shots == 0) {
            EXPECT_EQ(frames, -1);
        } else {
            EXPECT_NEAR(frames * dt(), Craw::CRAW_SHOT_DELAY, 1.5f * dt());
            ASSERT_EQ(flying(), k.shots);
            // Flat, one each way, each leaving from its own side.
            EXPECT_FLOAT_EQ(shots[0]->vel.y, 0);
            EXPECT_FLOAT_EQ(shots[0]->vel.x, -shots[1]->vel.x);
            for (auto* s : shots) {
                const float side = s->transform()->position().x - CRAW_X;
                // The product is positive when offset and velocity have the same sign: a shot left
                // of the craw that moves left gives negative times negative.
                EXPECT_GT(side * s->vel.x, 0) << "leaves on the side it flies to";
            }
        }
        eng::GameObject::Destroy(c->gameObject());
        for (auto* sh : shots) sh->gameObject()->SetActive(false);
        Step();
    }
}

TEST_P(CrawLevelTest, AHeldBallIsAlwaysLetGo) {
    struct Case {
        const char* how;
        // How the hold is cut short. Each of these skips the spit that would otherwise free the
        // ball.
        std::function<void(Craw*)> end;
    } cases[] = {
        {"killed", [](Craw* c) { c->Die(); }},
        {"switched off", [](Craw* c) { c->gameObject()->SetActive(false); }},
        {"removed with its level", [](Craw* c) { eng::GameObject::Destroy(c->gameObject()); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        Craw* c = Caught();
        Ball& b = TheBall();
        ASSERT_EQ(b.status, Ball::STATUS_CAPTURE);
        // One case destroys the craw, after which the raw pointer must not be used. The Ref tells
        // below whether there is still a craw to remove.
        const eng::Ref<Craw> craw(c);
        k.end(c);
        Step();
        EXPECT_EQ(b.status, Ball::STATUS_NORMAL);
        EXPECT_EQ(b.rend->sortingOrder, Craw::CRAW_BALL_ORDER);
        if (craw) eng::GameObject::Destroy(craw->gameObject());
        PutBall({40, 120, 0});
        // Ends any invincibility left from the bite, so the next case's catch begins like the
        // first.
        b.TurnOffInvincibility();
        Step();
    }
}

TEST_P(CrawLevelTest, TimersThatLandOnZeroEndTheirState) {
    // 0.1 s in steps of 0.02 lands exactly on 0 in float: the fifth step ends the state.
    Craw* c = Open();
    // Overrides the suite's step in both runs. From here dt() may no longer match the real step,
    // which is why the limits below are plain frame counts and not Frames.
    eng::Time::fixedStep = 0.02f;
    Step();
    // Forced after one step, so that the craw's own set-up cannot overwrite the state and timer.
    c->state = Craw::ST_ABOUTTOATTACK;
    c->stateTimer = 0.1f;
    EXPECT_EQ(StepUntil([&] { return c->state == Craw::ST_HIDING; }, 20), 5);
    // Hiding also lasts 0.1 s, a timer the craw set itself, so it must take five steps as well.
    EXPECT_EQ(StepUntil([&] { return c->state == Craw::ST_SNAPPING; }, 20), 5);
}

// The name is picked with 0.018, which lies between 1/60 (about 0.0167) and 0.02.
INSTANTIATE_TEST_SUITE_P(Steps, CrawLevelTest, ::testing::Values(1.0f / 60.0f, 0.02f),
                         [](const auto& info) { return info.param < 0.018f ? "At60" : "At50"; });

TEST(CrawData, AnimationDataHoldsTheStatesItsCodePlays) { ExpectAnimationData("Craw"); }
