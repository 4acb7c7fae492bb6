// The world map on its real scene: node states from the store, the unlock cascade and the
// interface lock around it, the info box, swiping, keys, and the boxes that stop time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ActionMap.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/QInput.h"
#include "game/state/DataMaster.h"
#include "game/state/GameStateFixture.h"
#include "game/state/SaveKeys.h"
#include "game/ui/BallCursor.h"
#include "game/ui/MapButtons.h"
#include "game/ui/MapMaster.h"
#include "MapFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextUtil.h"
#include "game/state/LocalizationMaster.h"
#include "game/ui/FontReplacer.h"
#include "game/ui/MessageText.h"
#include "game/ui/SevereModeInstructions.h"
#include "game/cutscenes/TitleKnight.h"
#include "game/ui/KnightDroppedObject.h"
#include "game/ui/Meter.h"
#include "game/ui/TimerText.h"

namespace {

using MapTest = MapFixture;

// Levels 1 to 5 earned since the last visit open one after another, 0.2 s apart from 0.1 s after
// the wipe has gone, and the interface, held through the whole load, comes back 0.2 s after the
// last; with nothing to open it comes back 0.1 s after the wipe. Both at 60 and 50 frames a second.
TEST_F(MapTest, TheCascadeOpensLevelsOnItsTimingsAndTheInterfaceLockOutlastsTheLoad) {
    struct Case {
        float dt;
        int toOpen;
    };
    for (Case c : {Case{1.0f / 60, 5}, Case{0.02f, 5}, Case{1.0f / 60, 0}, Case{0.02f, 0}}) {
        SCOPED_TRACE("dt " + std::to_string(c.dt) + ", opening " + std::to_string(c.toOpen));
        eng::Time::fixedStep = c.dt;
        // Only gotoState is raised here and state is left behind, and that gap is what the map has
        // to close. The loop further down takes the frame in which state reaches 1 as the moment a
        // level opens.
        OpenMap([&](OverMaster& o) {
            for (int l = 1; l <= c.toOpen; ++l) o.levelStates[l].gotoState = 1;
        });
        // Through the rest of the load nothing may be pressed.
        int guard = 0;
        // The lock is tested before each step, so the frame that reveals the map ends the loop
        // untested. The guard bounds the wait at 1000 frames in case the wipe never goes.
        while (!map().MapRevealed() && guard++ < 1000) {
            EXPECT_FALSE(map().InterfaceEnabled());
            Step();
        }
        // Indexed by level number, so slot 0 stays unused; -1 means the level has not been seen
        // open yet.
        std::vector<float> opened(static_cast<size_t>(c.toOpen + 1), -1);
        float enabledAt = -1;
        // Time is frame count times dt, not a running sum, so rounding does not build up against
        // the tolerance. Two seconds leaves room after the longest case, whose lock lasts 1.1 s.
        for (int f = 1; f * c.dt < 2.0f; ++f) {
            Step();
            float t = static_cast<float>(f) * c.dt;
            for (int l = 1; l <= c.toOpen; ++l)
                if (opened[l] < 0 && om().levelStates[l].state == 1) opened[l] = t;
            if (enabledAt < 0 && map().InterfaceEnabled()) enabledAt = t;
            // Once the lock has gone, it is checked again on each later frame up to the 2 s mark,
            // so a lock that is released and then taken again fails too.
            if (enabledAt >= 0) {
                EXPECT_TRUE(map().InterfaceEnabled() && !om().uiDisabled) << "the lock came back at " << t;
            }
        }
        for (int l = 1; l <= c.toOpen; ++l) {
            // Level 3, for example, is due at 0.1 + 0.2 * 2 = 0.5 s. The tolerance of one and a
            // half frames allows for the opening falling on a frame boundary: 0.025 s at 60 frames
            // a second, 0.03 s at 50.
            float want = MapMaster::CASCADE_FIRST_DELAY + MapMaster::CASCADE_STEP * static_cast<float>(l - 1);
            EXPECT_NEAR(opened[l], want, 1.5f * c.dt) << "level " << l;
            EXPECT_EQ(om().levelStates[l].gotoState, 1);
        }
        // The formula covers both kinds of case: five levels hold the lock for 0.1 + 0.2 * 5 = 1.1
        // s, which is 0.2 s after level 5 opens at 0.9 s, and no levels hold it for 0.1 s.
        float lockFor = MapMaster::CASCADE_FIRST_DELAY + MapMaster::CASCADE_STEP * static_cast<float>(c.toOpen);
        EXPECT_NEAR(enabledAt, lockFor, 1.5f * c.dt);
        // Saved at once: the next visit opens nothing again.
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::Level(0, std::max(1, c.toOpen), "State"), -1), c.toOpen > 0 ? 1 : 0);
    }
}

