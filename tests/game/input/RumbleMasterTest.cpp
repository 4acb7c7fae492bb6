// Rumble: the envelopes step by step in real time, the option, one vibration at a time, and the
// motors each kind of pad gets.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "game/level/RumbleMaster.h"
#include "game/state/GameStateFixture.h"

namespace {

using Pattern = RumbleMaster::RumblePattern;
using eng::Time;

// At 1/60 s a 0.05 s envelope step takes three whole frames; at 0.02 s it takes two and a half, so
// its marks fall between frames and the overshoot matters.
constexpr float STEPS[] = {1.0f / 60.0f, 0.02f};

class RumbleTest : public GameStateTest {
protected:
    // The input system is static state, so it is reset before and after each test; a pad left
    // plugged in would otherwise reach the next one.
    RumbleTest() { eng::InputSystem::Reset(); }
    ~RumbleTest() override {
        eng::InputSystem::Reset();
        Time::timeScale = 1;
    }

    // The first scene with the option on and one pad plugged in.
    void SetUpRumble() {
        BootAndSetUp();
        om().rumbleOn = true;
        rm = om().rm;
        ASSERT_NE(rm, nullptr);
        eng::InputEvent add;
        add.kind = eng::InputEventKind::PadAdd;
        add.padId = 0;
        eng::InputSystem::Deliver(add);
        // The pad can be looked up straight after Deliver, with no frame run in between.
        pad = eng::Gamepad::Find(0);
        ASSERT_NE(pad, nullptr);
    }

    struct Command {
        float low, high, seconds;
        double at;  // real seconds after the request
    };

    // Makes the request, then runs frames until the vibration is over (at most limit), noting
    // every motor command with the real time it was sent.
    std::vector<Command> Run(float intensity, float duration, Pattern pattern, int limit = 400) {
        std::vector<Command> seen;
        double start = Time::unscaledTime;
        // The command counter runs for as long as the pad lives, so a test may call Run repeatedly
        // on one pad and only commands above this baseline count as new.
        long count = pad->LastMotors().commands;
        // Only the latest command can be read back from the pad. Two in one frame would hide the
        // first, hence the check that the counter rose by at most one.
        auto note = [&] {
            const eng::Gamepad::Motors& m = pad->LastMotors();
            EXPECT_LE(m.commands - count, 1) << "several commands in one frame";
            if (m.commands != count) seen.push_back({m.low, m.high, m.seconds, Time::unscaledTime - start});
            count = m.commands;
        };
        // The first command goes out inside Rumble itself, so it is noted before any frame runs
        // and gets time 0.
        rm->Rumble(intensity, duration, pattern);
        note();
        // The longest vibration here, 3.5 s, needs 210 frames at 1/60 s, well below the default
        // limit. A vibration that never ended would stop at the limit with rumbling still set.
        for (int i = 0; i < limit && rm->rumbling; ++i) {
            Step();
            note();
        }
        // Taken before the extra frame below, which would otherwise be counted into the length.
        ended = Time::unscaledTime - start;
        Step();  // the routine's last frame
        return seen;
    }

