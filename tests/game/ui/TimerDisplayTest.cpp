// The game's time format, signed splits, the flashing timer text and the record window.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/level/LevelFixture.h"
#include "game/state/GameStateFixture.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/SaveKeys.h"
#include "game/state/TimeKeeper.h"
#include "game/ui/TimerDisplayWindow.h"
#include "game/ui/TimerText.h"
#include "support/WorldFixture.h"

namespace {

// Checks how times, signed splits and record values become text, and how a timer text flashes,
// finds its place and is linked up in a level. The two format tables call static formatters with
// plain values and need no world. The other tests work on live objects and read the colours,
// strings, positions or links found on them after frames have run. TimerTextTest repeats its cases
// at two step lengths through the static TimeKeeper::capDeltaTime, so its TearDown has to reset
// that value. The record window tests store times or a death count first, because the window shows
// what is saved.
constexpr float INF = std::numeric_limits<float>::infinity();
// NaN compares false with every number, so a formatter that only tests for ranges would let it
// slip through. Both format tables therefore carry a row for it.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// ---------------------------------------------------------------- TimeFormat

struct FormatCase {
    float seconds;
    // True asks for two decimals, false for one. It makes no difference from an hour up, where the
    // text has no decimals: 3725 reads 1:02:05 either way.
    bool hundredths;
    const char* shown;
};

class TimeFormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TimeFormatTable, Reads) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(TimerDisplayWindow::TimeFormat(c.seconds, c.hundredths), c.shown)
        << c.seconds << (c.hundredths ? " with" : " without") << " hundredths";
}

// The rows sit on both sides of each change of form, because the value has to be rounded before it
// is split into fields. With hundredths, 59.999 becomes 60.00 and so reads 01:00.00; splitting
// first would leave 59 whole seconds and a fraction that rounds up to 1.00. In the hour form the
// rounding is to whole seconds, so 3659.6 becomes 3660 and reads 1:01:00.
INSTANTIATE_TEST_SUITE_P(TimerDisplay, TimeFormatTable,
                         ::testing::Values(FormatCase{0, true, "00:00.00"}, FormatCase{0, false, "00:00.0"},
                                           FormatCase{75.456f, true, "01:15.46"}, FormatCase{75.456f, false, "01:15.5"},
                                           // Rounding carries into the minutes instead of showing 60 seconds.
                                           FormatCase{59.994f, true, "00:59.99"}, FormatCase{59.995f, true, "01:00.00"},
                                           FormatCase{59.999f, true, "01:00.00"}, FormatCase{59.94f, false, "00:59.9"},
                                           FormatCase{59.96f, false, "01:00.0"}, FormatCase{119.999f, true, "02:00.00"},
                                           // ... and into the hour form instead of showing 60 minutes.
                                           FormatCase{3599.99f, true, "59:59.99"},
                                           FormatCase{3599.999f, true, "1:00:00"},
                                           FormatCase{3599.94f, false, "59:59.9"},
                                           FormatCase{3599.96f, false, "1:00:00"}, FormatCase{3600, true, "1:00:00"},
                                           FormatCase{3725, true, "1:02:05"}, FormatCase{3725, false, "1:02:05"},
                                           FormatCase{3659.6f, true, "1:01:00"}, FormatCase{7199.5f, false, "2:00:00"},
                                           // The longest time shown, and everything beyond it.
                                           FormatCase{35999, true, "9:59:59"}, FormatCase{35999.9f, true, "9:59:59"},
                                           FormatCase{40000, false, "9:59:59"}, FormatCase{1e30f, true, "9:59:59"},
                                           FormatCase{INF, true, "9:59:59"},
                                           // Not a duration: never garbage.
                                           FormatCase{NaN, true, "00:00.00"}, FormatCase{-1.5f, true, "-00:01.50"}));

// ---------------------------------------------------------------- signed splits

struct SplitCase {
    // Seconds, where the sign is part of the result: a positive difference is shown with a plus, a
    // negative one with a minus.
    float difference;
    const char* shown;
};

class SplitFormatTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFormatTable, Reads) {
    EXPECT_EQ(TimerDisplayWindow::SplitFormat(GetParam().difference), GetParam().shown) << GetParam().difference;
}