TEST_F(MapTest, NodesShowTheirLevelsSavedStatesAndARaisedGotoStateIsNotLowered) {
    // The first two arguments of LevelState are state and gotoState. Level 2 has state 1 but
    // gotoState 0, so the map has to bring gotoState up to the state instead of closing the level
    // again.
    OpenAndReveal([](OverMaster& o) {
        o.levelStates[0] = OverMaster::LevelState(2, 2, 1, 3, 50, 60, -1, true, 0);
        o.levelStates[1] = OverMaster::LevelState(1, 1, 0, 1, 40, 0, -1, true, 0);
        o.levelStates[2] = OverMaster::LevelState(1, 0, 0, 0, 0, 0, -1, false, 0);  // gotoState behind
        o.selectedLevel = 1;
    });
    Step(120);
    struct Row {
        int level;
        bool touchable;
        const char* look;  // the state, and the frames it shows
    };
    // Level 1 gets the selected look because selectedLevel is 1, while level 2 in the same state
    // has the plain one. A null look marks a closed node, whose collider and renderer must both be
    // off, so it can be neither seen nor pressed.
    for (Row r : {Row{0, true, "LevelButton_Green"}, Row{1, true, "LevelButton_RedSelected"},
                  Row{2, true, "LevelButton_Red"}, Row{3, false, nullptr}, Row{52, false, nullptr}}) {
        SCOPED_TRACE(r.level);
        LevelButton& b = node(r.level);
        EXPECT_EQ(b.coll->enabled(), r.touchable);
        EXPECT_EQ(b.rend->enabled(), r.touchable);
        if (r.look) {
            EXPECT_TRUE(b.anim->GetCurrentAnimatorStateInfo(0).IsName(r.look));
            // rfind with start 0 matches only at the beginning, so this is a prefix test. The
            // frame number after the underscore changes as the node animates and is left open.
            EXPECT_EQ(b.rend->sprite.rfind(std::string("Map/") + r.look + "_", 0), 0u) << b.rend->sprite;
        }
    }
    // The raised value has to reach both the state in memory and the saved data.
    EXPECT_EQ(om().levelStates[2].gotoState, 1);
    EXPECT_EQ(DataMaster::GetInt(SaveKeys::Level(0, 2, "GoToState")), 1);
}

// Sixteen 22.5-degree sectors about the cursor fold onto eight stretches, opposite ways sharing one.
TEST(BallCursorStretch, OppositeDirectionsShareAStretchAndSquashTurnsItAQuarter) {
    struct Row {
        eng::Vector3 move;
        bool squash;
        int stretch;
    };
    // The indices run clockwise from straight up in steps of 22.5 degrees: 45 degrees is 2, 90 is
    // 4, and up-left shares 6 with down-right. The move (1, 0.05) is about 3 degrees off the axis,
    // inside the half sector of 11.25, so it still gives 4. A squash adds a quarter turn, 2 + 4 =
    // 6, and no movement at all gives 0.
    for (Row r : {Row{{0, 1, 0}, false, 0}, Row{{0, -1, 0}, false, 0}, Row{{1, 1, 0}, false, 2},
                  Row{{-1, -1, 0}, false, 2}, Row{{1, 0, 0}, false, 4}, Row{{-1, 0, 0}, false, 4},
                  Row{{-1, 1, 0}, false, 6}, Row{{1, 0.05f, 0}, false, 4}, Row{{1, 1, 0}, true, 6},
                  Row{{0, 0, 0}, false, 0}})
        EXPECT_EQ(BallCursor::GetStretchAngle(r.move, r.squash), r.stretch) << r.move.x << ", " << r.move.y;
}

