// Pointer, touch, keys, focus and quit, delivered by script or by SDL events, read frame by frame.
#include <SDL2/SDL.h>

#include "InputTestSupport.h"
#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"

namespace {

using eng::Input;
using eng::TouchPhase;
using eng::Vector2;
using inputtest::InputTest;

using DevicesTest = InputTest;

// Script pixels count y downward from the top and the engine counts it upward, so a script y of
// 500 is expected as SCREEN_H - 500.
constexpr float SCREEN_H = eng::SYSTEM_HEADLESS_HEIGHT;

TEST_F(DevicesTest, UpwardDragInScriptPixelsReadsWithRisingY) {
    Play(
        "0 pointer down 100 500\n"
        "1 pointer move 100 400\n"
        "2 pointer up 100 400\n");
    // The fourth frame has no event, and the position stays where the last one left it.
    auto y = Frames(4, [] { return Input::mousePosition().y; });
    EXPECT_EQ(y, (std::vector<float>{SCREEN_H - 500, SCREEN_H - 400, SCREEN_H - 400, SCREEN_H - 400}));
    EXPECT_LT(y[0], y[1]);
}

TEST_F(DevicesTest, MouseMovementCountsForItsFrameOnly) {
    Play(
        "0 pointer move 100 500\n"
        "2 pointer move 130 400\n"
        "2 pointer move 140 450\n");
    // Frame 0 places the pointer and frame 1 moves nothing, so the delta read here has to be zero
    // again.
    Step(2);
    EXPECT_EQ(Input::mouseDelta(), Vector2(0, 0));
    Step();
    // From (100, 500) the frame ends at (140, 450): 40 across and, with y turned up, 500 - 450 =
    // 50. The stop at y 400 cancels out, since the delta is the sum of the frame's moves.
    EXPECT_EQ(Input::mouseDelta(), Vector2(40, 50));  // both moves of the frame, y up
    Step();
    EXPECT_EQ(Input::mouseDelta(), Vector2(0, 0));
}

TEST_F(DevicesTest, MouseButtonIsDownOneFrameHeldUntilUp) {
    Play(
        "1 pointer down 10 10\n"
        "3 pointer up 10 10\n");
    // Down and up each last one frame. Held starts together with down in frame 1 and has ended
    // when up shows in frame 3.
    auto seen = Frames(5, [] {
        return std::string{Input::GetMouseButtonDown(0) ? 'D' : '-', Input::GetMouseButton(0) ? 'H' : '-',
                           Input::GetMouseButtonUp(0) ? 'U' : '-'};
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"---", "DH-", "-H-", "--U", "---"}));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(7));  // out of range reads as released
}

TEST_F(DevicesTest, KeysAreDownAndUpForOneFrame) {
    Play(
        "1 key down Return\n"
        "3 key up Return\n");
    // The capitals are the Return key's down, held and up; the small letters are anyKeyDown and
    // anyKey. Frame 3 shows that a release sets neither of the small ones.
    auto seen = Frames(5, [] {
        return std::string{Input::GetKeyDown(SDLK_RETURN) ? 'D' : '-', Input::GetKey(SDLK_RETURN) ? 'H' : '-',
                           Input::GetKeyUp(SDLK_RETURN) ? 'U' : '-', Input::anyKeyDown() ? 'd' : '-',
                           Input::anyKey() ? 'h' : '-'};
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"-----", "DH-dh", "-H--h", "--U--", "-----"}));
}

TEST_F(DevicesTest, KeyPressedAndReleasedInOneFrameShowsBothEdges) {
    Play("0 key down Space\n0 key up Space\n");
    Step();
    // Both edges are kept apart from the held state. If they were worked out by comparing held
    // states at frame ends, a press and release in one frame would leave no trace.
    EXPECT_TRUE(Input::GetKeyDown(SDLK_SPACE));
    EXPECT_TRUE(Input::GetKeyUp(SDLK_SPACE));
    EXPECT_FALSE(Input::GetKey(SDLK_SPACE));
}