    RumbleMaster* rm = nullptr;
    eng::Gamepad* pad = nullptr;
    double ended = 0;  // real seconds from the request until rumbling cleared
};

TEST_F(RumbleTest, SitsBesideTheGameStateOnThePersistentObject) {
    Boot();
    ASSERT_TRUE(om().rm);
    EXPECT_EQ(om().rm->gameObject()->name, "OverMaster");
    EXPECT_EQ(om().rm->om.Get(), &om());
}

TEST_F(RumbleTest, NothingVibratesWhileTheOptionIsOff) {
    SetUpRumble();
    om().rumbleOn = false;
    // Both forms of the request are tried, with a pattern and without; neither may start the
    // routine or reach the motors.
    rm->Rumble(1, 0.5f, Pattern::InOut);
    rm->Rumble(1, 0.5f);
    EXPECT_FALSE(rm->rumbling);
    Step(40);
    EXPECT_EQ(pad->LastMotors().commands, 0);
}

// Works out the expected strength separately from RumbleMaster::GetVal, for a position f that runs
// from 0 towards 1. In the tests below the last of ten steps is at 0.9, so In never reaches full
// strength and Out never reaches 0.
float Factor(Pattern p, float f) {
    switch (p) {
        case Pattern::Flat:
            return 1;
        case Pattern::In:
            return f;
        case Pattern::Out:
            return 1 - f;
        case Pattern::InOut:
            return std::sin(std::numbers::pi_v<float> * f);
    }
    return 0;
}

// Time scale 0 freezes game time entirely: only a real-time envelope runs.
TEST_F(RumbleTest, EnvelopesStepEveryTwentiethOfARealSecondWithGameTimeStopped) {
    SetUpRumble();
    Time::timeScale = 0;
    const float intensity = 0.8f;
    for (float step : STEPS) {
        Time::fixedStep = step;
        for (Pattern p : {Pattern::Flat, Pattern::In, Pattern::Out, Pattern::InOut}) {
            SCOPED_TRACE(testing::Message() << "step " << step << " pattern " << static_cast<int>(p));
            std::vector<Command> seen = Run(intensity, 0.5f, p);
            // 0.5 s in steps of 0.05 s makes ten commands. Step k is judged at position k/10, the
            // start of its slice: with In, step 3 gives 0.8 * 0.3 = 0.24.
            ASSERT_EQ(seen.size(), 10u);
            for (size_t k = 0; k < seen.size(); ++k) {
                float expected = intensity * Factor(p, static_cast<float>(k) / 10);
                EXPECT_NEAR(seen[k].low, expected, 1e-5) << "step " << k;
                EXPECT_NEAR(seen[k].high, expected, 1e-5) << "step " << k;
                EXPECT_FLOAT_EQ(seen[k].seconds, RumbleMaster::SAMPLE_TIME);
                // Each step starts within one frame of its 0.05 s mark; the overshoot is carried.
                EXPECT_GE(seen[k].at, 0.05 * static_cast<double>(k) - 1e-6) << "step " << k;
                // With 0.02 s frames step 1 comes at 0.06 and step 2 at 0.10. Without the carried
                // overshoot step 2 would come at 0.12, which the strict upper limit refuses.
                EXPECT_LT(seen[k].at, 0.05 * static_cast<double>(k) + step - 1e-6) << "step " << k;
            }
            EXPECT_GE(ended, 0.5 - 1e-6);
            EXPECT_LT(ended, 0.5 + step + 1e-6);
        }
    }
    // Confirms that game time really stood still, so the steps above can only have been timed by
    // real seconds.
    EXPECT_EQ(Time::deltaTime, 0.0f);
}

TEST_F(RumbleTest, AVibrationTakesOneStepPerTwentiethOfItsLength) {
    SetUpRumble();
    struct LengthCase {
        float seconds;
        size_t steps;
    };
    // 0.1 - 0.05 - 0.05 lands on exactly 0 and ends there; 0.25 ends a hair above 0.
    const LengthCase cases[] = {{0.1f, 2}, {0.25f, 5}, {0.5f, 10}, {0.6f, 12}, {3.5f, 70}, {0.01f, 1}, {0, 0}};
    for (float step : STEPS) {
        Time::fixedStep = step;
        // A length below one step still plays one step, while a length of 0 sends nothing at all.
        // Each case needs rumbling to be clear again, or the next request would be dropped.
        for (const LengthCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "step " << step << ", " << c.seconds << " s");
            EXPECT_EQ(Run(1, c.seconds, Pattern::Flat).size(), c.steps);
            EXPECT_FALSE(rm->rumbling);
        }
    }
}

