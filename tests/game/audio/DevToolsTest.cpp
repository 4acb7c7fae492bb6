// The developers' music, font and text tools and the game state's development keys: off unless
// the game runs with --dev, and doing what they are for when it does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "MusicFixture.h"
#include "engine/render/Camera.h"
#include "game/state/DevMode.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/MusicAnalyzer.h"
#include "game/state/MusicTest.h"
#include "game/state/SaveKeys.h"
#include "game/state/TimeKeeper.h"
#include "game/state/TutorialTextTest.h"
#include "game/state/fontloadtest.h"
#include "support/RunProcess.h"

namespace {

// Runs each tool inside the game's own flow, with the development switch set for the whole life of
// the fixture. A test starts at the title, builds its tool through Tool(), then sends keys and
// steps frames, reading the results from the tool's fields, the log, the audio history or a file.
// The switch and the time scale are process-wide, so the destructor resets both.
class DevTools : public MusicFlowTest {
protected:
    // The constructor runs before SetUp and before any StartAt, so the switch already has its
    // value when the scene's objects wake.
    explicit DevTools(bool dev = true) { DevMode::Set(dev); }
    ~DevTools() override {
        DevMode::Set(false);
        eng::Time::timeScale = 1;
    }

    // A tool on an object created inactive, so its fields are set before it wakes.
    template <class T>
    T* Tool(const std::string& name, const std::function<void(T&)>& setUp = {}) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->SetActive(false);
        T* t = go->AddComponent<T>();
        if (setUp) setUp(*t);
        // Activation wakes the tool before Tool() returns, which is why tests can read the
        // analyzer's file or the music test's track without a Step.
        go->SetActive(true);
        return t;
    }
    // A file that cannot be opened reads as an empty string, so a tool that wrote nothing fails
    // the comparison with the expected text.
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

class DevToolsOff : public DevTools {
protected:
    DevToolsOff() : DevTools(false) {}
};

TEST_F(DevToolsOff, NoToolAndNoKeyWorksWithoutTheSwitch) {
    StartAt(OverMaster::SCENE_TITLE);
    std::string dir = MakeTempDir("dev-off");
    // The analyzer gets a track and a writable path, so the absent file below comes from the
    // switch and not from a lack of work.
    auto* analyzer = Tool<MusicAnalyzer>("Analyzer", [&](MusicAnalyzer& a) {
        a.fullLoop = {"Dev/Full"};
        a.outputPath = dir + "/test.txt";
    });
    auto* music = Tool<MusicTest>("MusicTest");
    Key(SDLK_d, true);
    Key(SDLK_SEMICOLON, true);
    Key(SDLK_u, true);
    Step();
    EXPECT_FALSE(std::filesystem::exists(dir + "/test.txt"));
    EXPECT_FALSE(analyzer->enabled());
    EXPECT_FALSE(music->enabled());
    EXPECT_EQ(music->currentMusic, -1);
    EXPECT_FALSE(om().debugMode);
    EXPECT_FALSE(om().debugHideUI);
    EXPECT_EQ(eng::Time::timeScale, 1);
    EXPECT_EQ(om().lm->GetLanguage(), LocalizationMaster::LAN_EN);
    std::filesystem::remove_all(dir);
}

TEST_F(DevTools, TheMusicAnalyzerAppendsOneLinePerTrackEachRun) {
    StartAt(OverMaster::SCENE_TITLE);
    std::string dir = MakeTempDir("analyzer");
    std::string file = dir + "/test.txt";
    // Each pass makes a new analyzer on the same file, so the second shows that earlier lines are
    // kept.
    for (int run = 0; run < 2; ++run)
        Tool<MusicAnalyzer>("Analyzer", [&](MusicAnalyzer& a) {
            // Generated stand-ins: intros last 1 s and loops 2 s.
            a.intros = {"Dev/Intro1", ""};
            a.fullLoop = {"Dev/Full1", "Dev/Full2"};
            a.outputPath = file;
        });
    // A line is the loop's name, the intro's seconds and the loop's seconds, split by tabs. The
    // empty second intro gives 0.
    const std::string once = "Dev/Full1\t1\t2\nDev/Full2\t0\t2\n";
    EXPECT_EQ(Read(file), once + once);
    std::filesystem::remove_all(dir);
}

TEST_F(DevTools, TheMusicTestPlaysTrackZeroAndLogsThePlayerEachFrame) {
    StartAt(OverMaster::SCENE_TITLE);
    // Forgets whatever the title has played, so the history compared below holds only what the
    // tool starts.
    eng::AudioDevice::ClearHistory();
    MusicTest* music = Tool<MusicTest>("MusicTest");
    EXPECT_EQ(music->currentMusic, MusicTest::TRACK_INTRO);
    EXPECT_EQ(MusicPlays(), std::vector<std::string>{TrackClip(0)});
    // Cleared so that the exact counts below match the two steps, one line of each kind per frame.
    log.Clear();
    Step(2);
    EXPECT_EQ(log.Count("music player: playing"), 2);
    EXPECT_EQ(log.Count("intro: Music/Track00-Intro"), 2);
    music->StopTrack();
    Step();
    EXPECT_EQ(log.Count("music player: stopped"), 1);
    EXPECT_EQ(music->currentMusic, -1);
    // A second one removes itself.
    eng::Ref<eng::GameObject> twin = Tool<MusicTest>("MusicTest2")->gameObject();
    Step();
    // The Ref turns false once its object is destroyed, where a raw pointer would dangle.
    EXPECT_FALSE(twin);
    EXPECT_EQ(MusicTest::instance.Get(), music);
}

TEST_F(DevTools, TheGlyphViewerWaitsForAThenShowsEachGlyphForThreeFrames) {
    StartAt(OverMaster::SCENE_TITLE);
    eng::GameObject* go = eng::GameObject::Create("Glyphs");
    go->SetActive(false);
    auto* text = go->AddComponent<eng::TextMesh>();
    text->text = "before";
    text->font = "Fonts/wenquanyi-14px-b2bs";
    auto* viewer = go->AddComponent<fontloadtest>();
    go->SetActive(true);
    // The text was "before" until the viewer woke, so waking alone blanks it.
    EXPECT_EQ(text->text, "");
    Step(20);
    // Position -1 means no glyph has been reached; 20 frames without the key leave it there.
    EXPECT_EQ(viewer->position(), -1);
    EXPECT_EQ(text->text, "");
    // What each frame draws.
    std::vector<std::string> shown;
    world.onDraw = [&] { shown.push_back(text->text); };
    Key(SDLK_a, true);
    // 207 glyphs at 3 frames each need 621 frames, so 700 leaves room, and the bound makes a stuck
    // viewer fail the assertion below instead of hanging the test.
    for (int frame = 0; frame < 700 && !viewer->finished(); ++frame) Step();
    // The callback holds references to locals of this test, so it is removed before they go out of
    // scope.
    world.onDraw = nullptr;
    ASSERT_TRUE(viewer->finished());
    // Runs of three frames per glyph, 207 glyphs, in the text's order.
    std::vector<std::string> glyphs;
    ASSERT_EQ(shown.size() % 3, 0u);
    for (size_t i = 0; i + 2 < shown.size(); i += 3) {
        EXPECT_EQ(shown[i], shown[i + 1]);
        EXPECT_EQ(shown[i], shown[i + 2]);
        glyphs.push_back(shown[i]);
    }
    ASSERT_EQ(glyphs.size(), 207u);
    std::string joined;
    for (const std::string& g : glyphs) joined += g;
    // Joining the glyphs proves that none is skipped, repeated or out of order, whatever number of
    // bytes each one takes.
    EXPECT_EQ(joined, fontloadtest::FONTLOAD_TEXT);
    EXPECT_EQ(glyphs.back(), "！");
    Step(10);
    EXPECT_EQ(text->text, "！");
}

TEST_F(DevTools, TheTutorialViewerTurnsToTheNextLanguageAfterTheLastPrompt) {
    StartAt(OverMaster::SCENE_TITLE);
    eng::GameObject* textObject = eng::GameObject::Create("Message");
    auto* text = textObject->AddComponent<eng::TextMesh>();
    auto* viewer = Tool<TutorialTextTest>("TutorialTextTest", [&](TutorialTextTest& t) {
        t.mt = text;
        t.lm = om().lm;
    });
    Step();
    // Starts one short of the last prompt: the first Right goes from 8 to 9 in English, the second
    // wraps to 0 and moves on to French.
    viewer->count = 8;
    Tap(SDLK_RIGHT);
    EXPECT_EQ(viewer->count, 9);
    EXPECT_EQ(om().lm->GetLanguage(), LocalizationMaster::LAN_EN);
    EXPECT_EQ(text->text, "Drag to launch");
    Tap(SDLK_RIGHT);
    EXPECT_EQ(viewer->count, 0);
    EXPECT_EQ(om().lm->GetLanguage(), LocalizationMaster::LAN_FR);
    EXPECT_EQ(text->text, om().lm->GetLocalizedText("Flick the stick any direction to launch"));
    // The check above would still hold if the lookup merely handed back its key; this one demands
    // a real translation.
    EXPECT_NE(text->text, "Flick the stick any direction to launch");
    // Down changes the language alone, French to German, and leaves the prompt at 0.
    Tap(SDLK_DOWN);
    EXPECT_EQ(viewer->count, 0);
    EXPECT_EQ(om().lm->GetLanguage(), LocalizationMaster::LAN_GE);
    // The viewer's languages are not the player's choice.
    EXPECT_NE(DataMaster::GetInt(SaveKeys::OPTIONS_LANGUAGE, -1), LocalizationMaster::LAN_GE);
}

TEST_F(DevTools, TheGameStateKeysSwitchLanguageInterfaceTimeAndDebug) {
    StartAt(OverMaster::SCENE_TITLE);
    // The layer checks need a main camera, so one is made and tagged when the scene has none.
    eng::Camera* cam = eng::Camera::main();
    if (!cam) {
        eng::GameObject* camObject = eng::GameObject::Create("Main Camera");
        camObject->tag = "MainCamera";
        cam = camObject->AddComponent<eng::Camera>();
    }

    // One key does two things: it moves to the next language, which is saved, and toggles the
    // interface. The first tap hides layers 5 and 12; the second brings back 5 while 12 stays
    // hidden.
    Tap(SDLK_u);
    EXPECT_EQ(om().lm->GetLanguage(), LocalizationMaster::LAN_FR);
    EXPECT_EQ(DataMaster::GetInt(SaveKeys::OPTIONS_LANGUAGE), LocalizationMaster::LAN_FR);
    EXPECT_TRUE(om().debugHideUI);
    EXPECT_FALSE(cam->DrawsLayer(5));
    EXPECT_FALSE(cam->DrawsLayer(12));
    EXPECT_TRUE(cam->DrawsLayer(0));
    Tap(SDLK_u);
    EXPECT_FALSE(om().debugHideUI);
    EXPECT_TRUE(cam->DrawsLayer(5));
    EXPECT_FALSE(cam->DrawsLayer(12));

    // The first tap takes the scale from 1 to 0, the second from 0 to 0.1. It is then set back to
    // 1 by hand, so the steps below run at normal speed.
    Tap(SDLK_SEMICOLON);
    EXPECT_EQ(eng::Time::timeScale, 0);
    Tap(SDLK_SEMICOLON);
    EXPECT_FLOAT_EQ(eng::Time::timeScale, 0.1f);
    eng::Time::timeScale = 1;

    Tap(SDLK_d);
    EXPECT_TRUE(om().debugMode);
    EXPECT_EQ(log.Count("Debug on"), 1);

    // Held back-quote: ten times as fast, and the step is not held to its cap.
    Key(SDLK_BACKQUOTE, true);
    Step(3);
    EXPECT_EQ(eng::Time::timeScale, 10);
    // A frame of 1/60 s at ten times the speed is about 0.167 s.
    EXPECT_FLOAT_EQ(TimeKeeper::capDeltaTime, 10.0f / 60.0f);
    Key(SDLK_BACKQUOTE, false);
    Step();
    EXPECT_EQ(eng::Time::timeScale, 1);
    // The scale is back after the first step following the release; the capped step is checked
    // only after one more whole frame at normal speed.
    Step();
    EXPECT_LE(TimeKeeper::capDeltaTime, TimeKeeper::TIME_CAP);

    // No screen to capture in this test: it says so rather than failing quietly.
    Tap(SDLK_p);
    EXPECT_TRUE(log.Contains("Taking screenshot"));
    EXPECT_TRUE(log.Contains("was not saved"));
}

}  // namespace