TEST_F(DevicesTest, TouchGoesThroughItsPhasesAndCountsAsMouseButtonZero) {
    Play(
        "0 touch down 3 200 500\n"
        "2 touch move 3 200 400\n"
        "3 touch up 3 200 400\n");
    struct Seen {
        int count;
        TouchPhase phase;
        float y, dy;
        bool down, held, up;
        bool operator==(const Seen&) const = default;
    };
    // With no touch, GetTouch is not called and a default Touch supplies the fields, which is
    // where Canceled and the zeros of the last frame come from.
    auto seen = Frames(5, [] {
        eng::Touch t = Input::touchCount() ? Input::GetTouch(0) : eng::Touch{};
        return Seen{Input::touchCount(),
                    t.phase,
                    t.position.y,
                    t.deltaPosition.y,
                    Input::GetMouseButtonDown(0),
                    Input::GetMouseButton(0),
                    Input::GetMouseButtonUp(0)};
    });
    const float y0 = SCREEN_H - 500, y1 = SCREEN_H - 400;
    // The finger rests in frame 1, rises 100 pixels in frame 2 and lifts in frame 3. The lifted
    // finger is still listed as Ended for that frame and is gone in frame 4, while button zero
    // follows the same course.
    EXPECT_EQ(seen[0], (Seen{1, TouchPhase::Began, y0, 0, true, true, false}));
    EXPECT_EQ(seen[1], (Seen{1, TouchPhase::Stationary, y0, 0, false, true, false}));
    EXPECT_EQ(seen[2], (Seen{1, TouchPhase::Moved, y1, 100, false, true, false}));
    EXPECT_EQ(seen[3], (Seen{1, TouchPhase::Ended, y1, 0, false, false, true}));
    EXPECT_EQ(seen[4], (Seen{0, TouchPhase::Canceled, 0, 0, false, false, false}));
    eng::LogCapture quiet;
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);           // out of range
    EXPECT_EQ(Input::mousePosition(), Vector2(200, y1));  // the finger moved the mouse
}

TEST_F(DevicesTest, TapWithinOneFrameIsSeenBeganThenEnded) {
    Play("0 touch down 0 10 10\n0 touch up 0 10 10\n");
    // Canceled marks a frame without touches here. Although both events arrive in frame 0, the end
    // is held back to frame 1, so code that looks once per frame sees the two phases.
    auto phases = Frames(3, [] { return Input::touchCount() ? Input::GetTouch(0).phase : TouchPhase::Canceled; });
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Canceled}));
}

TEST_F(DevicesTest, ButtonZeroStaysHeldWhileAnyFingerIsDown) {
    Play(
        "0 touch down 0 10 10\n"
        "0 touch down 1 50 50\n"
        "1 touch up 0 10 10\n"
        "3 touch up 1 50 50\n");
    // Finger 0 lifts in frame 1 but is still counted for that frame, hence two touches. The button
    // stays down because finger 1 is.
    Step(2);
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // GetTouch takes an index, not a finger id: once finger 0 has gone, index 0 holds finger 1.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(DevicesTest, FocusLossReleasesEverythingAndTellsListenersOfEachChange) {
    std::vector<bool> heard;
    // The listener writes to a local by reference, so it may run only while this test body does.
    eng::System::AddFocusListener([&](bool focused) { heard.push_back(focused); });
    Play(
        "0 key down Left\n"
        "0 touch down 0 10 10\n"
        "2 focus lost\n"
        "3 focus lost\n"
        "4 focus gained\n");
    // Frames 0 to 2 have run. The script holds neither a key up nor a touch up, so the releases
    // and the Canceled phase come from the focus loss.
    Step(3);
    EXPECT_TRUE(Input::GetKeyUp(SDLK_LEFT));
    EXPECT_FALSE(Input::anyKey());
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(eng::System::HasFocus());
    Step(2);
    // The second "focus lost" in frame 3 changes nothing and is not reported, leaving one loss and
    // one gain.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(eng::System::HasFocus());
}

TEST_F(DevicesTest, FocusListenerMayRemoveItselfWhileCalled) {
    int calls = 0, other = 0;
    int self = 0;
    // The handle is known only once AddFocusListener returns, so the lambda captures `self` by
    // reference and reads it when called.
    self = eng::System::AddFocusListener([&](bool) {
        ++calls;
        eng::System::RemoveFocusListener(self);
    });
    eng::System::AddFocusListener([&](bool) { ++other; });
    Play("0 focus lost\n1 focus gained\n");
    Step(2);
    EXPECT_EQ(calls, 1);
    // The second listener hears both changes. Removing the first one in the middle of the first
    // notification must not make the loop skip the one after it.
    EXPECT_EQ(other, 2);
}

