// The story-scene frame: the timeline's request time, the skip dialog by every device, the skip's
// delay and fade, the end with and without overrideLoadNextScene, and the attached scene used up.
#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>
#include <vector>

#include "CutsceneFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/state/DataMaster.h"
#include "game/state/SaveKeys.h"

namespace {

// Fades in, holds, fades out and asks for the next scene, noting the frame it asked in.
class ScriptedCutscene : public Cutscene {
public:
    float hold = 1;       // seconds from the set-up to the fade-out
    float fadeSpeed = 2;  // the fade-out lasts 1/fadeSpeed seconds
    long endFrame = -1;
    std::vector<long> overrideFrames;

    eng::Routine PlayCutscene() override {
        StartRoutine(FadeIn(fadeSpeed));
        co_await eng::WaitSeconds{hold};
        co_await FadeOut(fadeSpeed);
        endFrame = eng::Time::frameCount;
        LoadNextScene();
    }
    void OnOverrideLoadNext() override { overrideFrames.push_back(eng::Time::frameCount); }
};

}  // namespace

GLANCE_COMPONENT(ScriptedCutscene, Cutscene) {}

namespace {

constexpr int LEVEL = 7;
const auto DTS = ::testing::Values(1.0f / 60.0f, 0.02f);

std::string DtName(float dt) { return dt < 0.019f ? "60fps" : "step002"; }

class CutsceneSkipTest : public CutsceneWorldTest {
protected:
    void Start(float dt, float hold = 1, bool overrideNext = true, int next = LEVEL) {
        Build(dt);
        om->cutsceneNext = next;
        om->levelStates[LEVEL].cutsceneAttached = OverMaster::CUTSCENE_KS17;
        cs = AddCutscene<ScriptedCutscene>([&](ScriptedCutscene& c) {
            c.overrideLoadNextScene = overrideNext;
            c.hold = hold;
        });
        startFrame = eng::Time::frameCount + 1;  // its set-up runs in the next frame
        Step();
    }
    // A key or pad button pressed for one frame and let go in the next.
    void Tap(const std::string& device, const std::string& name) {
        Queue(device + " down " + name);
        Step();
        Queue(device + " up " + name);
        Step();
    }
    void TapEscape() { Tap("key", "Escape"); }
    bool Shown() const { return dialog->activeSelf(); }
    void ConfirmSkipWithReturn() {
        TapEscape();
        Step(2);
        Tap("key", "Return");
        StepUntil(30, [&] { return cs->skippedCutscene; });
        ASSERT_TRUE(cs->skippedCutscene);
    }