TEST_F(RumbleTest, ARequestDuringAVibrationIsDropped) {
    SetUpRumble();
    std::vector<Command> seen;
    long count = 0;
    rm->Rumble(0.5f, 1.0f);
    for (int frame = 1; rm->rumbling && frame < 200; ++frame) {
        Step();
        // The second request differs in strength and length. Had it been taken, a command of
        // strength 1 would show in the list, or the total would miss the 20 steps that 1.0 s
        // makes.
        if (frame == 12) rm->Rumble(1, 0.1f);  // 0.2 s in
        if (pad->LastMotors().commands != count) seen.push_back({pad->LastMotors().low, 0, 0, 0});
        count = pad->LastMotors().commands;
    }
    EXPECT_EQ(count, 20);
    for (const Command& c : seen) EXPECT_FLOAT_EQ(c.low, 0.5f);
    // Once it is over the next request plays.
    Step();
    rm->Rumble(1, 0.1f);
    EXPECT_FLOAT_EQ(pad->LastMotors().low, 1.0f);
}

TEST_F(RumbleTest, SwitchedOffMidwayItTakesTheNextRequestAndNothingOfTheOldOne) {
    SetUpRumble();
    rm->Rumble(0.5f, 1.0f);
    Step(5);
    // Commands went out at 0 and 0.05 s; five frames do not reach the third mark at 0.10 s.
    ASSERT_EQ(pad->LastMotors().commands, 2);
    // Disabling the component clears rumbling at once, with no frame needed. The routine must end
    // with it: in the 30 frames below a surviving one would add commands to the count of 4.
    rm->SetEnabled(false);
    EXPECT_FALSE(rm->rumbling);
    rm->SetEnabled(true);
    rm->Rumble(1, 0.1f);
    EXPECT_TRUE(rm->rumbling);
    Step(30);
    // Two steps of the new one; the old one sent nothing more.
    EXPECT_EQ(pad->LastMotors().commands, 4);
    EXPECT_FLOAT_EQ(pad->LastMotors().low, 1.0f);
    EXPECT_FALSE(rm->rumbling);
}

TEST(RumbleMotors, OneMotorGetsTheStrengthAloneAndNoMotorGetsNothing) {
    struct MotorCase {
        int motors;
        bool send;
        float low, high;
    };
    const MotorCase cases[] = {{0, false, 0, 0}, {1, true, 0.5f, 0}, {2, true, 0.5f, 0.5f}, {4, true, 0.5f, 0.5f}};
    for (const MotorCase& c : cases) {
        // A single motor is driven through low and high stays 0; from two motors up both get the
        // same strength. With no motor, send is false and nothing should go to the pad.
        RumbleMaster::MotorCommand got = RumbleMaster::MotorsFor(c.motors, 0.5f);
        EXPECT_EQ(got.send, c.send) << c.motors << " motors";
        EXPECT_EQ(got.low, c.low) << c.motors << " motors";
        EXPECT_EQ(got.high, c.high) << c.motors << " motors";
    }
}

TEST(RumbleEnvelope, FactorsAtTheEndsAndOutsideThePatterns) {
    struct ValCase {
        float pos;
        Pattern pattern;
        float expected;
    };
    // The InOut rows follow half a sine wave: sin(pi / 6) is 0.5 and the peak of 1 is at 0.5.
    // Values outside the enum give 0, which means no vibration. The tolerance covers float
    // rounding such as 1 - 0.9.
    const ValCase cases[] = {
        {0, Pattern::Flat, 1},
        {0.7f, Pattern::Flat, 1},
        {0, Pattern::In, 0},
        {0.9f, Pattern::In, 0.9f},
        {0, Pattern::Out, 1},
        {0.9f, Pattern::Out, 0.1f},
        {0, Pattern::InOut, 0},
        {0.5f, Pattern::InOut, 1},
        {static_cast<float>(1.0 / 6), Pattern::InOut, 0.5f},
        {0.5f, static_cast<Pattern>(4), 0},
        {0.5f, static_cast<Pattern>(-1), 0},
    };
    for (const ValCase& c : cases)
        EXPECT_NEAR(RumbleMaster::GetVal(c.pos, c.pattern), c.expected, 1e-6)
            << "pattern " << static_cast<int>(c.pattern) << " at " << c.pos;
}

}  // namespace
