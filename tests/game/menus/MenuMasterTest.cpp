/*
 * Drives the title screen through direct menu calls, simulated keys, pad and pointer, or just
 * passing frames, then checks which window is on, what is stored and which scene follows. Tests of
 * the menus call OpenTitle and then SkipOpening, while those about the opening itself leave it
 * running. StepUntil runs frames until its condition holds and returns how many that took, or a
 * negative number if the limit was reached first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TitleFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/System.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/DataMaster.h"
#include "game/ui/Button.h"
#include "game/state/SaveKeys.h"

namespace {

// Back navigation from every window the table names, after the first return from the slots.
TEST_F(TitleTest, BackGoesWhereTheTableSays) {
    OpenTitle();
    SkipOpening();
    // Skips the refresh of all windows that the first return from the slots sets off, so each row
    // below changes menu at once.
    mm->haveReturnedFromPlayScreen = true;
    struct Case {
        Menu from, to;
    };
    // The three rush and speedrun windows go back one level to Play3, Language goes back to
    // SoundOptions, and Title and Quit lead to each other.
    const Case cases[] = {
        {Menu::MinibossRush, Menu::Play3}, {Menu::BossRush, Menu::Play3},     {Menu::Speedrun, Menu::Play3},
        {Menu::Play, Menu::Title},         {Menu::Play2, Menu::Title},        {Menu::Play3, Menu::Title},
        {Menu::Language, Menu::SoundOptions}, {Menu::Title, Menu::Quit},      {Menu::Quit, Menu::Title},
        {Menu::SoundOptions, Menu::Title}, {Menu::OtherOptions, Menu::Title}, {Menu::DeleteSave, Menu::Title},
        {Menu::ClearData, Menu::Title},    {Menu::Achievements, Menu::Title},
    };
    for (const Case& c : cases) {
        mm->GoToMenu(c.from);
        Step();
        mm->GoUpLevel();
        EXPECT_EQ(mm->currentMenu, c.to) << "from " << static_cast<int>(c.from);
        EXPECT_EQ(om().lastMenu, c.to);
        // Only the shown window is on.
        for (int i = 0; i < MenuMaster::MENU_COUNT; ++i) {
            // The window list may be shorter than the number of menus or have empty places, and
            // both are passed over.
            eng::GameObject* w = i < static_cast<int>(mm->menuObjects.size()) ? mm->menuObjects[i].Get() : nullptr;
            if (w) {
                EXPECT_EQ(w->activeSelf(), i == static_cast<int>(c.to)) << "window " << i;
            }
        }
    }
}

TEST_F(TitleTest, FirstBackFromTheSlotsRefreshesEveryWindowFirst) {
    OpenTitle();
    SkipOpening();
    mm->GoToMenu(Menu::Play);
    Step();
    mm->GoUpLevel();
    EXPECT_EQ(mm->currentMenu, Menu::Play) << "the windows cycle before the title returns";
    // At least one frame has to pass; an immediate return would give 0.
    ASSERT_GE(StepUntil([&] { return mm->currentMenu == Menu::Title; }, 10), 1);

    mm->GoToMenu(Menu::Play);
    Step();
    mm->GoUpLevel();
    EXPECT_EQ(mm->currentMenu, Menu::Title) << "later returns are immediate";
}

TEST_F(TitleTest, EscapeOpensTheQuitBoxAndLeavesItAgain) {
    OpenTitle();
    SkipOpening();
    Tap("Escape");
    EXPECT_EQ(mm->currentMenu, Menu::Quit);
    Tap("Escape");
    EXPECT_EQ(mm->currentMenu, Menu::Title);
}

TEST_F(TitleTest, ConfirmingQuitFadesOutAndQuits) {
    OpenTitle();
    SkipOpening();
    Tap("Escape");
    ASSERT_EQ(mm->currentMenu, Menu::Quit);
    // The box's first button is "no": step right to "yes" and confirm.
    Tap("Right");
    Tap("Return");
    ASSERT_GE(StepUntil([] { return eng::System::QuitRequested(); }, 120), 0);
    EXPECT_TRUE(mm->fading);
    // The fader is fully opaque by the time the quit is requested.
    EXPECT_NEAR(mm->screenFaderRend->color.a, 1, 0.05f);
    for (auto& w : mm->menuObjects) {
        if (w) {
            EXPECT_FALSE(w->activeSelf());
        }
    }
}

// The idle timer: at 60 frames per second and at the 0.02-s step, the prologue is asked for
// once 15 s of idle game time have run, the last second darkening the screen.
class IdleTimerTest : public TitleTest, public ::testing::WithParamInterface<float> {};

TEST_P(IdleTimerTest, StartsThePrologueAfterFifteenIdleSeconds) {
    float dt = GetParam();
    OpenTitle(dt);
    SkipOpening();
    // Gives the count a known start, as opening the title and skipping its opening have already
    // used some frames.
    Send("pointer move 5 5");  // the timer starts over from here
    // 15 s is 900 frames at 1/60 s and 750 at 0.02 s. Rounding matters because the float division
    // can land just below the whole number.
    int expected = static_cast<int>(std::lround(MenuMaster::INTRO_TIMER / dt));
    int frames = StepUntil([&] { return om().loading; }, expected + 10);
    ASSERT_GE(frames, 0) << "the prologue never started; timer " << mm->playIntroTimer << " menu "
                         << static_cast<int>(mm->currentMenu) << " fading " << mm->fading;
    // One frame either way is allowed, for the timer adds up float steps.
    EXPECT_NEAR(frames, expected, 1);
    EXPECT_GT(mm->screenFaderRend->color.a, 0.9f);
    // The prologue plays through and leads on to the intro.
    ASSERT_TRUE(ReachScene(67));
    // The prologue runs to its own end here, hence the much larger step limit.
    EXPECT_TRUE(ReachScene(68, 5000));
}

TEST_P(IdleTimerTest, InputRestartsTheTimerAndOtherWindowsStopIt) {
    float dt = GetParam();
    OpenTitle(dt);
    SkipOpening();
    // Ten seconds is below the limit, but two such stretches are above it, so the prologue would
    // start in the second one if the pointer did not restart the timer.
    int half = static_cast<int>(10 / dt);
    Step(half);
    Send("pointer move 10 10");
    Step(half);
    EXPECT_FALSE(om().loading) << "a mouse movement starts the 15 s over";
    mm->GoToMenu(Menu::SoundOptions);
    // Twenty seconds is longer than the limit, so a timer still running in this window would have
    // fired.
    Step(static_cast<int>(20 / dt));
    EXPECT_FALSE(om().loading);
}

INSTANTIATE_TEST_SUITE_P(Steps, IdleTimerTest, ::testing::Values(1.0f / 60.0f, 0.02f));

TEST_F(TitleTest, TheKeyCodeFlipsTheShoulderOption) {
    struct Case {
        std::vector<std::string> keys;  // "-" waits 70 frames
        bool flips;
    };
    // The failing rows each break one rule: a pause that is too long, a wrong key in between, and
    // the wrong order. The last row completes the code twice, so the option ends where it began.
    const Case cases[] = {
        {{"K", "E", "Y"}, true},
        {{"K", "E", "-", "Y"}, false},
        {{"K", "X", "E", "Y"}, false},
        {{"E", "K", "Y"}, false},
        {{"K", "E", "Y", "K", "E", "Y"}, false},  // twice flips it back
    };
    OpenTitle();
    SkipOpening();
    for (const Case& c : cases) {
        bool before = om().disableShoulderStop;
        // Longer than the 70-frame pause that already breaks the code.
        Step(90);  // no progress left over from the last case
        for (const std::string& k : c.keys) {
            if (k == "-")
                Step(70);
            else
                Tap(k);
        }
        // With flips true this expects the opposite of the old value, with flips false the old
        // value itself.
        EXPECT_EQ(om().disableShoulderStop, before != c.flips) << c.keys.size() << " keys";
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::OPTIONS_DISABLE_SHOULDER_STOP), om().disableShoulderStop ? 1 : 0);
    }
}

TEST_F(TitleTest, TheLogoBouncesFourTimesEachThudSofterAndLower) {
    OpenTitle();
    std::vector<float> volumes, pitches;
    size_t seen = 0;
    eng::AudioSource* thud = mm->sounds[MenuMaster::SOUND_THUD].Get();
    ASSERT_NE(thud, nullptr);
    StepUntil(
        [&] {
            // The history keeps growing, and seen carries over between frames so that each sound
            // is looked at once.
            const auto& h = eng::AudioDevice::History();
            for (; seen < h.size(); ++seen) {
                if (h[seen].clip != "SFX/TitleThud") continue;
                volumes.push_back(h[seen].volume);
                // The pitch is read from the source in the frame the thud appears, before the next
                // bounce changes it.
                pitches.push_back(thud->pitch());
            }
            return !mm->vignettePlaying;
        },
        1200);
    const std::vector<float> wantVolume = {0.8f, 0.6f, 0.4f, 0.2f}, wantPitch = {0.9f, 0.8f, 0.7f, 0.6f};
    // Must stop on a mismatch, as the loop below indexes both lists by the expected count.
    ASSERT_EQ(volumes.size(), wantVolume.size());
    for (size_t i = 0; i < wantVolume.size(); ++i) {
        EXPECT_NEAR(volumes[i], wantVolume[i], 1e-4f) << "bounce " << i;
        EXPECT_NEAR(pitches[i], wantPitch[i], 1e-4f) << "bounce " << i;
    }
    EXPECT_FLOAT_EQ(mm->titleLogo->transform()->localPosition().y, MenuMaster::LOGO_REST_Y);
    EXPECT_TRUE(mm->titleButtons->activeSelf());
}

TEST_F(TitleTest, AnyInputCutsTheOpeningShort) {
    OpenTitle();
    ASSERT_TRUE(mm->vignettePlaying);
    Step(10);
    // Space stands for any key here; the logo must jump to its resting height and the buttons
    // appear, just as after a full opening.
    Tap("Space");
    EXPECT_FALSE(mm->vignettePlaying);
    EXPECT_TRUE(mm->titleButtons->activeSelf());
    EXPECT_FLOAT_EQ(mm->titleLogo->transform()->localPosition().y, MenuMaster::LOGO_REST_Y);
}

// A keyboard alone, and a pad alone, get from the title into a new game.
TEST_F(TitleTest, KeyboardAloneStartsANewGame) {
    OpenTitle();
    SkipOpening();
    Tap("Return");  // Play
    ASSERT_GE(StepUntil([&] { return mm->currentMenu == Menu::Play; }, 30), 0);
    // Gives the newly opened window two frames before the next key reaches it.
    Step(2);
    Tap("Return");  // slot 0, normal
    ASSERT_GE(StepUntil([&] { return mm->currentMenu == Menu::Tutorial; }, 30), 0);
    Step(2);
    Tap("Return");  // "yes, I have played": straight to the map
    EXPECT_TRUE(ReachScene(2));
}

TEST_F(TitleTest, PadAloneStartsANewGame) {
    OpenTitle();
    Send("pad add 0 xbox");
    SkipOpening();
    // The first press opens the slots and the second the tutorial question; the third, after the
    // loop, answers it and leads to the map.
    for (Menu next : {Menu::Play, Menu::Tutorial}) {
        Send("pad button down 0 a");
        Send("pad button up 0 a");
        ASSERT_GE(StepUntil([&] { return mm->currentMenu == next; }, 30), 0);
        Step(2);
    }
    Send("pad button down 0 a");
    Send("pad button up 0 a");
    EXPECT_TRUE(ReachScene(2));
}

TEST_F(TitleTest, AStoredWorldOutsideTheSceneryShowsTheFirst) {
    DataMaster::SetInt(SaveKeys::MOST_RECENT_SAVE_SLOT, 0);
    OpenTitle();
    // Stored after the title has opened, so it is the ShowBG call below that meets the bad world
    // number and falls back to the first background.
    DataMaster::SetInt(SaveKeys::PlayerInfo(0, "CurrentWorld"), 99);
    mm->ShowBG();
    EXPECT_EQ(mm->bgDebug, 0);
    EXPECT_TRUE(mm->bgObjects[0]->activeSelf());
}

TEST_F(TitleTest, TheLanguageCoverGoesWithItsOptionsWindow) {
    OpenTitle();
    SkipOpening();
    mm->GoToMenu(Menu::SoundOptions);
    Step();
    eng::GameObject* cover = eng::GameObject::Find("LanguageBackdrop");
    ASSERT_EQ(cover, nullptr) << "hidden until the language changes";
    eng::GameObject* cycler = eng::GameObject::Find("LanguageCycler");
    ASSERT_NE(cycler, nullptr);
    eng::GameObject* pressed = cycler;
    Button* b = pressed->GetComponent<Button>();
    ASSERT_NE(b, nullptr);
    // Runs the button's action directly, without the press and the wait that a pointer would need.
    b->DoFunction();
    // Waits for the options window to be on and findable after the language change before looking
    // for the cover inside it.
    StepUntil([&] { return mm->currentMenu == Menu::SoundOptions && eng::GameObject::Find("MenuSoundOptions"); }, 20);
    ASSERT_NE(eng::GameObject::Find("LanguageBackdrop"), nullptr) << "the change shows its cover";
    mm->GoToMenu(Menu::Title);
    Step();
    EXPECT_EQ(eng::GameObject::Find("LanguageBackdrop"), nullptr);
}

}  // namespace