TEST_F(DevicesTest, QuitEventRaisesTheFlagTheMainLoopReads) {
    Play("1 quit\n");
    // Frame 0 passes without a quit; the flag rises in frame 1, the frame the script names.
    Step();
    EXPECT_FALSE(eng::System::QuitRequested());
    Step();
    EXPECT_TRUE(eng::System::QuitRequested());
}

TEST_F(DevicesTest, PointerStateIsRecordedWithoutAWindow) {
    // No window is attached in this fixture, so the setters can only store the state for the
    // getters to return.
    EXPECT_TRUE(eng::Cursor::visible());
    eng::Cursor::SetVisible(false);
    eng::Cursor::SetConfined(true);
    EXPECT_FALSE(eng::Cursor::visible());
    EXPECT_TRUE(eng::Cursor::confined());
}

// A window on SDL's dummy driver: its events are polled at the start of the frame and take the
// script's path (flipped, scaled, mapped).
class WindowInputTest : public InputTest {
protected:
    // Creating a window queues events of its own. They are pumped and flushed before the window is
    // attached, or the first frame would take them for input and upset the tests that check
    // exactly which events arrived.
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        window = SDL_CreateWindow("input test", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
        if (!window) GTEST_SKIP() << SDL_GetError();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        eng::InputSystem::AttachWindow(window);
    }
    // Shutdown comes first so that the input system has finished with the window before it is
    // destroyed. The null check covers a skipped SetUp, after which gtest still calls TearDown.
    void TearDown() override {
        eng::InputSystem::Shutdown();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // SDL copies the event into its queue, so the local may go out of scope. SDL_PushEvent returns
    // 1 when queued, 0 when an event filter dropped it and a negative number on error.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    SDL_Window* window = nullptr;
};

TEST_F(WindowInputTest, SdlEventsArriveThroughTheSameDelivery) {
    Play("0 pad add 7 dualshock\n");
    Step();  // the pad exists before SDL speaks of it

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RETURN;
    Push(key);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 20;
    Push(motion);
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 7;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    axis.caxis.value = -32768;  // full up in SDL's y-down reading
    Push(axis);
    std::vector<Uint32> heard;
    // The listener is added after the pad's frame and before the one that polls the queue, so it
    // hears just the three pushed events, in the order they were pushed.
    eng::InputSystem::AddSdlEventListener([&](const SDL_Event& e) { heard.push_back(e.type); });
    Step();

    EXPECT_TRUE(Input::GetKeyDown(SDLK_RETURN));
    EXPECT_TRUE(eng::ActionMap::GetButtonDown("Submit"));
    // With a real window attached, y is flipped against that window's height of 360, so 20 from
    // the top reads as 340.
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 360 - 20));
    EXPECT_EQ(eng::Gamepad::Find(7)->GetAxis(SDL_CONTROLLER_AXIS_LEFTY), 1.0f);
    EXPECT_EQ(eng::ActionMap::GetAxis("Move Vertical"), 1.0f);
    EXPECT_EQ(heard, (std::vector<Uint32>{SDL_KEYDOWN, SDL_MOUSEMOTION, SDL_CONTROLLERAXISMOTION}));
}

TEST_F(WindowInputTest, WindowFocusAndQuitEvents) {
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // One frame takes both events from the queue, so losing focus does not keep the quit behind it
    // from being seen.
    Step();
    EXPECT_FALSE(eng::System::HasFocus());
    EXPECT_TRUE(eng::System::QuitRequested());
}

TEST_F(WindowInputTest, PointerStateReachesSdlWhenAWindowAttaches) {
    // SetUp has already attached the window, so it is detached first to get the headless state.
    // SDL_QUERY reads SDL's cursor state without changing it.
    eng::InputSystem::AttachWindow(nullptr);
    eng::Cursor::SetVisible(false);  // recorded while headless
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    eng::InputSystem::AttachWindow(window);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    // While a window is attached the setter reaches SDL at once. It also leaves the cursor shown
    // for later tests.
    eng::Cursor::SetVisible(true);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(WindowInputTest, WindowHandedToSystemIsAttachedByTheNextFrame) {
    eng::InputSystem::AttachWindow(nullptr);
    eng::Cursor::SetVisible(false);
    eng::System::SetWindow(window);
    // SetWindow alone changes nothing in SDL. The stored "hidden" state is applied when the next
    // frame attaches the window.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    Step();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    eng::Cursor::SetVisible(true);
}

}  // namespace
