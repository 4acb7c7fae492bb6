// The input layer frame by frame: logical input states, the stick snap, device kind and pad
// family, the pad wake-up and a pad pulled out while held.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "QInputFixture.h"
#include "engine/core/Log.h"
#include "engine/input/Gamepad.h"

namespace {

using Inputs = QInput::Inputs;
using InputType = QInput::InputType;
using GamepadType = QInput::GamepadType;
using eng::Vector2;

// The first letter is enough because None, Down, Held and Up all begin differently.
char Letter(QInput::InputState s) { return QInput::StateName(s)[0]; }

// Scripts are queued with Play, each Step delivers one frame's events, and the static QInput
// queries are read after it. A trace started on a fresh script therefore has frame n at index n.
class QInputFrames : public QInputTest {
protected:
    // Restart destroys this object too, so a test that calls it has to add a new one before it
    // steps.
    QInputFrames() { AddQInput(); }

    // One letter per frame, read after the frame: None, Down, Held, Up.
    std::string Trace(Inputs i, int frames) {
        std::string out;
        for (int n = 0; n < frames; ++n) {
            Step();
            out += Letter(QInput::GetInputState(i));
        }
        return out;
    }
    // 1 or 0 per frame.
    std::string TraceOf(const std::function<bool()>& read, int frames) {
        std::string out;
        for (int n = 0; n < frames; ++n) {
            Step();
            out += read() ? '1' : '0';
        }
        return out;
    }
};

// --- States ------------------------------------------------------------------------------------

struct StateCase {
    const char* what;
    // Each script line begins with the frame in which its event is delivered, counted from 0.
    const char* script;
    Inputs input;
    const char* trace;
};

// The state is settled once a frame, after that frame's events. Return pressed in frame 1 and
// released in frame 4 gives N, D, H, H, U and then N. A press and release inside one frame leave
// nothing to see, so that trace is all N. A release followed at once by a press goes from Up
// straight to Down.
TEST_F(QInputFrames, EveryPressShowsDownOnceAndEveryReleaseUpOnce) {
    const StateCase cases[] = {
        {"Return held three frames", "1 key down Return\n4 key up Return\n", Inputs::Confirm, "NDHHUNN"},
        {"Space confirms", "1 key down Space\n2 key up Space\n", Inputs::Confirm, "NDUNNNN"},
        {"pad a confirms", "0 pad add 0\n1 pad button down 0 a\n3 pad button up 0 a\n", Inputs::Confirm, "NDHUNNN"},
        {"press again right after release", "1 key down Return\n2 key up Return\n3 key down Return\n", Inputs::Confirm,
         "NDUDHHH"},
        {"pressed and released within one frame", "1 key down Return\n1 key up Return\n", Inputs::Confirm, "NNNNNNN"},
        {"cancel is the pad's b", "0 pad add 0\n2 pad button down 0 b\n3 pad button up 0 b\n", Inputs::Cancel,
         "NNDUNNN"},
        {"start", "0 pad add 0\n1 pad button down 0 start\n", Inputs::Start, "NDHHHHH"},
        {"up arrow", "2 key down Up\n5 key up Up\n", Inputs::Up, "NNDHHUN"},
        {"d-pad left", "0 pad add 0\n1 pad button down 0 dpleft\n2 pad button up 0 dpleft\n", Inputs::Left, "NDUNNNN"},
        {"right shoulder button", "0 pad add 0\n1 pad button down 0 rightshoulder\n", Inputs::ShoulderR, "NDHHHHH"},
        {"left trigger as a shoulder", "0 pad add 0\n1 pad axis 0 lefttrigger 1\n3 pad axis 0 lefttrigger 0\n",
         Inputs::ShoulderL, "NDHUNNN"},
        {"a light trigger touch presses nothing", "0 pad add 0\n1 pad axis 0 lefttrigger 0.4\n", Inputs::ShoulderL,
         "NNNNNNN"},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Also sets the frame count back to 0; without that, the next script's early events would
        // belong to frames already past.
        Restart();
        AddQInput();
        Play(c.script);
        EXPECT_EQ(Trace(c.input, 7), c.trace);
    }
}

// Held input includes the Down frame but not the Up frame: with a press in frame 1 and a release
// in frame 3, GetInput is true in frames 1 and 2 and GetInputUp in frame 3 alone.
TEST_F(QInputFrames, DownThisFrameIsSeenByTheQueries) {
    Play("1 key down Return\n3 key up Return\n");
    std::string down, held, up;
    for (int n = 0; n < 5; ++n) {
        Step();
        down += QInput::GetInputDown(Inputs::Confirm) ? '1' : '0';
        held += QInput::GetInput(Inputs::Confirm) ? '1' : '0';
        up += QInput::GetInputUp(Inputs::Confirm) ? '1' : '0';
    }
    EXPECT_EQ(down, "01000");
    EXPECT_EQ(held, "01100");
    EXPECT_EQ(up, "00010");
    // The int forms take the same numbers; anything outside them is idle.
    EXPECT_FALSE(QInput::GetInputDown(9));
    EXPECT_FALSE(QInput::GetInput(-1));
    EXPECT_FALSE(QInput::GetInputUp(100));
}

TEST_F(QInputFrames, AnyInputLastsThroughTheReleaseFrame) {
    Play("1 key down Return\n2 key up Return\n5 pointer down 10 10\n6 pointer up 10 10\n");
    // The key counts in frame 2, where it is released, but the pointer counts only in frame 5,
    // where it is pressed, and no longer in its release frame 6.
    EXPECT_EQ(TraceOf(QInput::AnyInput, 8), "01100100");
}

TEST_F(QInputFrames, PauseInputIsStartOrEscapeForOneFrame) {
    Play("0 pad add 0\n1 pad button down 0 start\n4 key down Escape\n");
    // Start is never released in the script, yet it reports only in frame 1, and holding it does
    // not hide the Escape press in frame 4.
    EXPECT_EQ(TraceOf(QInput::GetPauseInputDown, 7), "0100100");
}

// The three queries last for different times. AnyDPad is true only in the press frame although the
// button stays down, AnyMouseButton is true in frames 4 and 5 until the release, and MouseMoved
// ignores the press in frame 4 because the pointer has not moved since frame 3.
TEST_F(QInputFrames, DPadMouseButtonAndMouseMoveQueries) {
    Play(
        "0 pad add 0\n"
        "1 pad button down 0 dpdown\n"
        "3 pointer move 40 40\n"
        "4 pointer down 40 40\n"
        "6 pointer up 40 40\n");
    std::string dpad, button, moved;
    for (int n = 0; n < 7; ++n) {
        Step();
        dpad += QInput::AnyDPad() ? '1' : '0';
        button += QInput::AnyMouseButton() ? '1' : '0';
        moved += QInput::MouseMoved() ? '1' : '0';
    }
    EXPECT_EQ(dpad, "0100000");
    EXPECT_EQ(button, "0000110");
    EXPECT_EQ(moved, "0001000");
}

TEST_F(QInputFrames, DebugReadoutListsTheFirstEightInputs) {
    Play("1 key down Return\n");
    Step(2);
    EXPECT_EQ(QInput::DebugInputBuffer(),
              "Up: None Down: None Left: None Right: None Confirm: Down Cancel: None Start: None ShoulderL: None ");
}

// A second object in the scene must not step the buffer twice a frame.
TEST_F(QInputFrames, TwoObjectsStillShowDownForOneFrame) {
    // If each object advanced the states, the second one would turn Down into Held within the same
    // frame and the press would be missed.
    AddQInput("QInput (extra)");
    Play("1 key down Return\n3 key up Return\n");
    EXPECT_EQ(Trace(Inputs::Confirm, 5), "NDHUN");
}

TEST_F(QInputTest, TheRefreshingObjectIsMadeOnFirstUseWhenNoneExists) {
    // The first call creates the object and later calls must return the same one. That object then
    // has to do the per-frame work, which the Return press in frame 1 proves.
    QInput* made = QInput::current();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name, "QInput");
    EXPECT_EQ(QInput::current(), made);
    Play("1 key down Return\n");
    Step(2);
    EXPECT_TRUE(QInput::GetInputDown(Inputs::Confirm));
}

