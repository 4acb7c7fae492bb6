/*
 * Checks when coroutines owned by a behaviour resume, and what ends them. Runner's routines append
 * words to its own log, and its LateUpdate adds "late", so the log shows where in a frame a
 * routine ran. StartRoutine runs a routine up to its first wait, and each Step then resumes those
 * whose wait is over. Count() on the world's routine list shows that finished or stopped routines
 * are really released.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "support/WorldFixture.h"

using namespace eng;

namespace {
class Runner : public Behaviour {
public:
    std::vector<std::string> log;
    Routine Steps() {
        log.push_back("first");
        co_await WaitNextFrame{};
        log.push_back("second");
        co_await WaitNextFrame{};
        log.push_back("third");
    }
    Routine WaitScaled(float s) {
        co_await WaitSeconds{s};
        log.push_back("scaled");
    }
    Routine WaitReal(float s) {
        co_await WaitRealSeconds{s};
        log.push_back("real");
    }
    Routine Inner() {
        log.push_back("inner-start");
        co_await WaitNextFrame{};
        log.push_back("inner-end");
    }
    Routine Outer() {
        log.push_back("outer-start");
        co_await Inner();
        log.push_back("outer-end");
    }
    Routine EndOfFrame() {
        co_await WaitEndOfFrame{};
        log.push_back("eof:" + std::to_string(Time::frameCount));
    }
    Routine StopSelf() {
        log.push_back("before");
        StopAllRoutines();
        co_await WaitNextFrame{};
        log.push_back("never");
    }
    // Has no end of its own, so it stops just through StopRoutine or the loss of its owner.
    Routine Named() {
        for (;;) {
            log.push_back("tick");
            co_await WaitNextFrame{};
        }
    }
    void LateUpdate() override { log.push_back("late"); }
};
}  // namespace

// Registering the member under a string is what lets StartRoutine and StopRoutine take a name.
GLANCE_COMPONENT(Runner, Behaviour) { r.RoutineMethod("Named", &Runner::Named); }

class Routines : public WorldTest {
protected:
    // The base class is constructed before this initialiser runs, so the world exists when the
    // object is created.
    Runner* runner = GameObject::Create("R")->AddComponent<Runner>();
};

TEST_F(Routines, FirstStepRunsInsideStartCall) {
    runner->StartRoutine(runner->Steps());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"first"}));
    Step(1);
    // A next-frame wait resumes before LateUpdate of that frame, hence "second" ahead of "late".
    EXPECT_EQ(runner->log, (std::vector<std::string>{"first", "second", "late"}));
    Step(1);
    EXPECT_EQ(runner->log.back(), "late");
    // After two steps the log is first, second, late, third, late, which puts "third" at index 3.
    EXPECT_EQ(runner->log[3], "third");
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(Routines, ScaledWaitFreezesAtTimeScaleZeroWhileRealWaitRuns) {
    runner->StartRoutine(runner->WaitScaled(0.25f));
    runner->StartRoutine(runner->WaitReal(0.25f));
    Time::timeScale = 0;
    Step(30);
    // LateUpdate still runs at time scale 0, so 30 steps leave 30 entries and the real-time wait
    // adds one.
    EXPECT_EQ(runner->log.size(), 30u + 1u);  // 30 lates and "real"
    EXPECT_NE(std::find(runner->log.begin(), runner->log.end(), "real"), runner->log.end());
    EXPECT_EQ(std::find(runner->log.begin(), runner->log.end(), "scaled"), runner->log.end());
    Time::timeScale = 1;
    // Nothing had counted towards the scaled wait so far. At 1/60 s a step, 0.25 s takes 15 steps,
    // and 16 leave one to spare.
    Step(16);
    EXPECT_NE(std::find(runner->log.begin(), runner->log.end(), "scaled"), runner->log.end());
}

TEST_F(Routines, AwaitedRoutineRunsInPlace) {
    runner->StartRoutine(runner->Outer());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"outer-start", "inner-start"}));
    Step(1);
    // Awaiting a routine costs no extra frame: Inner starts within the same call, and Outer goes
    // on in the frame in which Inner ends.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end", "late"}));
}

TEST_F(Routines, EndOfFrameRunsAfterLateUpdateOfSameFrame) {
    Step(1);
    // Drops the "late" of frame 1, so the list compared below holds frame 2 alone.
    runner->log.clear();
    runner->StartRoutine(runner->EndOfFrame());
    Step(1);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"late", "eof:2"}));
}

TEST_F(Routines, DeactivatingOwnerEndsItsRoutines) {
    runner->StartRoutine(runner->Steps());
    runner->gameObject()->SetActive(false);
    Step(3);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"first"}));
    // Deactivation ends the routine instead of pausing it, and its entry is gone from the list.
    EXPECT_EQ(world.Routines().Count(), 0u);
    LogCapture log;
    EXPECT_FALSE(runner->StartRoutine(runner->Steps()));  // inactive owners cannot start one
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(Routines, StoppingItselfEndsAtTheNextWait) {
    // The call to stop comes from inside the running body, and a coroutine may not be destroyed
    // before it is suspended. It therefore runs on to its next co_await and is ended there.
    runner->StartRoutine(runner->StopSelf());
    Step(2);
    EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "never"), 0);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(Routines, StartAndStopByName) {
    runner->StartRoutine("Named");
    Step(2);
    runner->StopRoutine("Named");
    Step(3);
    // One tick comes from the start call and one from each of the two steps. The three steps after
    // the stop add none.
    EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "tick"), 3);
}

TEST_F(Routines, DestroyingOwnerEndsItsRoutines) {
    runner->StartRoutine(runner->Named());
    GameObject::Destroy(runner->gameObject());
    Step(2);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(Routines, ScaledWaitEndsOnTheFrameItsStepsAddUpTo) {
    // Five 0.02 s steps and six of 1/60 s fall a hair short of 0.1 in float.
    for (float step : {0.02f, 1.0f / 60.0f}) {
        SCOPED_TRACE(step);
        Time::fixedStep = step;
        // A "scaled" left from the first pass would end the search loop at once.
        runner->log.clear();
        runner->StartRoutine(runner->WaitScaled(0.1f));
        int frames = 0;
        // The bound of 20 frames turns a wait that does not end into a failed comparison instead
        // of a hang.
        while (std::find(runner->log.begin(), runner->log.end(), "scaled") == runner->log.end() && frames < 20) {
            Step(1);
            ++frames;
        }
        // The quotients round to 5 and 6 frames. A plain comparison of the summed time with 0.1
        // would wait one frame more.
        EXPECT_EQ(frames, static_cast<int>(std::lround(0.1f / step)));
    }
}