// Both the sign and the form depend on the rounded value. -59.999 rounds to a full minute and
// takes the clock form, while -59.99 stays in plain seconds. 0.004 and -0.004 round to nothing and
// lose their sign, so neither +0.00 nor -0.00 can appear. The limit of 9:59:59 holds for the
// magnitude, as the -1e30 row shows.
INSTANTIATE_TEST_SUITE_P(TimerDisplay, SplitFormatTable,
                         ::testing::Values(SplitCase{1.25f, "+1.25"}, SplitCase{-0.5f, "-0.50"},
                                           SplitCase{-59.99f, "-59.99"}, SplitCase{59.99f, "+59.99"},
                                           // A minute or more: the sign, then the clock of the magnitude.
                                           SplitCase{-59.999f, "-01:00.00"}, SplitCase{-60, "-01:00.00"},
                                           SplitCase{-62.35f, "-01:02.35"}, SplitCase{75.456f, "+01:15.46"},
                                           SplitCase{-3725, "-1:02:05"}, SplitCase{-1e30f, "-9:59:59"},
                                           // Nothing to show either way.
                                           SplitCase{0, "0.00"}, SplitCase{0.004f, "0.00"}, SplitCase{-0.004f, "0.00"},
                                           SplitCase{NaN, "0.00"}));

// ---------------------------------------------------------------- TimerText

// A timer text with a shadow and an attached sprite, stepped at a fixed game step.
class TimerTextTest : public WorldTest, public ::testing::WithParamInterface<float> {
protected:
    // Differs from both flash colours, so a test can tell the resting state from either half of
    // the flash.
    static constexpr eng::Color BASE{0.2f, 0.3f, 0.4f, 1};

    void SetUp() override {
        // Sets the game time that one Step advances, which the flash test multiplies by its frame
        // count. It is set before the first Step so that each frame of the test has the same
        // length.
        TimeKeeper::capDeltaTime = GetParam();
        eng::GameObject* go = eng::GameObject::Create("Timer");
        text = go->AddComponent<eng::TextMesh>();
        text->color = BASE;
        eng::GameObject* shadowGo = eng::GameObject::Create("Shadow", go->transform());
        shadow = shadowGo->AddComponent<eng::TextMesh>();
        shadow->color = eng::Color::black();
        eng::GameObject* iconGo = eng::GameObject::Create("Icon", go->transform());
        icon = iconGo->AddComponent<eng::SpriteRenderer>();
        timer = go->AddComponent<TimerText>();
        timer->textMesh = text;
        timer->textMeshShadow = shadow;
        timer->attachedSpriteRend = icon;
        // There is no camera in this fixture, and the timer stays where it was created.
        // TimerTextPlacement covers the case where this flag is left alone.
        timer->dontChildToCamera = true;
        // The timer gets one frame with its links in place before the flash colours are set. The
        // text still has BASE at that point, which is the colour it must later return to.
        Step();
        timer->SetFlashColors(TimerText::FLASH_GREEN, TimerText::FLASH_WHITE);
    }
    // capDeltaTime is static and would otherwise carry this step length into whichever test runs
    // next.
    void TearDown() override { TimeKeeper::capDeltaTime = 0; }

    // Frames until the text's colour changes, at most limit.
    int FramesToSwap(int limit = 100) {
        // Taken anew on each call, so consecutive calls measure from one swap to the next. The
        // result counts the frame in which the new colour appears, and -1 means that no change
        // came within the limit, which the caller's check for more than 0 catches.
        eng::Color before = text->color;
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (text->color != before) return i;
        }
        return -1;
    }

    eng::TextMesh* text = nullptr;
    eng::TextMesh* shadow = nullptr;
    eng::SpriteRenderer* icon = nullptr;
    TimerText* timer = nullptr;
};