TEST_F(MapTest, TimesReadAsMinutesAndHundredthsAndNoneAsABlank) {
    struct Row {
        float t;
        const char* shown;
    };
    // A time of 0 means no record and gives one space, not an empty string. 75.5 s splits into 1
    // minute and 15.50 s, and both parts are padded to two digits.
    for (Row r : {Row{0, " "}, Row{75.5f, "01:15.50"}, Row{59.25f, "00:59.25"}, Row{600, "10:00.00"}})
        EXPECT_EQ(MapMaster::TimeToString(r.t), r.shown) << r.t;
}

TEST_F(MapTest, TheInfoBoxShowsTheSelectedLevelsGemsRecordsAndFoundTreasure) {
    OpenAndReveal([](OverMaster& o) {
        o.levelStates[4] = OverMaster::LevelState(1, 1, 1, 2, 75.5f, 0, -1, true, 0);  // holds treasure 0
        o.levelStates[5] = OverMaster::LevelState(1, 1, 0, 1, 0, 90, -1, true, 0);
        o.treasureCollection[0] = true;
    });
    Step(120);
    map().SelectLevel(4);
    EXPECT_EQ(map().gemMeter->rend->sprite, "HUD/GemMeter_6") << "two green gems and the blue one";
    EXPECT_EQ(map().timerTextAny->GetText(), "Best\n01:15.50");
    // Level 4 has no full-completion time, so the second line is the single space that
    // TimeToString gives for 0; the label and the line break stay.
    EXPECT_EQ(map().timerTextHundo->GetText(), "100%\n ");
    EXPECT_TRUE(map().treasureIcon->activeSelf());
    EXPECT_FLOAT_EQ(map().treasureIcon->transform()->localPosition().x, 100);
    // With the treasure icon shown, the meter stands at 70 instead of 78, moved 8 to the left to
    // make room for it.
    EXPECT_FLOAT_EQ(map().gemMeter->transform()->localPosition().x, 70);
    // Choosing level 5 on the same map proves that nothing of level 4 is left: the icon has to go
    // off, the meter has to move back to 78, and the record lines have to be written again.
    map().SelectLevel(5);
    EXPECT_EQ(map().gemMeter->rend->sprite, "HUD/GemMeter_1");
    EXPECT_EQ(map().timerTextHundo->GetText(), "100%\n01:30.00");
    EXPECT_FALSE(map().treasureIcon->activeSelf());
    EXPECT_FLOAT_EQ(map().gemMeter->transform()->localPosition().x, 78);
}

TEST_F(MapTest, TheInfoBoxCyclesByDifficultyAndSpeedrun) {
    OpenAndReveal([](OverMaster&) {});
    struct Row {
        int difficulty;
        bool speedrun;
        std::vector<int> order;  // from contents 0
    };
    // Normal play goes round all three contents. The hard speedrun leaves out 2 and alternates
    // between 1 and 0. Severe leaves out 0 once it has moved off it, with or without a speedrun,
    // so the cycle there is 1, 2, 1, 2.
    for (const Row& r : {Row{OverMaster::DIF_NORMAL, false, {1, 2, 0, 1}}, Row{OverMaster::DIF_HARD, true, {1, 0, 1}},
                         Row{OverMaster::DIF_SEVERE, false, {1, 2, 1, 2}}, Row{OverMaster::DIF_SEVERE, true, {1, 2, 1}}}) {
        SCOPED_TRACE(std::to_string(r.difficulty) + (r.speedrun ? " speedrun" : ""));
        om().currentDifficulty = r.difficulty;
        om().inSpeedrun = r.speedrun;
        // Each row starts from 0, even on severe, where the cycle does not come back to it; this
        // covers a box that still shows contents 0 when the cycling starts.
        map().displayBoxContents = 0;
        for (int want : r.order) {
            map().CycleDisplayBoxContents();
            EXPECT_EQ(map().displayBoxContents, want);
        }
    }
    om().inSpeedrun = false;
}