// --- Stick ---------------------------------------------------------------------------------------

struct SnapCase {
    Vector2 raw, snapped;
};

// An axis counts only at exactly 1 or -1, so 0.999 gives nothing and (1, 0.99) gives (1, 0). When
// both axes are full the vertical one wins, so the result never points two ways.
TEST(QInputSnap, OnlyAFullPushOfOneAxisIsADirection) {
    const SnapCase cases[] = {
        {{0, 0}, {0, 0}},      {{0.5f, 0}, {0, 0}}, {{0.999f, -0.999f}, {0, 0}}, {{1, 0}, {1, 0}},
        {{-1, 0}, {-1, 0}},    {{0, 1}, {0, 1}},    {{0, -1}, {0, -1}},          {{1, 0.99f}, {1, 0}},
        {{-0.99f, 1}, {0, 1}}, {{1, 1}, {0, 1}},  // a full diagonal is vertical
        {{-1, -1}, {0, -1}},   {{1, -1}, {0, -1}},
    };
    for (const SnapCase& c : cases) {
        Vector2 got = QInput::SnapStick(c.raw);
        EXPECT_EQ(got.x, c.snapped.x) << "raw (" << c.raw.x << ", " << c.raw.y << ")";
        EXPECT_EQ(got.y, c.snapped.y) << "raw (" << c.raw.x << ", " << c.raw.y << ")";
    }
}