// Counts frames from the start of the flash and compares the total with the ideal time of each
// swap, instead of timing each interval alone. If every swap threw away the time by which it came
// late, the losses would add up over the twelve swaps and push the later ones out of the permitted
// range.
TEST_P(TimerTextTest, FlashesBetweenItsTwoColoursEveryFlashTime) {
    timer->SetFlash(true);
    Step();
    // The first swap comes at once; the base colour is neither flash colour.
    EXPECT_EQ(text->color, TimerText::FLASH_GREEN);
    EXPECT_EQ(icon->color, TimerText::FLASH_GREEN);
    // The shadow has to stay black: only the text and the attached sprite take the flash colours.
    EXPECT_EQ(shadow->color, eng::Color::black());

    float step = GetParam();
    int elapsed = 1;  // the frame of the first swap
    for (int swap = 0; swap < 12; ++swap) {
        int frames = FramesToSwap();
        ASSERT_GT(frames, 0);
        elapsed += frames;
        // A swap every FLASH_TIME of game time without drifting, give or take the step it lands in.
        float late = static_cast<float>(elapsed) * step - static_cast<float>(swap + 1) * TimerText::FLASH_TIME;
        // For swap 0 the elapsed time must lie between FLASH_TIME and FLASH_TIME plus one step,
        // for swap 1 between twice FLASH_TIME and that plus one step, and so on. The 1e-4 leaves
        // room for float rounding when a swap falls exactly on a frame.
        EXPECT_GT(late, -1e-4f) << "swap " << swap;
        EXPECT_LE(late, step + 1e-4f) << "swap " << swap;
        // Green was already shown by the first swap before the loop, so the even swaps here go to
        // white and the odd ones back to green.
        eng::Color expected = swap % 2 == 0 ? TimerText::FLASH_WHITE : TimerText::FLASH_GREEN;
        EXPECT_EQ(text->color, expected) << "swap " << swap;
        EXPECT_EQ(icon->color, expected);
    }
}

TEST_P(TimerTextTest, StoppingShowsTheBaseColourAtOnceAlsoOnTheSprite) {
    timer->SetFlash(true);
    Step(3);
    // Guards against an empty test: if the flash had not begun, the checks for BASE below would
    // pass without proving anything.
    ASSERT_NE(text->color, BASE);
    timer->SetFlash(false);
    // No Step lies between SetFlash and this check, so the call itself must restore the colour
    // instead of leaving it to the next frame. The sprite was never given BASE by the fixture; it
    // takes the base colour of the text.
    EXPECT_EQ(text->color, BASE);
    EXPECT_EQ(icon->color, BASE);
    // Runs on for a while to show that no swap left over from the flash still changes the text.
    Step(20);
    EXPECT_EQ(text->color, BASE);
}

// The next colour is chosen by looking at the one the text has now. Starting from BASE the first
// swap gives green, but here the text is a millionth away from green, so it must count as green
// and go to white. An exact comparison would show green a second time.
TEST_P(TimerTextTest, AColourWithinToleranceOfTheFirstCountsAsIt) {
    text->color = {0, 1 - 1e-6f, 0, 1};
    timer->SetFlash(true);
    Step();
    EXPECT_EQ(text->color, TimerText::FLASH_WHITE);
}

TEST_P(TimerTextTest, TextAndShadowTogether) {
    timer->SetText("01:15.46");
    EXPECT_EQ(text->text, "01:15.46");
    EXPECT_EQ(shadow->text, "01:15.46");
    EXPECT_EQ(timer->GetText(), "01:15.46");
    timer->EnableText(false);
    EXPECT_FALSE(text->enabled());
    EXPECT_FALSE(shadow->enabled());
    timer->EnableText(true);
    EXPECT_TRUE(text->enabled());
    EXPECT_TRUE(shadow->enabled());
}

// Two frame lengths, so that the swap timing is not proved merely for a step that happens to
// divide FLASH_TIME well.
INSTANTIATE_TEST_SUITE_P(TimerDisplay, TimerTextTest, ::testing::Values(1.0f / 60.0f, 0.02f));

using TimerTextPlacement = WorldTest;