// A swipe is a move of more than the threshold within one frame: a slow drag of any length
// does nothing, a flick goes to the next world (left) or back (right); never past the ends.
TEST_F(MapTest, OnlyAFlickAboveTheThresholdSwitchesWorlds) {
    OpenAndReveal([](OverMaster& o) {
        // state and gotoState are set together, so no level is left waiting to open and no cascade
        // holds the interface when the swipes begin.
        for (int l = 0; l <= 8; ++l) o.levelStates[l].state = o.levelStates[l].gotoState = 1;
    });
    Step(120);
    ASSERT_FALSE(om().uiDisabled);
    const float th = 30;
    struct Row {
        float startWorld;
        float perFrame;  // screen pixels, negative to the left
        int frames;
        int worldAfter;
    };
    // The slow drag covers 29 * 12 = 348 pixels and still changes nothing, because no single frame
    // passes 30; one frame of 31 is enough. The last two rows push outwards from world 0 and from
    // world 1 and must stay put.
    for (Row r : {Row{0, -(th - 1), 12, 0}, Row{0, -(th + 1), 1, 1}, Row{1, th + 1, 1, 0}, Row{0, th + 1, 1, 0},
                  Row{1, -(th + 20), 1, 1}}) {
        SCOPED_TRACE(std::to_string(r.perFrame) + " x " + std::to_string(r.frames));
        // SwitchWorld takes a step relative to the current world, not a target. The difference
        // puts each row in its starting world whatever the row before left behind, and it is 0
        // when the map is already there.
        map().SwitchWorld(static_cast<int>(r.startWorld) - map().currentWorld);
        map().touchThreshold = th;
        Step(60);
        float x = 1400;
        // The press gets a frame of its own, so that the first move is measured between two frames
        // and not lost in the one where the pointer goes down.
        Input("pointer down " + std::to_string(static_cast<int>(x)) + " 540");
        Step();
        for (int i = 0; i < r.frames; ++i) {
            x += r.perFrame;
            Input("pointer move " + std::to_string(static_cast<int>(std::lround(x))) + " 540");
            Step();
        }
        Input("pointer up " + std::to_string(static_cast<int>(std::lround(x))) + " 540");
        Step();
        EXPECT_EQ(map().currentWorld, r.worldAfter);
    }
}

TEST_F(MapTest, KeysStepBetweenOpenNodesAndReturnEntersTheSelectedLevel) {
    OpenAndReveal([](OverMaster& o) {
        for (int l = 0; l <= 2; ++l) o.levelStates[l].state = o.levelStates[l].gotoState = 1;
    });
    // StepUntil gives a negative number when the condition is not met in time. The keys move on
    // from the selected node, so node 0 has to be selected before the first one is sent.
    ASSERT_GE(StepUntil([&] { return node(0).currentlySelected; }), 0);
    struct Row {
        const char* key;
        int selected;
    };
    // The third Right stays on 2 because level 3 is not open. Left then goes back to 1, which is
    // the level that Return enters below.
    for (Row r : {Row{"Right", 1}, Row{"Right", 2}, Row{"Right", 2}, Row{"Left", 1}}) {
        Tap(r.key);
        Step();
        EXPECT_EQ(map().selectedLevel, r.selected) << r.key;
    }
    Tap("Return");
    EXPECT_TRUE(om().loading);
    ASSERT_TRUE(ReachScene(OverMaster::OFFSET_FIRST_LEVEL + 1));
    EXPECT_TRUE(om().showedTutorial[OverMaster::TUTORIAL_MAP_BUTTON]);
}