    ScriptedCutscene* cs = nullptr;
    long startFrame = 0;
};

class TimelineTest : public CutsceneSkipTest, public ::testing::WithParamInterface<std::tuple<float, int>> {};

// The scene's own end comes when its waits add up, counted in scaled time: frames the dialog
// holds open come on top, and the picture stands still while it shows.
TEST_P(TimelineTest, AsksForTheNextSceneWhenItsScaledTimeIsUp) {
    const auto [dt, openFrames] = GetParam();
    Start(dt);
    if (openFrames > 0) {
        Step(10);
        TapEscape();
        ASSERT_TRUE(Shown());
        ASSERT_EQ(eng::Time::timeScale, 0.0f);
        const float alpha = fader->color.a;
        Step(openFrames - 2);  // the two frames of each tap count as open ones
        EXPECT_EQ(fader->color.a, alpha) << "the fade-in stands still";
        TapEscape();
        ASSERT_FALSE(Shown());
        EXPECT_EQ(eng::Time::timeScale, 1.0f);
    }
    ASSERT_GE(StepUntil(1000, [&] { return cs->endFrame >= 0; }), 0);
    // The wait starts inside the set-up frame and the fade-out takes its first step in the frame
    // the wait ends: each segment shares a frame with the one before.
    const int expected = CutsceneFrames(cs->hold, dt) - 1 + CutsceneFrames(1 / cs->fadeSpeed, dt) - 1 + openFrames;
    EXPECT_NEAR(static_cast<double>(cs->endFrame - startFrame), expected, 1.0);
    EXPECT_EQ(fader->color.a, 1.0f) << "the fade-out ends on black";
    EXPECT_EQ(cs->overrideFrames.size(), 1u);
    EXPECT_FALSE(cs->skippedCutscene);
}

INSTANTIATE_TEST_SUITE_P(Steps, TimelineTest, ::testing::Combine(DTS, ::testing::Values(0, 45)), [](const auto& info) {
    return DtName(std::get<0>(info.param)) + "_open" + std::to_string(std::get<1>(info.param));
});

// Every way of answering the dialog: the pause input opens it (Escape or the pad's start), the
// tick skips (pointer, Return on the focused tick, pad a), the cross closes it and the scene goes
// on (pointer, Backspace, pad b).
struct Answer {
    const char* name;
    bool pad;
    const char* how;   // "click" or the device of a tap
    const char* what;  // the dialog's button to click, or the key or pad button to tap
    bool skips;
};
const Answer ANSWERS[] = {
    {"PointerOnTheTick", false, "click", "Yes", true}, {"ReturnOnTheFocusedTick", false, "key", "Return", true},
    {"PadA", true, "pad button", "0 a", true},         {"PointerOnTheCross", false, "click", "No", false},
    {"Backspace", false, "key", "Backspace", false},   {"PadB", true, "pad button", "0 b", false},
};

class SkipDialogTest : public CutsceneSkipTest, public ::testing::WithParamInterface<std::tuple<float, Answer>> {};

TEST_P(SkipDialogTest, OpensAndAnswers) {
    const auto [dt, a] = GetParam();
    Start(dt, 30);  // the scene's own end stays far away
    if (a.pad) {
        Queue("pad add 0 xbox");
        Step();
    }
    Step(5);
    const std::string openDev = a.pad ? "pad button" : "key", openName = a.pad ? "0 start" : "Escape";
    Tap(openDev, openName);
    ASSERT_TRUE(Shown()) << "the pause input opens the dialog";
    ASSERT_EQ(eng::Time::timeScale, 0.0f);
    Step(3);
    if (std::string(a.how) == "click") {
        const eng::Vector3 at = DialogButton(a.what);
        Click(at.x, at.y);
        Step();
        Release(at.x, at.y);
        Step();
    } else {
        Tap(a.how, a.what);
    }
    // The pressed look shows for a tenth of a second of real time before the action.
    StepUntil(CutsceneFrames(0.3f, dt), [&] { return cs->skippedCutscene || !Shown(); });
    EXPECT_FALSE(Shown());
    EXPECT_EQ(eng::Time::timeScale, 1.0f);
    ASSERT_EQ(cs->skippedCutscene, a.skips);
    if (a.skips) {
        const long confirmed = eng::Time::frameCount;
        ASSERT_GE(StepUntil(200, [&] { return !cs->overrideFrames.empty(); }), 0);
        EXPECT_NEAR(static_cast<double>(cs->overrideFrames[0] - confirmed),
                    CutsceneFrames(Cutscene::SKIP_LOAD_DELAY, dt), 1.0)
            << "the next scene comes half a second after the confirm";
        EXPECT_EQ(fader->color.a, 1.0f);
        Tap(openDev, openName);
        EXPECT_FALSE(Shown()) << "once skipped, the pause input opens nothing";
        Step(CutsceneFrames(1, dt));
        EXPECT_EQ(cs->overrideFrames.size(), 1u) << "one request only";
    } else {
        Step(5);
        EXPECT_TRUE(cs->overrideFrames.empty());
        Tap(openDev, openName);
        EXPECT_TRUE(Shown()) << "the dialog opens again";
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, SkipDialogTest, ::testing::Combine(DTS, ::testing::ValuesIn(ANSWERS)),
                         [](const auto& info) {
                             return DtName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

class CutsceneSkipFadeTest : public CutsceneSkipTest, public ::testing::WithParamInterface<float> {};

// A skip in the middle of the opening fade-in: the fade-in stops writing, the skip's fade-out
// runs from clear to black without a step back, and the timeline's own fade-out, due during the
// skip's half second, does not start the picture over.
TEST_P(CutsceneSkipFadeTest, TheSkipsFadeOwnsTheFader) {
    const float dt = GetParam();
    Start(dt, 0.3f);
    cs->fadeSpeed = 1;
    Step(CutsceneFrames(0.15f, dt));
    ASSERT_GT(fader->color.a, 0.3f);
    ASSERT_LT(fader->color.a, 1.0f);
    ConfirmSkipWithReturn();
    const long confirmed = eng::Time::frameCount;
    float last = fader->color.a;
    EXPECT_LT(last, 0.2f) << "the skip's fade starts from clear";
    int frames = 0;
    while (cs->overrideFrames.empty() && frames++ < 200) {
        Step();
        EXPECT_GE(fader->color.a, last) << "frame " << frames << ": the picture never clears again";
        last = fader->color.a;
    }
    // The timeline ran on and asked too, but not before the skip's half second was up.
    EXPECT_EQ(fader->color.a, 1.0f);
    EXPECT_GE(eng::Time::frameCount - confirmed, CutsceneFrames(Cutscene::SKIP_LOAD_DELAY, dt) - 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, CutsceneSkipFadeTest, DTS, [](const auto& info) { return DtName(info.param); });

// Where the end goes and what it does to the level record of cutsceneNext.
struct EndCase {
    const char* name;
    bool overrideNext;
    int next;
    bool usesUpTheRecord;  // the level's cutsceneAttached is -1, in memory and in the store
    bool loadsTheLevel;    // else the end goes to OnOverrideLoadNext
};
const EndCase ENDS[] = {
    {"IntoItsLevel", false, LEVEL, true, true},
    {"OverriddenEnd", true, LEVEL, false, false},
    // No level of that number: nothing is read or written, and the scene still ends somewhere.
    {"BelowTheLevels", false, -1, false, false},
    {"PastTheLevels", false, OverMaster::NUM_LEVELS, false, false},
    {"FarPastTheLevels", false, 100000, false, false},
};

class CutsceneEndTest : public CutsceneSkipTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(CutsceneEndTest, GoesWhereTheSceneLeads) {
    const EndCase& c = GetParam();
    Build();
    // A stored record that the end must not change unless it uses it up.
    om->levelStates[LEVEL].cutsceneAttached = OverMaster::CUTSCENE_KS17;
    om->SaveLevelState(LEVEL);
    const auto before = om->levelStates;
    om->cutsceneNext = c.next;
    cs = AddCutscene<ScriptedCutscene>([&](ScriptedCutscene& s) {
        s.overrideLoadNextScene = c.overrideNext;
        s.hold = 0.2f;
    });
    Step();
    const std::string key = SaveKeys::Level(om->currentSaveSlot, LEVEL, "CutsceneAttached");
    if (c.usesUpTheRecord) {
        EXPECT_EQ(om->levelStates[LEVEL].cutsceneAttached, -1);
        EXPECT_EQ(DataMaster::GetInt(key, 99), -1) << "saved at set-up, before the scene ends";
        EXPECT_EQ(cs->sceneLoadWhenFinished, LEVEL);
    } else {
        EXPECT_EQ(om->levelStates, before);
        EXPECT_EQ(DataMaster::GetInt(key, 99), OverMaster::CUTSCENE_KS17);
        EXPECT_FALSE(log.Contains("SaveLevelState")) << "no record of that number was asked for";
    }
    ASSERT_GE(StepUntil(200, [&] { return cs->endFrame >= 0; }), 0);
    Step();
    if (c.loadsTheLevel) {
        EXPECT_TRUE(cs->overrideFrames.empty());
        EXPECT_TRUE(om->loading) << "the level's load began";
        EXPECT_EQ(om->currentLevel, LEVEL);
    } else {
        EXPECT_EQ(cs->overrideFrames.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, CutsceneEndTest, ::testing::ValuesIn(ENDS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
