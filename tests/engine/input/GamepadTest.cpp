// Gamepads: axis scaling, families, the last active pad, connection events and the motors.
#include <SDL2/SDL.h>

#include <cmath>
#include <limits>

#include "InputTestSupport.h"
#include "engine/core/Log.h"
#include "engine/input/Gamepad.h"

namespace {

using eng::Gamepad;
using eng::PadFamily;
using inputtest::InputTest;

using GamepadTest = InputTest;

// The expected value is compared with plain equality, so it must be the exact float the scaling
// yields, not one near it.
struct AxisCase {
    SDL_GameControllerAxis axis;
    int raw;
    float expected;
};

TEST(GamepadScaling, SdlReadingsReachExactlyOneAtFullDeflectionWithYUp) {
    // The two ends of a stick's range differ: 32767 gives 1 and -32768 gives -1 exactly, while
    // 16384 maps to 16384/32767. Dividing by 32767 alone would take -32768 slightly past -1. Stick
    // y changes sign because SDL counts it downward, and a trigger reading below zero becomes 0.
    const AxisCase cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, 0, 0.0f},
        {SDL_CONTROLLER_AXIS_RIGHTX, -32768, -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, 32767, -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, 1.0f},
        {SDL_CONTROLLER_AXIS_RIGHTY, -32768, 1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, 1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0, 0.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, -1, 0.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, 16384, 16384.0f / 32767.0f},
    };
    for (const AxisCase& c : cases)
        EXPECT_EQ(Gamepad::ScaleSdlAxis(c.axis, c.raw), c.expected) << "axis " << c.axis << " raw " << c.raw;
}

TEST(GamepadScaling, FamilyFollowsSdlControllerType) {
    // The Switch Pro type has no family of its own and shares Generic with the unknown type, so
    // both rows guard the fallback.
    const std::pair<SDL_GameControllerType, PadFamily> cases[] = {
        {SDL_CONTROLLER_TYPE_XBOX360, PadFamily::Xbox},
        {SDL_CONTROLLER_TYPE_XBOXONE, PadFamily::Xbox},
        {SDL_CONTROLLER_TYPE_PS3, PadFamily::DualShock},
        {SDL_CONTROLLER_TYPE_PS4, PadFamily::DualShock},
        {SDL_CONTROLLER_TYPE_PS5, PadFamily::DualShock},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, PadFamily::Generic},
        {SDL_CONTROLLER_TYPE_UNKNOWN, PadFamily::Generic},
    };
    for (auto [type, family] : cases) EXPECT_EQ(Gamepad::FamilyFromSdlType(type), family) << "type " << type;
}

TEST_F(GamepadTest, ScriptedAxisValuesAreClampedAndKeptYUp) {
    // Scripted axis values are already y up: lefty 1 reads back as 1, whereas a raw SDL reading of
    // 32767 on that axis would become -1.
    Play(
        "0 pad add 0\n"
        "1 pad axis 0 lefty 1\n"
        "2 pad axis 0 lefttrigger -0.5\n");
    // Two steps run frames 0 and 1, so the pad exists and lefty has arrived, but the trigger line
    // waits for the next step.
    Step(2);
    EXPECT_EQ(Gamepad::Find(0)->GetAxis(SDL_CONTROLLER_AXIS_LEFTY), 1.0f);
    Step();
    EXPECT_EQ(Gamepad::Find(0)->GetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0.0f);  // a trigger never goes below rest
}

TEST_F(GamepadTest, SdlAxisEventOnAScriptedPadIsScaledOnDelivery) {
    Play("0 pad add 4\n");
    Step();
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 4;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = -32768;
    // The event goes in between frames, and both the pad and the action map show it without
    // another step. Its `which` must equal the scripted pad id, here 4.
    eng::InputSystem::DeliverSdlEvent(e);
    EXPECT_EQ(Gamepad::Find(4)->GetAxis(SDL_CONTROLLER_AXIS_LEFTX), -1.0f);
    EXPECT_EQ(eng::ActionMap::GetAxis("Move Horizontal"), -1.0f);
}

TEST_F(GamepadTest, LastActivePadIsTheOneLastUsed) {
    // Pad 1 becomes active through a button in frame 1. In frame 2 pad 0 moves its stick by 0.1,
    // too little to take over; in frame 3 it moves by 0.9 and does.
    Play(
        "0 pad add 0 xbox\n"
        "0 pad add 1 dualshock\n"
        "1 pad button down 1 x\n"
        "2 pad axis 0 leftx 0.1\n"  // resting noise
        "3 pad axis 0 leftx -0.9\n"
        "4 pad remove 0\n");
    Step();
    EXPECT_EQ(Gamepad::LastActive(), nullptr);  // connected is not used
    Step();
    ASSERT_NE(Gamepad::LastActive(), nullptr);
    EXPECT_EQ(Gamepad::LastActive()->Id(), 1);
    EXPECT_EQ(Gamepad::LastActive()->Family(), PadFamily::DualShock);
    Step();
    EXPECT_EQ(Gamepad::LastActive()->Id(), 1);
    Step();
    EXPECT_EQ(Gamepad::LastActive()->Id(), 0);
    EXPECT_EQ(Gamepad::LastActive()->Family(), PadFamily::Xbox);
    // Frame 4 removes the active pad. The answer becomes null rather than going back to pad 1,
    // although pad 1 is still connected and was active earlier.
    Step();
    EXPECT_EQ(Gamepad::LastActive(), nullptr);
    ASSERT_EQ(Gamepad::All().size(), 1u);
    EXPECT_EQ(Gamepad::All()[0]->Id(), 1);
}