TEST_F(MapTest, ANodePressedWhileALoadIsUnderWayDoesNothing) {
    OpenAndReveal([](OverMaster&) {});
    // The node must already be selected, since only then would another press enter its level, and
    // the interface must be free, so that the load started next is the only thing that can stop
    // the press.
    ASSERT_GE(StepUntil([&] { return node(0).currentlySelected && !om().uiDisabled; }), 0);
    om().GoToTitle();
    Step();
    // The press goes straight to DoFunction, past the pointer and its hit test, so the button
    // itself has to turn it down.
    node(0).DoFunction();  // a second press on the selected node would enter the level
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_TITLE));
    // The extra 120 frames give a second load, had the press started one, time to replace the
    // title scene.
    Step(120);
    EXPECT_EQ(world.ActiveScene(), OverMaster::SCENE_TITLE);
    EXPECT_FALSE(om().uiDisabled);
}

TEST_F(MapTest, RegainingFocusLeavesTimeStoppedUnderTheQuitBoxAndTheSevereCard) {
    OpenAndReveal([](OverMaster&) {});
    Step(120);
    struct Row {
        const char* what;
        std::function<void()> open, close;
    };
    // Each box comes with its own way in and out. The quit box is closed by a direct call, while
    // the severe card runs as a routine that ends on Return.
    std::vector<Row> rows = {
        {"quit box", [&] { om().QuitToTitle(); }, [&] { map().ShowConfirmQuit(false, false); }},
        {"severe card", [&] { map().StartRoutine(map().DisplaySevereRules()); }, [&] { Tap("Return"); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        r.open();
        Step(2);
        ASSERT_EQ(eng::Time::timeScale, 0);
        // Losing and regaining focus are stepped separately, so that both changes are really
        // handled; sent within one frame they could cancel out.
        Input("focus lost");
        Step();
        Input("focus gained");
        Step(2);
        EXPECT_EQ(eng::Time::timeScale, 0);
        r.close();
        Step();
        EXPECT_EQ(eng::Time::timeScale, 1);
        // The interface lock is cleared by hand, so the next box opens from the same state as the
        // first.
        om().uiDisabled = false;
    }
    // With no box open, focus brings time back.
    Input("focus lost");
    Step();
    EXPECT_EQ(eng::Time::timeScale, 0);
    Input("focus gained");
    Step();
    EXPECT_EQ(eng::Time::timeScale, 1);
}

// ------------------------------------------------------------------ the severe card

// In every language the card takes the dictionary's words for its rules, grows to its widest line
// and centres each line, icon and text together, by that line's own width; it fits the view.
TEST_F(MapTest, TheSevereCardSizesAndCentresItsTranslatedRulesInEveryLanguage) {
    // The map is opened afresh for each language because the card lays itself out once and then
    // switches its layout off; changing the language on a card already shown would not measure it
    // again.
    for (int lang = 0; lang < LocalizationMaster::COUNT_LAN; ++lang) {
        SCOPED_TRACE("language " + std::to_string(lang));
        OpenAndReveal([&](OverMaster& o) { o.lm->SetLanguage(lang); });
        eng::GameObject* card = map().severeRules.Get();
        ASSERT_NE(card, nullptr);
        map().StartRoutine(map().DisplaySevereRules());
        Step(2);
        auto* layout = card->GetComponent<SevereModeInstructions>();
        ASSERT_NE(layout, nullptr);
        EXPECT_FALSE(layout->enabled()) << "laid out once, on its first frame";
        ASSERT_EQ(layout->textRend.size(), 3u);
        ASSERT_EQ(layout->icons.size(), 3u);
        float widest = 0;
        for (size_t i = 0; i < layout->textRend.size(); ++i) {
            eng::TextMesh* line = layout->textRend[i].Get();
            const auto* message = line->gameObject()->GetComponent<MessageText>();
            ASSERT_NE(message, nullptr);
            LocalizationMaster& lm = *om().lm;
            EXPECT_EQ(line->text, eng::TextUtil::ToUpper(lm.GetLocalizedText(message->baseText), lm.GetLanguagePrefix()));
            // English is left out because its base text may be the very words shown; in the other
            // languages, equal strings would mean that the entry was not translated.
            if (lang != LocalizationMaster::LAN_EN) {
                EXPECT_NE(lm.GetLocalizedText(message->baseText), message->baseText) << "translated";
            }
            EXPECT_EQ(line->font, FontReplacer::ChoiceFor(lang, FontReplacer::FONT_NORM).font);
            const float half = line->GetBounds().width / 2;
            EXPECT_GT(half, 4) << "a line with words";
            // 48 is the fixed width around the text, for icon, gaps and padding. A text 100.6 wide
            // asks for 148.6, and the widest of the three lines decides the window, which is
            // rounded down to 148.
            widest = std::max(widest, 2 * half + 48);
            // The line runs from the card's padding before the icon to 14 past the text.
            const eng::Vector3 icon = layout->icons[i]->transform()->localPosition();
            const eng::Vector3 text = line->transform()->localPosition();
            const float left = icon.x - SevereModeInstructions::GLYPH_WIDTH / 2 - SevereModeInstructions::PADDING;
            const float right = text.x + 2 * half + SevereModeInstructions::PADDING + 2;
            // Positions are measured from the middle of the card, so a centred line ends equally
            // far out on both sides, say -70 and 70, and the two add up to 0.
            EXPECT_NEAR(left + right, 0, 1e-3f) << "centred";
            EXPECT_NEAR(text.x - icon.x, SevereModeInstructions::GLYPH_WIDTH / 2 + SevereModeInstructions::SPACING, 1e-3f);
            EXPECT_FLOAT_EQ(text.y, icon.y);
            // The three lines stand at -19, 0 and 19, evenly spaced about the middle, which is why
            // the window height checked below is a fixed 68.
            EXPECT_FLOAT_EQ(text.y, -19 + 19 * static_cast<float>(i));
        }
        const eng::SpriteRenderer* window = layout->windowRend.Get();
        ASSERT_NE(window, nullptr);
        EXPECT_FLOAT_EQ(window->size.x, std::floor(widest));
        EXPECT_FLOAT_EQ(window->size.y, 68);
        EXPECT_LE(window->size.x, MapMaster::SCREEN_WIDTH) << "the card fits the view";
        // Return closes the card and sets time going again; the next language's map must not be
        // opened with time stopped.
        Tap("Return");
        Step();
        ASSERT_EQ(eng::Time::timeScale, 1);
    }
    om().lm->SetLanguage(LocalizationMaster::LAN_EN);
}

// A new game's opening shows the map before world 1 (world -1) while its knight tosses up the
// treasures of world 1, the one that opens, although the stored world is already 0.
TEST_F(MapTest, TheNewGameKnightDropsTheTreasuresOfTheFirstWorld) {
    // With the map tutorial marked as not yet shown, the map plays the opening of a new game.
    OpenMap([](OverMaster& o) { o.showedTutorial[OverMaster::TUTORIAL_MAP] = false; });
    eng::GameObject* knight = map().knight.Get();
    ASSERT_NE(knight, nullptr);
    ASSERT_GE(StepUntil([&] { return knight->activeSelf(); }, 1200), 0);
    Step(2);
    EXPECT_EQ(map().currentWorld, -1);
    EXPECT_EQ(om().currentWorld, 0);
    auto* k = knight->GetComponent<TitleKnight>();
    ASSERT_NE(k, nullptr);
    // The treasures expected are those of the stored world 0, numbers 0 and 1. A knight that went
    // by the map's own world would work from -1 here.
    for (const auto& [element, treasure] : {std::pair{TitleKnight::TREASURE_A, 0}, {TitleKnight::TREASURE_B, 1}}) {
        auto* drop = k->droppedObjects[static_cast<size_t>(element)]->GetComponent<KnightDroppedTreasure>();
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->which, treasure) << "element " << element;
    }
}

// ------------------------------------------------------------------ animations

// Open nodes pulse in their state's look, a boss node in its crowned one under the same state
// names; the selected node blinks; a node opening shows its burst through to its last frame; the
// cursor sets off stretched the way it goes and rolls once it arrives.
TEST_F(MapTest, NodesBurstsAndTheCursorAnimateTheirStates) {
    // One map holds every look needed: levels 0 to 5 finished and green, level 6 with only
    // gotoState raised so that it bursts open, and level 7 as the open boss node, which is also
    // the selected one.
    OpenMap([](OverMaster& o) {
        for (int l = 0; l <= 5; ++l) o.levelStates[l] = OverMaster::LevelState(2, 2, 0, 0, 10, 0, -1, true, 0);
        o.levelStates[6].gotoState = 1;  // opens on this visit
        o.levelStates[7] = OverMaster::LevelState(1, 1, 0, 0, 0, 0, -1, true, 0);  // the boss, open
        o.selectedLevel = 7;
    });
    std::vector<std::string> burst;
    for (int f = 0; f < 150; ++f) {
        Step();
        // The burst object is fetched again on each frame, because it may be missing or switched
        // off for part of the run. A sprite is noted only when it differs from the last one noted.
        eng::GameObject* b = node(6).explosionAnim.Get();
        auto* burstRend = b ? b->GetComponent<eng::SpriteRenderer>() : nullptr;
        if (b && b->activeSelf() && burstRend && (burst.empty() || burst.back() != burstRend->sprite))
            burst.push_back(burstRend->sprite);
    }
    // Comparing the whole list catches a burst that is cut off before its last frame, plays out of
    // order or runs a second time.
    EXPECT_EQ(burst, (std::vector<std::string>{"Map/Burst_0", "Map/Burst_1", "Map/Burst_2", "Map/Burst_3"}));
    const struct {
        int level;
        const char* state;
        const char* look;
    } rows[] = {{0, "LevelButton_Green", "Map/LevelButton_Green_"},
                {5, "LevelButton_Green", "Map/LevelButton_Green_"},
                {6, "LevelButton_Red", "Map/LevelButton_Red_"},
                {7, "LevelButton_RedSelected", "Map/BossButton_RedSelected_"}};
    for (const auto& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        Step(40);
        ASSERT_NE(node(r.level).anim.Get(), nullptr);
        EXPECT_TRUE(node(r.level).anim->GetCurrentAnimatorStateInfo(0).IsName(r.state));
        EXPECT_EQ(node(r.level).rend->sprite.rfind(r.look, 0), 0u) << node(r.level).rend->sprite;
    }
    // The sets keep distinct sprites only, so 90 frames of a two-frame animation come down to two
    // entries, and a node that stands still gives one.
    std::map<int, std::set<std::string>> looks;
    for (int f = 0; f < 90; ++f) {
        Step();
        for (int l : {0, 7}) looks[l].insert(node(l).rend->sprite);
    }
    EXPECT_EQ(looks[0].size(), 2u) << "an open node pulses";
    EXPECT_EQ(looks[7].size(), 2u) << "the selected boss node blinks";
    for (const std::string& s : looks[7]) EXPECT_EQ(s.rfind("Map/BossButton_RedSelected_", 0), 0u) << s;

    BallCursor& cursor = *map().ballCursor;
    auto* cursorAnim = cursor.GetComponent<eng::Animator>();
    auto* cursorRend = cursor.GetComponent<eng::SpriteRenderer>();
    ASSERT_TRUE(cursorAnim && cursorRend);
    const eng::Vector3 p = cursor.transform()->position();
    // A move of 40 right and 40 up is the diagonal that GetStretchAngle maps to 2, hence the
    // Stretch2 state one frame later.
    cursor.SetDest({p.x + 40, p.y + 40, p.z});
    Step();
    EXPECT_TRUE(cursorAnim->GetCurrentAnimatorStateInfo(0).IsName("Ball_Stretch2"));
    EXPECT_EQ(cursorRend->sprite, "Ball/Stretch2_0");
    Step(90);
    EXPECT_TRUE(cursorAnim->GetCurrentAnimatorStateInfo(0).IsName("Ball_MoveRight"));
    EXPECT_EQ(cursorRend->sprite.rfind("Ball/MoveRight_", 0), 0u) << cursorRend->sprite;
}

}  // namespace
