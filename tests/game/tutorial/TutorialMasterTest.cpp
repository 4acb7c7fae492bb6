// The movement tutorial: what counts as a success in each room, the order of the rooms and what
// moves it on, the board, the prompts per device, and the quit box.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TutorialFixture.h"
#include "game/state/LocalizationMaster.h"
#include "game/ui/FontReplacer.h"

namespace {

using eng::Vector3;

// The frame lengths the parameterised lessons run at. Timers and counts must come out the same at
// both.
constexpr float STEPS[] = {PickupTest::STEP_60, PickupTest::STEP_50};

class TutorialStepTest : public TutorialTest, public ::testing::WithParamInterface<float> {};

// A unit direction, anticlockwise from the right: 0 points right, 90 up. Its length doesn't matter
// to Launch, which sets the speed itself.
Vector3 Dir(float degrees) {
    const float r = degrees * 3.14159265f / 180;
    return {std::cos(r), std::sin(r), 0};
}

// ------------------------------------------------------------------ room 0

TEST_P(TutorialStepTest, ThreeNewLaunchesLightTheCrystalsAndOpenTheDoor) {
    OpenTutorial(GetParam(), {200});
    ASSERT_EQ(tm->state, TutorialMaster::ST_SWIPETOMOVE);
    EXPECT_EQ(Shown(), Instruction(0));
    // Launch only writes the ball's velocities. The tutorial notices at the next step, so each
    // count is read after one.
    Launch(Dir(0));
    Step();
    EXPECT_EQ(tm->counter, 1);
    EXPECT_TRUE(CrystalIs(0, "TutorialCrystal_Ignite"));
    EXPECT_TRUE(CrystalIs(1, "TutorialCrystal_Dark"));
    Step();
    EXPECT_EQ(tm->counter, 1) << "the same launch counts once";
    Launch(Dir(10));  // any new launch counts in this room
    Step();
    EXPECT_EQ(tm->counter, 2);
    EXPECT_EQ(Played("SFX/TutorialChime"), 2);
    // The third success completes the lesson: the room is no longer active and the board changes
    // to the approval text.
    Launch(Dir(90));
    Step();
    EXPECT_EQ(tm->counter, 3);
    EXPECT_FALSE(tm->roomActivated);
    EXPECT_EQ(Shown(), Instruction(TutorialMaster::INST_OK));
    // The door opens a moment after the lesson.
    EXPECT_GE(StepUntil([&] { return locks[0]->broken; }, 200), 0);
    Launch(Dir(180));
    Step();
    EXPECT_EQ(tm->counter, 3) << "a finished room counts nothing more";
}

TEST_P(TutorialStepTest, FingerKeptDownAfterALaunchAsksToLetGo) {
    OpenTutorial(GetParam());
    PointerDown({60, 100, 0});
    Step();
    // Only the current velocity is written and initialVel is left alone, so the ball flies under a
    // held finger without the launch that the room counts.
    theBall->vel = {96, 0, 0};
    Run(0.4f);
    EXPECT_EQ(Shown(), Instruction(0)) << "not yet: the finger may still be finishing its swipe";
    // Together with the 0.4 before, this brings the hold to 0.6 seconds, so the prompt's delay
    // must lie between the two.
    Run(0.2f);
    EXPECT_EQ(Shown(), Instruction(TutorialMaster::INST_LETGO));
    PointerUp({60, 100, 0});
    // The lift is delivered at the start of this step; the second one leaves the tutorial a frame
    // to answer it.
    Step();
    Step();
    EXPECT_EQ(Shown(), Instruction(0));
    // A timer left running would make the next hold ask for the finger too early.
    EXPECT_FLOAT_EQ(tm->holdTimer, 0);
}

// ------------------------------------------------------------------ room 1

struct TurnCase {
    // Becomes the end of the test's name, where only letters, digits and underscores are allowed,
    // hence TurnMinus45.
    const char* name;
    float degrees;
    bool counts;
};

class TutorialTurnTest : public TutorialTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TutorialTurnTest, OnlyATurnOfMoreThanSixtyDegreesFromTheLastCountedLaunchCounts) {
    OpenTutorial(PickupTest::STEP_60);
    // The order matters: the room is chosen and the ball sent off before GoToState, which takes
    // the flight it finds as the direction to measure from.
    tm->state = TutorialMaster::ST_MOVEANYDIRECTION;
    Launch(Dir(0));
    tm->GoToState();
    Step();
    ASSERT_EQ(tm->counter, 0) << "the flight the room starts with is no success";
    // Measured against the launch at 0 degrees, so the parameter is itself the turn. 61 just
    // passes, while 45 fails to either side.
    Launch(Dir(GetParam().degrees));
    Step();
    EXPECT_EQ(tm->counter, GetParam().counts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Turns, TutorialTurnTest,
                         ::testing::Values(TurnCase{"Left", 180, true}, TurnCase{"Up", 90, true},
                                           TurnCase{"Turn61", 61, true}, TurnCase{"Turn45", 45, false},
                                           TurnCase{"TurnMinus45", -45, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// If a launch that was turned down became the new reference, a player turning in steps of 45
// degrees would never succeed.
TEST_F(TutorialTest, RoomOneMeasuresFromTheLastCountedLaunchNotTheLastLaunch) {
    OpenTutorial(STEP_60);
    tm->state = TutorialMaster::ST_MOVEANYDIRECTION;
    Launch(Dir(0));
    tm->GoToState();
    Launch(Dir(45));  // not counted
    Step();
    Launch(Dir(90));  // 45 from the last launch, 90 from the last counted one
    Step();
    EXPECT_EQ(tm->counter, 1);
}

// ------------------------------------------------------------------ room 2

TEST_F(TutorialTest, ASwipeThatBeginsOnTheEyeDoesNotCount) {
    OpenTutorial(STEP_60);
    tm->state = TutorialMaster::ST_DONTTOUCHEYE;
    tm->GoToState();
    const Vector3 ball = theBall->transform()->position();
    // 10 units from the ball's centre is still on the eye; the 40 used further down is clear of
    // it.
    PointerDown(ball + Vector3{10, 0, 0});
    // The press gets a frame of its own, so the place where the swipe began is known before the
    // launch comes.
    Step();
    Launch(Dir(0));
    PointerUp(ball + Vector3{10, 0, 0});
    Step();
    EXPECT_EQ(tm->counter, 0);
    PointerDown(ball + Vector3{40, 0, 0});
    Step();
    // Again a new launch, like the first. What makes this one count is where the finger went down.
    Launch(Dir(180));
    PointerUp(ball + Vector3{40, 0, 0});
    Step();
    EXPECT_EQ(tm->counter, 1);
}

// ------------------------------------------------------------------ room 3

class TutorialStopTest : public TutorialTest {
protected:
    // The ball is set flying and given a frame after the room begins, so that a later stop is a
    // change from moving to resting.
    void OpenRoom3(float dt) {
        OpenTutorial(dt);
        tm->state = TutorialMaster::ST_HOLDTOSTOP;
        tm->GoToState();
        theBall->vel = {96, 0, 0};
        Step();
    }
    // Each stop is given its own place, because a ball resting where it last stopped is asked to
    // move again.
    void StopAt(float x) {
        PlaceBall({x, 100, 0});
        Stop();
    }
};

TEST_F(TutorialStopTest, AStopCountsOnlyOnceTheFingerIsLifted) {
    OpenRoom3(STEP_60);
    PointerDown({60, 100, 0});
    Step();
    StopAt(80);
    // Three times the tenth of a second a stop needs, so the finger alone can be holding the count
    // back. The teasing crystal shows that the stop has been noticed.
    Run(0.3f);
    EXPECT_EQ(tm->counter, 0) << "the finger is still down";
    EXPECT_TRUE(CrystalIs(0, "TutorialCrystal_Tease"));
    PointerUp({60, 100, 0});
    Step();
    Step();
    EXPECT_EQ(tm->counter, 1);
    EXPECT_EQ(Shown(), Instruction(TutorialMaster::INST_MOVEAGAIN)) << "resting where it last stopped";
    Step();
    EXPECT_EQ(tm->counter, 1) << "the same stop counts once";
    // Moving again brings back the room's own prompt, and the second crystal stays dark because no
    // new stop has been made.
    theBall->vel = {96, 0, 0};
    Step();
    EXPECT_EQ(Shown(), Instruction(TutorialMaster::ST_HOLDTOSTOP));
    EXPECT_TRUE(CrystalIs(1, "TutorialCrystal_Dark"));
}

TEST_F(TutorialStopTest, AStopShorterThanATenthOfASecondDoesNotCount) {
    OpenRoom3(STEP_60);
    StopAt(80);
    Run(0.05f);
    theBall->vel = {96, 0, 0};
    Step();
    EXPECT_EQ(tm->counter, 0);
    // Back to zero once the ball moves, so several short stops can't add up to one long enough.
    EXPECT_FLOAT_EQ(tm->holdTimer, 0);
    StopAt(120);
    Run(0.2f);
    EXPECT_EQ(tm->counter, 1);
}

// ------------------------------------------------------------------ order of the rooms

TEST_P(TutorialStepTest, RoomsFollowInOrderAsTheCameraReachesEach) {
    OpenTutorial(GetParam());
    // The fixture map is narrower than the tutorial's; the thresholds move in with it.
    tm->roomStartPos = {150, 250, 350, 450, 0, 0, 0};
    eng::Transform* board = tm->UIbillboard->transform();
    // Each pass plays one room through: its prompt and board, three successes, the board leaving,
    // then the camera's move that starts the next.
    for (int room = 0; room < 4; ++room) {
        ASSERT_EQ(tm->state, room);
        ASSERT_TRUE(tm->roomActivated);
        EXPECT_EQ(Shown(), Instruction(room));
        Run(0.6f);
        EXPECT_NEAR(board->localPosition().y, TutorialMaster::BOARD_SHOWN_Y, 1) << "the board comes down in a room";
        for (int i = 0; i < 3; ++i) {
            if (room == TutorialMaster::ST_HOLDTOSTOP) {
                // The stops fall at 100, 120 and 140. No flight lies between them; the new place
                // makes each a new stop, and 0.15 seconds outlasts the required tenth.
                PlaceBall({100 + 20.0f * i, 100, 0});
                Stop();
                Run(0.15f);
            } else {
                // No pointer is used in this loop, so the start of the swipe is written by hand,
                // far away from the ball.
                if (room == TutorialMaster::ST_DONTTOUCHEYE) tm->touchPos = {600, 10, 0};
                // Directions 100, 220 and 340: each turns 120 degrees from the one before, also
                // from room to room, which satisfies the limit of sixty in room 1.
                Launch(Dir(i * 120.0f + 100));
                Step();
            }
        }
        ASSERT_FALSE(tm->roomActivated) << "room " << room;
        // The room has been finished for about 0.4 seconds here and for about 1.0 after the next
        // run, so the half second ends between the two checks.
        Run(0.4f);
        EXPECT_NEAR(board->localPosition().y, TutorialMaster::BOARD_SHOWN_Y, 1) << "the board stays half a second";
        Run(0.6f);
        EXPECT_GT(board->localPosition().y, TutorialMaster::BOARD_SHOWN_Y + 30) << "then leaves";
        EXPECT_EQ(tm->state, room) << "the next room waits for the camera";
        // Just past the room's threshold: room 0 ends with the camera at 150 + 10 = 160.
        const float x = tm->roomStartPos[room] + 10;
        SetCamX(x);
        PlaceBall({x, 100, 0});
        Step();
        EXPECT_TRUE(CrystalIs(0, "TutorialCrystal_Dark")) << "the crystals go dark for the next room";
    }
    EXPECT_EQ(tm->state, 4);
}

// ------------------------------------------------------------------ language

// A language picked while the board shows: its words and its script's font, in the same room.
TEST_F(TutorialTest, TheBoardTakesTheWordsAndFontOfALanguageChosenMidRoom) {
    OpenTutorial(STEP_60);
    LocalizationMaster* lm = om().lm.Get();
    ASSERT_NE(lm, nullptr);
    eng::TextMesh* board = tm->text[0].Get();
    const std::string english = Shown();
    // The lookup keys are the English words themselves, so in English the board shows the key
    // unchanged.
    ASSERT_EQ(english, Instruction(0));
    const struct {
        int language;
        const char* name;
    } cases[] = {{LocalizationMaster::LAN_FR, "French"},   {LocalizationMaster::LAN_RU, "Russian"},
                 {LocalizationMaster::LAN_JA, "Japanese"}, {LocalizationMaster::LAN_AR, "Arabic"},
                 {LocalizationMaster::LAN_KO, "Korean"},   {LocalizationMaster::LAN_EN, "English again"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lm->SetLanguage(c.language);
        // Looked up after the language is set, since the answer is in the language chosen at that
        // moment.
        const std::string wanted = lm->GetLocalizedText(Instruction(0));
        Step();
        EXPECT_EQ(Shown(), wanted);
        // The last case returns to English, where the words must equal the first ones again.
        if (c.language != LocalizationMaster::LAN_EN) {
            EXPECT_NE(Shown(), english) << "a translated word";
        }
        EXPECT_EQ(board->font, FontReplacer::ChoiceFor(c.language, FontReplacer::FONT_NORM).font);
        EXPECT_EQ(tm->state, TutorialMaster::ST_SWIPETOMOVE) << "the room goes on";
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialStepTest, ::testing::ValuesIn(STEPS));

// ------------------------------------------------------------------ pause and quit

TEST_F(TutorialTest, PauseInputOpensTheQuitBoxAndFreezesTheLesson) {
    OpenTutorial(STEP_60);
    Tap("Escape");
    Step();
    EXPECT_TRUE(tm->paused);
    EXPECT_TRUE(GameMaster::gamePaused);
    EXPECT_TRUE(tm->quitMenu->activeSelf());
    EXPECT_NEAR(tm->UIbillboard->transform()->localPosition().y, TutorialMaster::BOARD_HIDDEN_Y, 0.01f);
    // This launch isn't lost. It is still new when the box closes, so the step after that counts
    // it.
    Launch(Dir(0));
    Step();
    EXPECT_EQ(tm->counter, 0) << "no lesson while the box is open";
    // The same call opens and closes the box: here it closes the one Escape opened, in the next
    // test it opens one.
    tm->PauseTutorial();  // "no"
    EXPECT_FALSE(GameMaster::gamePaused);
    EXPECT_FALSE(tm->quitMenu->activeSelf());
    Step();
    EXPECT_EQ(tm->counter, 1);
}

TEST_F(TutorialTest, YesLeavesForTheSceneTheTutorialWasEnteredFrom) {
    OpenTutorial(STEP_60);
    // EndTutorial leaves for whatever scene is set here, so it has to be written before the call.
    om().goToSceneAfterTutorial = OverMaster::SCENE_TITLE;
    tm->PauseTutorial();
    tm->EndTutorial();
    EXPECT_FALSE(tm->quitMenu->activeSelf());
    EXPECT_TRUE(ReachScene(OverMaster::SCENE_TITLE));
}

// ------------------------------------------------------------------ prompts per device

TEST_F(TutorialTest, EveryDeviceHasItsOwnPromptsAndEveryPromptIsTranslated) {
    OpenTutorial(STEP_60);
    struct Device {
        QInput::InputType type;
        bool keyboard;
    };
    // A keyboard used for steering appears as the gamepad type with the flag set, so the type
    // alone can't tell pad from keys.
    const Device devices[] = {{QInput::InputType::Touch, false},
                              {QInput::InputType::Mouse, false},
                              {QInput::InputType::Gamepad, false},
                              {QInput::InputType::Gamepad, true}};
    LocalizationMaster* lm = om().lm.Get();
    ASSERT_NE(lm, nullptr);
    for (const Device& d : devices)
        for (int i = 0; i < TutorialMaster::INSTRUCTION_COUNT; ++i) {
            const std::string key = TutorialMaster::InstructionKey(i, d.type, d.keyboard);
            // A key without a translation comes back as text beginning with this marker. Searching
            // backwards from position 0 finds it only at the very start.
            EXPECT_EQ(lm->GetLocalizedText(key).rfind("LOCTEXT MISSING", 0), std::string::npos) << key;
        }
    // Launching and stopping are said differently on each device.
    for (int i : {0, 3})
        for (size_t a = 0; a < std::size(devices); ++a)
            for (size_t b = a + 1; b < std::size(devices); ++b) {
                if (i == 3 && devices[a].type == devices[b].type) continue;  // pad and keys: any button
                EXPECT_NE(TutorialMaster::InstructionKey(i, devices[a].type, devices[a].keyboard),
                          TutorialMaster::InstructionKey(i, devices[b].type, devices[b].keyboard))
                    << "instruction " << i << ", devices " << a << " and " << b;
            }
}

TEST_F(TutorialTest, SwitchingDeviceRewritesTheShownPrompt) {
    OpenTutorial(STEP_60);
    QInput::mostRecentInputType = QInput::InputType::Touch;
    Step();
    const std::string touch = Shown();
    QInput::mostRecentInputType = QInput::InputType::Mouse;
    // With no pad named either, nothing of a gamepad is left for the prompt to follow.
    QInput::mostRecentGamepadType = QInput::GamepadType::None;
    // Called directly instead of through a step, so that nothing else in a frame runs between the
    // switch of device and the check.
    tm->Update();
    EXPECT_NE(Shown(), touch);
    EXPECT_EQ(Shown(), TutorialMaster::InstructionKey(0, QInput::InputType::Mouse, false));
}

}  // namespace