TEST_F(TimerTextPlacement, HangsUnderTheCameraAtItsPlace) {
    eng::GameObject* camGo = eng::GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->AddComponent<eng::Camera>();
    camGo->transform()->SetPosition({300, 72, -10});
    eng::GameObject* go = eng::GameObject::Create("TimerText");
    auto* timer = go->AddComponent<TimerText>();
    timer->cameraRelativePos = {0, 74, 10};
    Step();
    // dontChildToCamera is not set here, so the timer makes itself a child of the camera. Its
    // cameraRelativePos becomes the local position unchanged, which puts it at (300, 146, 0) in
    // the world.
    EXPECT_EQ(go->transform()->parent(), camGo->transform());
    EXPECT_EQ(go->transform()->localPosition(), eng::Vector3(0, 74, 10));
}

using LevelTimerTexts = LevelTest;

TEST_F(LevelTimerTexts, EveryLevelHoldsItsThreeTimersUnderTheCamera) {
    OpenAndPlay();
    for (const char* name : {"TimerText", "TimerSplitText", "SevereTimerText"}) {
        SCOPED_TRACE(name);
        eng::GameObject* go = eng::GameObject::Find(name);
        ASSERT_NE(go, nullptr);
        TimerText* t = go->GetComponent<TimerText>();
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->textMesh);
        EXPECT_TRUE(t->textMeshShadow);
        EXPECT_NE(t->textMesh, t->textMeshShadow);
        EXPECT_EQ(go->transform()->parent(), eng::Camera::main()->transform());
    }
    // The controller's three fields must point at the very components found by name; a swapped
    // pair would send one timer's text to another.
    EXPECT_EQ(gm().timerText, eng::GameObject::Find("TimerText")->GetComponent<TimerText>());
    EXPECT_EQ(gm().timerSplitText, eng::GameObject::Find("TimerSplitText")->GetComponent<TimerText>());
    EXPECT_EQ(gm().severeTimerText, eng::GameObject::Find("SevereTimerText")->GetComponent<TimerText>());
}

// ---------------------------------------------------------------- the record window

class RecordWindow : public GameStateTest {
protected:
    void SetUp() override { BootAndSetUp(); }

    // Builds a window with two lines, each a text and its shadow on objects of their own, because
    // the window hides a line by switching its object off. The caller can still change fields on
    // the returned window until the first Step. The scene owns the objects; the arrays only point
    // to them.
    TimerDisplayWindow& Make(bool deathCounter, int id0, int id1) {
        eng::GameObject* go = eng::GameObject::Create("Records");
        for (size_t i = 0; i < 2; ++i) {
            eng::GameObject* t = eng::GameObject::Create("Value" + std::to_string(i), go->transform());
            texts[i] = t->AddComponent<eng::TextMesh>();
            eng::GameObject* s = eng::GameObject::Create("Shadow" + std::to_string(i), go->transform());
            shadows[i] = s->AddComponent<eng::TextMesh>();
        }
        auto* w = go->AddComponent<TimerDisplayWindow>();
        w->timerText = {texts[0], texts[1]};
        w->timerShadowText = {shadows[0], shadows[1]};
        w->srID = {id0, id1};
        w->includeDeathCounter = deathCounter;
        return *w;
    }

    std::array<eng::TextMesh*, 2> texts{};
    std::array<eng::TextMesh*, 2> shadows{};
};

// A stored time of 0 means that there is no record, so that line's object is switched off instead
// of showing 00:00.0. The other line reads 3725 as 3600 + 2 * 60 + 5, giving 1:02:05.
TEST_F(RecordWindow, ShowsTwoRecordsAndHidesAMissingOne) {
    om().savedSpeedrunTimes[OverMaster::SRMODE_SR_NORMAL_ANY] = 3725;
    om().savedSpeedrunTimes[OverMaster::SRMODE_SR_NORMAL_HUNDO] = 0;
    Make(false, OverMaster::SRMODE_SR_NORMAL_ANY, OverMaster::SRMODE_SR_NORMAL_HUNDO);
    Step(2);
    EXPECT_EQ(texts[0]->text, "1:02:05");
    EXPECT_EQ(shadows[0]->text, "1:02:05");
    EXPECT_TRUE(texts[0]->gameObject()->activeSelf());
    EXPECT_FALSE(texts[1]->gameObject()->activeSelf());
}