// Right goes Down only when the axis reaches 1 in frame 3; the 0.5 from frame 1 leaves it at None.
// A lefty of -1 is the Down direction.
TEST_F(QInputFrames, AHalfPushPressesNothingAndAFullPushPressesTheDirection) {
    Play(
        "0 pad add 0\n"
        "1 pad axis 0 leftx 0.5\n"
        "3 pad axis 0 leftx 1\n"
        "5 pad axis 0 leftx 0\n"
        "6 pad axis 0 lefty -1\n");
    std::string right, down;
    for (int n = 0; n < 8; ++n) {
        Step();
        right += Letter(QInput::GetInputState(Inputs::Right));
        down += Letter(QInput::GetInputState(Inputs::Down));
    }
    EXPECT_EQ(right, "NNNDHUNN");
    EXPECT_EQ(down, "NNNNNNDH");
}

// Until the pad wakes, JoyDir stays at zero while JoyDirRaw already shows the resting 0.6. Any of
// the three events in frame 4 wakes it, and from that same frame JoyDir equals the raw value, even
// when the stick itself has not moved.
TEST_F(QInputTest, AStickRestingOffCentreSteersNothingUntilThePadShowsLife) {
    struct WakeCase {
        const char* what;
        const char* wake;  // frame 4's events
    };
    const WakeCase cases[] = {
        {"the stick moves", "4 pad axis 0 leftx 0.8\n"},
        {"submit is pressed", "4 pad button down 0 a\n"},
        {"a d-pad direction is held", "4 pad button down 0 dpup\n"},
    };
    for (const WakeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        AddQInput();
        // The stick already rests at 0.6 when the scene starts.
        Play(std::string("0 pad add 0\n0 pad axis 0 leftx 0.6\n") + c.wake);
        // Runs frames 0 to 3, everything before the waking event; the single Step below is frame
        // 4.
        Step(4);
        EXPECT_FALSE(QInput::joystickEnabled);
        EXPECT_EQ(QInput::JoyDir(), Vector2(0, 0));
        EXPECT_NE(QInput::JoyDirRaw(), Vector2(0, 0));
        Step();
        EXPECT_TRUE(QInput::joystickEnabled);
        EXPECT_EQ(QInput::JoyDir(), QInput::JoyDirRaw());
    }
}

TEST_F(QInputTest, APadThatWokeStaysAwakeForTheNextScenesObject) {
    QInput* first = AddQInput();
    Play("0 pad add 0\n1 pad axis 0 leftx 1\n");
    Step(2);
    ASSERT_TRUE(QInput::joystickEnabled);
    // The awake flag and the input states do not belong to the object, so they outlast it. The
    // stick is still fully right, so the new object finds Right as Held and not as a fresh press.
    eng::GameObject::Destroy(first->gameObject());
    AddQInput();
    Step(3);
    EXPECT_TRUE(QInput::joystickEnabled);
    EXPECT_EQ(QInput::JoyDir(), Vector2(1, 0));
    EXPECT_EQ(QInput::GetInputState(Inputs::Right), QInput::InputState::Held);
}

// --- Device kind and family ---------------------------------------------------------------------

TEST_F(QInputFrames, DeviceKindFollowsTheLastDeviceUsed) {
    Play(
        "1 key down Right\n"  // a key press counts as the pad
        "2 key up Right\n"
        "3 pointer move 100 100\n"
        "5 key down Return\n"
        "6 key up Return\n"
        "7 key down A\n"  // a key that drives nothing is the mouse player's
        "8 key up A\n"
        "9 key down Escape\n"
        "10 key up Escape\n"
        "10 pointer down 5 5\n");
    std::string kinds;
    for (int n = 0; n < 11; ++n) {
        Step();
        // Picks the letter by the enum's number, so reordering InputType would change the trace. T
        // is the value before any device is used, M the mouse and G the pad.
        kinds += "TMGN"[static_cast<int>(QInput::mostRecentInputType)];
    }
    EXPECT_EQ(kinds, "TGGMMGGMMMM");
}

// Confirm goes from Up in frame 2 straight to Down in frame 3, and such a press leaves the kind at
// Mouse. A press that starts from None does switch it, as frame 5 of the test above shows.
TEST_F(QInputFrames, APressRightAfterAReleaseKeepsTheDeviceKind) {
    Play("1 key down Return\n2 key up Return\n2 pointer move 9 9\n3 key down Return\n");
    Step(3);
    ASSERT_EQ(QInput::mostRecentInputType, InputType::Mouse);
    Step();
    EXPECT_TRUE(QInput::GetInputDown(Inputs::Confirm));
    EXPECT_EQ(QInput::mostRecentInputType, InputType::Mouse);
}