TEST_F(GamepadTest, ButtonIsDownOneFrameHeldUntilUp) {
    Play(
        "0 pad add 0\n"
        "1 pad button down 0 start\n"
        "3 pad button up 0 start\n");
    // Each string shows one frame as down, held and up. The press in frame 1 gives "DH-", and the
    // release in frame 3 gives "--U" with held already cleared.
    auto seen = Frames(5, [] {
        Gamepad* p = Gamepad::Find(0);
        int b = SDL_CONTROLLER_BUTTON_START;
        return std::string{p->GetButtonDown(b) ? 'D' : '-', p->GetButton(b) ? 'H' : '-', p->GetButtonUp(b) ? 'U' : '-'};
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"---", "DH-", "-H-", "--U", "---"}));
}

TEST_F(GamepadTest, ListenersHearConnectionsAndRemovedPadsStayReadableForTheFrame) {
    struct Heard {
        int id;
        PadFamily family;
        bool connected;
        bool findable;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    // The lambda keeps a reference to the local `heard`, so it must not be called after the test
    // body returns. Whether Find still knows the pad is sampled inside the call, because the
    // answer may differ later in the frame.
    int handle = Gamepad::AddConnectionListener([&](Gamepad& pad, bool connected) {
        heard.push_back({pad.Id(), pad.Family(), connected, Gamepad::Find(pad.Id()) != nullptr});
    });
    Play(
        "0 pad add 2 xbox\n"
        "1 pad button down 2 a\n"
        "1 pad remove 2\n"
        "3 pad add 3\n");
    // Frames 0 and 1 give one connection and one removal. At the removal the pad reference still
    // answers Id and Family, while Find already returns null.
    Step(2);
    EXPECT_EQ(heard, (std::vector<Heard>{{2, PadFamily::Xbox, true, true}, {2, PadFamily::Xbox, false, false}}));

    Gamepad::RemoveConnectionListener(handle);
    // Pad 3 connects in frame 3, after the listener has gone, so the count stays at 2.
    Step(2);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(GamepadTest, RemovalWhileHeldReleasesTheActionThatFrame) {
    Play(
        "0 pad add 0\n"
        "0 pad button down 0 b\n"
        "2 pad remove 0\n");
    // Button b is pressed in frame 0 and still held in frame 1. The script has no button up, so
    // the release seen in frame 2 can come only from the pad's removal.
    Step(2);
    EXPECT_TRUE(eng::ActionMap::GetButton("Cancel"));
    Step();
    EXPECT_TRUE(eng::ActionMap::GetButtonUp("Cancel"));
    EXPECT_FALSE(eng::ActionMap::GetButton("Cancel"));
}

TEST_F(GamepadTest, MotorCommandsAreRecordedAndClamped) {
    Play("0 pad add 0\n");
    Step();
    Gamepad* pad = Gamepad::Find(0);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->MotorCount(), 2);
    pad->SetMotors(0.5f, 0.25f, 0.05f);
    EXPECT_EQ(pad->LastMotors().low, 0.5f);
    EXPECT_EQ(pad->LastMotors().high, 0.25f);
    EXPECT_EQ(pad->LastMotors().seconds, 0.05f);
    // Three kinds of bad input in one call: 1.5 is cut to 1, NaN becomes 0, and 99 seconds is cut
    // to the longest run allowed. NaN needs its own care because ordered comparisons with it are
    // false.
    pad->SetMotors(1.5f, std::numeric_limits<float>::quiet_NaN(), 99);
    EXPECT_EQ(pad->LastMotors().low, 1.0f);
    EXPECT_EQ(pad->LastMotors().high, 0.0f);
    EXPECT_EQ(pad->LastMotors().seconds, eng::PAD_MOTOR_MAX_SECONDS);
    EXPECT_EQ(pad->LastMotors().commands, 2);
}

TEST_F(GamepadTest, RemovingAPadStopsItsMotors) {
    Play("0 pad add 0\n1 pad remove 0\n");
    Step();
    Gamepad* pad = Gamepad::Find(0);
    // The pointer taken in frame 0 is used again in frame 1, when the pad is removed, and must
    // still be valid there. Nothing here calls SetMotors with 0, so the zeros below come from the
    // removal.
    pad->SetMotors(1, 1, 1);
    Step();  // still readable in the frame it was removed
    EXPECT_FALSE(pad->Connected());
    EXPECT_EQ(pad->LastMotors().low, 0.0f);
    EXPECT_EQ(pad->LastMotors().high, 0.0f);
    pad->SetMotors(1, 1, 1);  // a removed pad takes no more commands
    EXPECT_EQ(pad->LastMotors().low, 0.0f);
}

TEST_F(GamepadTest, EventsForPadsNotConnectedAreReportedAndIgnored) {
    // The capture has to exist before the frames run, or their messages would be missed.
    eng::LogCapture log;
    Play(
        "0 pad button down 31 a\n"
        "1 pad axis 31 leftx 1\n"
        "2 pad add 30\n"
        "2 pad add 30\n");
    Step(3);
    // Pad 31 sends events in frames 0 and 1 but is reported once. The second add of pad 30 is
    // reported too and leaves a single pad in the list.
    EXPECT_EQ(log.Count("input: pad 31 is not connected; its events are ignored"), 1);
    EXPECT_EQ(log.Count("input: pad 30 is already connected"), 1);
    EXPECT_FALSE(eng::ActionMap::GetButton("Submit"));
    EXPECT_EQ(Gamepad::All().size(), 1u);
}

}  // namespace