TEST_F(RecordWindow, ASlotOutsideTheRecordsShowsNothing) {
    // One id below the first slot and one equal to the number of modes, the nearest wrong values
    // on either side. Both must be caught before they are used as an index.
    Make(false, -1, OverMaster::NUM_SPEEDRUNMODES);
    Step(2);
    EXPECT_FALSE(texts[0]->gameObject()->activeSelf());
    EXPECT_FALSE(texts[1]->gameObject()->activeSelf());
}

TEST_F(RecordWindow, LaysItselfOutAgainWhenTheLanguageChanges) {
    ASSERT_TRUE(om().lm);
    // Both slots get a time, so neither line is hidden for want of a record.
    om().savedSpeedrunTimes[0] = 10;
    om().savedSpeedrunTimes[1] = 20;
    TimerDisplayWindow& w = Make(false, 0, 1);
    w.onlyOneDisplayWindow = true;
    w.windowSprites = {"Win/Two", "Win/TwoLarge", "Win/One", "Win/OneLarge"};
    for (int i = 0; i < LocalizationMaster::COUNT_LAN; ++i) w.headerSprites.push_back("Header/" + std::to_string(i));
    auto* window = eng::GameObject::Create("Window")->AddComponent<eng::SpriteRenderer>();
    auto* header = eng::GameObject::Create("Header")->AddComponent<eng::SpriteRenderer>();
    w.windowRend = window;
    w.headerRend = header;
    // Gives the shadow an offset of 1 from its text, which the layout has to keep each time it
    // moves the pair.
    shadows[0]->gameObject()->transform()->SetLocalPosition({1, -1, 0});
    om().lm->curLang = LocalizationMaster::LAN_JA;
    Step(2);
    EXPECT_EQ(window->sprite, "Win/OneLarge");
    EXPECT_EQ(header->sprite, "Header/13");
    EXPECT_EQ(texts[0]->gameObject()->transform()->localPosition().x, TimerDisplayWindow::TEXT_X_LARGE);
    EXPECT_EQ(shadows[0]->gameObject()->transform()->localPosition().x, TimerDisplayWindow::TEXT_X_LARGE + 1);

    // Changed while the window is already showing, with a single Step after it, so the window must
    // notice the new language by itself.
    om().lm->curLang = LocalizationMaster::LAN_FR;
    Step();
    EXPECT_EQ(window->sprite, "Win/One");
    EXPECT_EQ(header->sprite, "Header/1");
    EXPECT_EQ(texts[1]->gameObject()->transform()->localPosition().x, TimerDisplayWindow::TEXT_X);
    // The offset is still exactly 1 after a second layout; adding it to the shadow's previous
    // position would let it grow.
    EXPECT_EQ(shadows[0]->gameObject()->transform()->localPosition().x, TimerDisplayWindow::TEXT_X + 1);
    om().lm->curLang = LocalizationMaster::LAN_EN;
}

struct DeathCase {
    // False leaves the key unwritten, which must differ from a stored 0: the first shows an empty
    // text, the second shows 0.
    bool stored;
    int count;
    const char* shown;
};

class RecordWindowDeaths : public RecordWindow, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(RecordWindowDeaths, ShowsTheCountAsANumber) {
    if (GetParam().stored) DataMaster::SetInt(SaveKeys::SPEEDRUN_SEVERE_DEATHS, GetParam().count);
    om().savedSpeedrunTimes[OverMaster::SRMODE_SR_SEVERE_ANY] = 75.5f;
    // With the death counter on, the second line shows the count and not a record, so the 0 passed
    // as its id has no effect on the text. The first line still shows its time, here with one
    // decimal.
    Make(true, OverMaster::SRMODE_SR_SEVERE_ANY, 0);
    Step(2);
    EXPECT_EQ(texts[0]->text, "01:15.5");
    EXPECT_EQ(texts[1]->text, GetParam().shown);
    EXPECT_EQ(shadows[1]->text, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(TimerDisplay, RecordWindowDeaths,
                         ::testing::Values(DeathCase{true, 3, "3"}, DeathCase{true, 0, "0"}, DeathCase{false, 0, ""},
                                           // Not a count this game saves.
                                           DeathCase{true, -4, ""}, DeathCase{true, 5001, ""}));

}  // namespace