TEST_F(QInputFrames, AFullStickPushIsThePadEvenWithoutAPress) {
    // Past the length of a single axis: a diagonal.
    Play("0 pad add 0 dualshock\n1 pointer move 3 3\n2 pad axis 0 leftx 1\n2 pad axis 0 lefty 1\n");
    Step(2);
    ASSERT_EQ(QInput::mostRecentInputType, InputType::Mouse);
    // Both axes arrive in this frame, making the raw stick (1, 1) with a length of about 1.41. The
    // kind and the pad family change together.
    Step();
    EXPECT_EQ(QInput::mostRecentInputType, InputType::Gamepad);
    EXPECT_EQ(QInput::mostRecentGamepadType, GamepadType::DualShock);
}

TEST_F(QInputTest, PadFamilyIsThatOfTheLastActivePad) {
    struct FamilyCase {
        const char* family;
        GamepadType expected;
    };
    const FamilyCase cases[] = {
        {"xbox", GamepadType::XBox},
        {"dualshock", GamepadType::DualShock},
        {"generic", GamepadType::Generic},
    };
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(c.family);
        Restart();
        AddQInput();
        // Pad 0 is an xbox pad in each case and acts first, in frame 1. Pad 1 is connected from
        // the start but must not set the family until its own press in frame 4.
        Play(std::string("0 pad add 0 xbox\n0 pad add 1 ") + c.family +
             "\n1 pad button down 0 a\n2 pad button up 0 a\n4 pad button down 1 a\n");
        Step(2);
        EXPECT_EQ(QInput::mostRecentGamepadType, GamepadType::XBox);
        Step(3);
        EXPECT_EQ(QInput::mostRecentInputType, InputType::Gamepad);
        EXPECT_EQ(QInput::mostRecentGamepadType, c.expected);
    }
}

// Keys that drive an input count as Gamepad even with no pad connected, so a Gamepad kind does not
// promise a family: it can be None.
TEST_F(QInputFrames, AKeyPressWithNoPadGivesNoFamily) {
    Play("1 key down Return\n");
    Step(2);
    EXPECT_EQ(QInput::mostRecentInputType, InputType::Gamepad);
    EXPECT_EQ(QInput::mostRecentGamepadType, GamepadType::None);
}

// --- Disconnects ---------------------------------------------------------------------------------

TEST_F(QInputFrames, APadPulledOutWhileHeldReleasesItsInputsAndItsFamily) {
    Play(
        "0 pad add 0 xbox\n"
        "1 pad button down 0 a\n"
        "1 pad axis 0 leftx 1\n"
        "3 pad remove 0\n");
    Step(3);
    ASSERT_EQ(QInput::GetInputState(Inputs::Confirm), QInput::InputState::Held);
    ASSERT_EQ(QInput::mostRecentGamepadType, GamepadType::XBox);
    // This is frame 3, the removal. Button and stick inputs both pass through Up for one frame, as
    // with a normal release, so code waiting for a release still gets it. The frame after that is
    // idle.
    Step();
    EXPECT_EQ(QInput::GetInputState(Inputs::Confirm), QInput::InputState::Up);
    EXPECT_EQ(QInput::GetInputState(Inputs::Right), QInput::InputState::Up);
    EXPECT_EQ(QInput::JoyDir(), Vector2(0, 0));
    EXPECT_EQ(QInput::mostRecentGamepadType, GamepadType::None);
    Step();
    EXPECT_FALSE(QInput::AnyInput());
}

TEST_F(QInputTest, AnObjectGoneListensNoMore) {
    QInput* q = AddQInput();
    Play("0 pad add 0\n1 pad button down 0 a\n3 pad remove 0\n");
    Step(2);
    eng::GameObject::Destroy(q->gameObject());
    Step();
    // Set by hand as a marker. Removing the pad in frame 3 would reset it to None, as in the test
    // above, if the destroyed object were still listening.
    QInput::mostRecentGamepadType = GamepadType::XBox;
    Step();  // the removal reaches no listener of the destroyed object
    EXPECT_EQ(QInput::mostRecentGamepadType, GamepadType::XBox);
}

TEST_F(QInputFrames, ALogLineNamesAPadByNameIdAndFamily) {
    Play("0 pad add 3 dualshock\n");
    Step();
    // The pad is looked up by the id the script gave it, 3, although it is the only pad connected;
    // the same id appears between the name and the family.
    eng::Gamepad* pad = eng::Gamepad::Find(3);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(QInput::ControllerDescription(*pad), pad->Name() + " 3 DualShock");
}

}  // namespace
