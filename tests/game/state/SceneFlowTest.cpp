// The road between scenes: one load at a time behind a wipe, levels behind their cutscenes,
// and every request for a scene or level that does not exist refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameStateFixture.h"
#include "game/state/AnalyticsMaster.h"
#include "game/state/MusicMaster.h"
#include "game/state/SaveKeys.h"
#include "game/state/ScreenWipe.h"
#include "game/ui/MapMaster.h"

namespace {

using Flow = FlowTest;
using LS = OverMaster::LevelState;

// While the cutscene plays, LoadLevel has left currentLevel alone and put the destination in
// cutsceneNext instead. Code that runs during a cutscene must read cutsceneNext to learn which
// level follows: here attachment 3 on level 20 leads to scene 63 first, with 20 waiting.
TEST_F(Flow, ALevelWithItsCutsceneAttachedPlaysTheCutsceneFirst) {
    StartAt(OverMaster::SCENE_MAP);
    om().levelStates[20].cutsceneAttached = 3;
    int before = om().currentLevel;
    om().LoadLevel(20);
    ASSERT_TRUE(ReachScene(63));
    EXPECT_EQ(om().currentLevel, before);
    EXPECT_EQ(om().cutsceneNext, 20);

    // What the cutscene does when it ends: the attachment is spent, saved, and the level loads.
    om().levelStates[om().cutsceneNext].cutsceneAttached = -1;
    // The attachment has to be cleared before the second LoadLevel, which would otherwise find it
    // still set and go to the cutscene again. Saving it as -1 keeps a later run of slot 0 from
    // replaying it.
    om().SaveLevelState(om().cutsceneNext);
    om().LoadLevel(om().cutsceneNext);
    ASSERT_TRUE(ReachScene(20 + OverMaster::OFFSET_FIRST_LEVEL));
    EXPECT_EQ(om().currentLevel, 20);
    EXPECT_EQ(DataMaster::GetInt(SaveKeys::Level(0, 20, "CutsceneAttached")), -1);
}

// A load in progress locks the UI and turns further requests away instead of queueing them. The
// refusal covers plain scenes and levels alike, so both calls made during the load add their own
// "Already loading!" line, which gives the count of 2.
TEST_F(Flow, ASecondRequestWhileLoadingIsDropped) {
    StartAt(OverMaster::SCENE_MAP);
    om().LoadLevel(4);
    EXPECT_TRUE(om().loading);
    EXPECT_TRUE(om().UIDisabled());
    om().GoToSoundTest();
    om().LoadLevel(5);
    EXPECT_EQ(log.Count("Already loading!"), 2);
    ASSERT_TRUE(ReachScene(4 + OverMaster::OFFSET_FIRST_LEVEL));
    // The dropped LoadLevel kept what it had changed before asking.
    EXPECT_EQ(om().currentLevel, 5);
    // Thirty more frames give a wrongly queued request time to surface. The scene must still be
    // that of level 4, even though currentLevel already says 5.
    Step(30);
    EXPECT_EQ(world.ActiveScene(), 4 + OverMaster::OFFSET_FIRST_LEVEL);
    EXPECT_FALSE(om().UIDisabled());
}

// The same frame count is expected at every time scale, which holds only if the wipe moves by
// unscaled time. Driven by game time it would take four times as long at 0.25 and would never
// finish at 0, leaving the load stuck behind it.
TEST_F(Flow, TheWipeRunsInRealTimeWhileGameTimeStandsStill) {
    StartAt(OverMaster::SCENE_MAP);
    for (float scale : {0.0f, 0.25f, 1.0f}) {
        eng::Time::timeScale = scale;
        double gameTime = eng::Time::time;
        om().GoToTitle();
        // 272 units at 1200 per second of real time: 14 frames of 1/60 s, seen done at the next frame's end.
        EXPECT_EQ(StepUntil([&] { return om().screenWiped; }, 100), 15) << "time scale " << scale;
        ASSERT_TRUE(ScreenWipe::Instance());
        EXPECT_EQ(ScreenWipe::Instance()->X(), ScreenWipe::WIPE_COVER_X);
        EXPECT_TRUE(ScreenWipe::Instance()->IsShown());
        ASSERT_TRUE(ReachScene(OverMaster::SCENE_TITLE, 100)) << "time scale " << scale;
        EXPECT_FALSE(ScreenWipe::Instance()->IsShown());
        EXPECT_EQ(ScreenWipe::Instance()->X(), ScreenWipe::WIPE_END_X);
        // Only a scale of 0 allows an exact comparison, since at the other scales the game clock
        // moves on during the load. It proves that the whole trip, wipe and scene change included,
        // needed no game time.
        if (scale == 0) {
            EXPECT_EQ(eng::Time::time, gameTime);
        }
        eng::Time::timeScale = 1;
        om().GoToMap();
        ASSERT_TRUE(ReachScene(OverMaster::SCENE_MAP));
    }
}

// The quit box freezes time and locks the UI, yet choosing to quit must still get through:
// GoToTitle is not blocked by UIDisabled, and the wipe does not wait for game time. The lock has
// to be gone once the title is up, or its menu could not be used.
TEST_F(Flow, TheQuitBoxStopsTimeAndTheTitleStillLoads) {
    struct Case {
        bool inSpeedrun;
        const char* message;
    };
    StartAt(OverMaster::SCENE_MAP);
    for (Case c : {Case{false, "Quit to title?"}, Case{true, "Quit speedrun?"}}) {
        om().inSpeedrun = c.inSpeedrun;
        om().QuitToTitle();
        ASSERT_TRUE(om().mapm);
        EXPECT_TRUE(om().mapm->confirmQuitShown);
        EXPECT_EQ(om().mapm->confirmQuitMessage, c.message);
        EXPECT_EQ(eng::Time::timeScale, 0);
        EXPECT_TRUE(om().UIDisabled());
        om().GoToTitle();
        ASSERT_TRUE(ReachScene(OverMaster::SCENE_TITLE, 100));
        EXPECT_FALSE(om().UIDisabled());
        // Time is set running again by hand, so this test makes no demand on whether the title
        // load does so. The second round then opens the box from the map under the same conditions
        // as the first.
        eng::Time::timeScale = 1;
        om().GoToMap();
        ASSERT_TRUE(ReachScene(OverMaster::SCENE_MAP));
    }
}

// The pause flag is static and outlives the scene it was set in, so a load has to clear it or the
// new level would start frozen. It is set beforehand here to show that the load itself resets it.
TEST_F(Flow, EveryLoadEndsWithPlayUnpausedAndTheUiFree) {
    StartAt(OverMaster::SCENE_MAP);
    GameMaster::gamePaused = true;
    // A first visit holds play for the title card.
    om().levelStates[0].haveVisited = true;
    om().LoadLevel(0);
    EXPECT_TRUE(om().UIDisabled());
    ASSERT_TRUE(ReachScene(OverMaster::OFFSET_FIRST_LEVEL));
    EXPECT_FALSE(GameMaster::gamePaused);
    EXPECT_FALSE(om().UIDisabled());
    // lastScene holds the scene that was left, not the one just entered, while currentLevel
    // already names the new level.
    EXPECT_EQ(om().lastScene, OverMaster::SCENE_MAP);
    EXPECT_EQ(om().currentLevel, 0);
    ASSERT_TRUE(om().am);
    EXPECT_EQ(om().am->levelName, "1-1 Waddler's Way");
}

TEST_F(Flow, MusicFollowsTheDifficultyAcrossARestart) {
    struct Case {
        int difficulty;
        std::vector<std::string> calls;
    };
    // The music table is read one place up from the level number, so level 12 uses entry 13 and
    // level 0 uses entry 1.
    const int level = 12, n = level + 1;
    StartAt(level + OverMaster::OFFSET_FIRST_LEVEL);
    // On severe a restart makes no music calls at all, so the track plays on through the reload.
    // On hard and normal it fades, is preloaded and starts over. The T marks where the track
    // number goes, because the expected text depends on the music table.
    for (const Case& c : {Case{OverMaster::DIF_SEVERE, {}},
                          Case{OverMaster::DIF_HARD, {"FadeTrack 0.5", "PreloadTrack T", "PlayTrack T"}},
                          Case{OverMaster::DIF_NORMAL, {"FadeTrack 0.5", "PreloadTrack T", "PlayTrack T"}}}) {
        MusicMaster* mum = om().mum;
        ASSERT_NE(mum, nullptr);
        std::string track = std::to_string(mum->levelMusicIndex[n]);
        EXPECT_EQ(mum->currentMusic, mum->levelMusicIndex[n]);
        om().SetDifficulty(c.difficulty);
        // Cleared after SetDifficulty and just before the restart, so that the list holds the
        // calls of the restart alone.
        mum->calls.clear();
        om().RestartLevel();
        ASSERT_TRUE(ReachScene(level + OverMaster::OFFSET_FIRST_LEVEL));
        std::vector<std::string> expected;
        // Only entries ending in T are changed: with track 7, "PlayTrack T" becomes "PlayTrack 7",
        // while "FadeTrack 0.5" ends in a digit and passes through as it is.
        for (std::string call : c.calls)
            expected.push_back(call.back() == 'T' ? call.substr(0, call.size() - 1) + track : call);
        EXPECT_EQ(mum->calls, expected) << "difficulty " << c.difficulty;
    }
}

// Severe keeps the music going across a restart, but not across a visit to the map. Coming back
// in, the level's track is started with a single PlayTrack, without the fade and preload that a
// restart makes on the easier settings.
TEST_F(Flow, OnSevereALevelEnteredFromTheMapStartsItsTrackAgain) {
    StartAt(OverMaster::OFFSET_FIRST_LEVEL);
    om().SetDifficulty(OverMaster::DIF_SEVERE);
    MusicMaster* mum = om().mum;
    om().GoToMap();
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_MAP));
    mum->calls.clear();
    om().LoadLevel(0);
    ASSERT_TRUE(ReachScene(OverMaster::OFFSET_FIRST_LEVEL));
    EXPECT_EQ(mum->calls, (std::vector<std::string>{"PlayTrack " + std::to_string(mum->levelMusicIndex[1])}));
    mum->calls.clear();
    om().GoToTitle();
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_TITLE));
    // The loader only fades; the title starts its own track.
    EXPECT_EQ(mum->calls, (std::vector<std::string>{"FadeTrack 0.5", "PlayTrack 2"}));
}

TEST_F(Flow, GoToNextLevelFollowsTheWorldsAndRefusesPastTheLast) {
    struct Case {
        int level;
        bool inSpeedrun;
        int world;
        int scene;  // -1: refused
        int worldAfter;
    };
    // Level 3 leads straight to level 4, but level 7, a world's boss, and level 52, the last one,
    // lead back to the map. A speedrun skips the map: from 41 it goes on to 42 and moves
    // currentWorld from 4 to 5. With no map to fall back on, 52 in a speedrun is refused, as is
    // -1.
    const Case cases[] = {
        {3, false, 0, 4 + OverMaster::OFFSET_FIRST_LEVEL, 0},
        {7, false, 0, OverMaster::SCENE_MAP, 0},
        {52, false, 5, OverMaster::SCENE_MAP, 5},
        {41, true, 4, 42 + OverMaster::OFFSET_FIRST_LEVEL, 5},
        {52, true, 5, -1, 5},
        {-1, false, 0, -1, 0},
    };
    StartAt(OverMaster::SCENE_MAP);
    for (const Case& c : cases) {
        om().currentLevel = c.level;
        om().currentWorld = c.world;
        om().inSpeedrun = c.inSpeedrun;
        log.Clear();
        om().GoToNextLevel();
        // A refusal must leave loading false, or the next row's request would be dropped as a
        // second one. The log line has to name the method that refused.
        if (c.scene < 0) {
            EXPECT_FALSE(om().loading) << "level " << c.level;
            EXPECT_TRUE(log.Contains("GoToNextLevel")) << "level " << c.level;
        } else {
            EXPECT_TRUE(ReachScene(c.scene)) << "level " << c.level;
        }
        EXPECT_EQ(om().currentWorld, c.worldAfter) << "level " << c.level;
    }
}

// A refused request may not start a load, write to the store or change the difficulty, and it must
// say something in the log. Most rows sit just outside a range, such as level 53 when the last is
// 52. SetUnlockableState(0, 7) has a valid index and is refused for its value.
TEST_F(Flow, RequestsForScenesOrLevelsThatDoNotExistAreRefused) {
    StartAt(OverMaster::SCENE_MAP);
    struct Case {
        const char* what;
        std::function<void(OverMaster&)> call;
    };
    const Case cases[] = {
        {"LoadLevel(-1)", [](OverMaster& o) { o.LoadLevel(-1); }},
        {"LoadLevel(53)", [](OverMaster& o) { o.LoadLevel(53); }},
        {"scene 74", [](OverMaster& o) { o.LoadSceneWith(74, true); }},
        {"scene -3", [](OverMaster& o) { o.LoadSceneWith(-3, false); }},
        {"RestartLevel with no level",
         [](OverMaster& o) {
             o.currentLevel = -1;
             o.RestartLevel();
         }},
        {"SaveLevelState(53)", [](OverMaster& o) { o.SaveLevelState(53); }},
        {"SetLevelState(99)", [](OverMaster& o) { o.SetLevelState(99, LS(2, 2, 1, 3, 9, 9, -1, true, 0)); }},
        {"SetTreasureState(12)", [](OverMaster& o) { o.SetTreasureState(12, true); }},
        {"SetUnlockableState(13)", [](OverMaster& o) { o.SetUnlockableState(13, 1); }},
        {"SetUnlockableState(0, 7)", [](OverMaster& o) { o.SetUnlockableState(0, 7); }},
        {"SaveSpeedrunTime(18)", [](OverMaster& o) { o.SaveSpeedrunTime(18, 100); }},
        {"SetDifficulty(3)", [](OverMaster& o) { o.SetDifficulty(3); }},
        {"SetLanguage(15)", [](OverMaster& o) { o.SetLanguage(15); }},
        {"DeleteSave(4)", [](OverMaster& o) { o.DeleteSave(4); }},
        {"IncDeathTotal with no level",
         [](OverMaster& o) {
             o.currentDifficulty = 2;
             o.currentLevel = -1;
             o.IncDeathTotal();
         }},
        {"UnlockNextLevel with no level",
         [](OverMaster& o) {
             o.currentLevel = -1;
             o.UnlockNextLevel();
         }},
        {"RecordSpeedrunSplit with no level",
         [](OverMaster& o) {
             o.currentLevel = 60;
             o.RecordSpeedrunSplit();
         }},
    };
    for (const Case& c : cases) {
        // The store is committed and dumped right before each call, so a difference afterwards
        // comes from this row and not from an earlier one.
        eng::Prefs::Commit();
        std::string before = eng::Prefs::Dump();
        int difficulty = om().currentDifficulty;
        log.Clear();
        c.call(om());
        EXPECT_FALSE(om().loading) << c.what;
        EXPECT_FALSE(log.Lines().empty()) << c.what << " was refused without a word";
        EXPECT_EQ(eng::Prefs::Dump(), before) << c.what;
        // The IncDeathTotal row sets the difficulty to 2 itself, so 2 is what must remain there;
        // every other row must leave the earlier value. The std::string makes this a comparison of
        // text rather than of pointers. The old difficulty is then put back for the rows that
        // follow.
        EXPECT_EQ(om().currentDifficulty, c.what == std::string("IncDeathTotal with no level") ? 2 : difficulty);
        om().currentDifficulty = difficulty;
    }
    Step(5);
    EXPECT_EQ(world.ActiveScene(), OverMaster::SCENE_MAP);
}

// The destination is kept in goToSceneAfterUnlocking while the show runs. A number that is no
// scene, such as 99, falls back to the title instead of being refused, because a refusal would
// leave the player in the unlock scene with no way on.
TEST_F(Flow, AfterTheUnlockShowTheGameGoesWhereItWasHeaded) {
    struct Case {
        int target;
        int scene;
    };
    const Case cases[] = {
        {OverMaster::SCENE_MAP, OverMaster::SCENE_MAP},
        {OverMaster::SCENE_TITLE, OverMaster::SCENE_TITLE},
        {3 + OverMaster::OFFSET_FIRST_LEVEL, 3 + OverMaster::OFFSET_FIRST_LEVEL},
        {99, OverMaster::SCENE_TITLE},  // nowhere sensible: the title
    };
    StartAt(OverMaster::SCENE_UNLOCKING);
    for (const Case& c : cases) {
        om().goToSceneAfterUnlocking = c.target;
        om().GoToSceneAfterUnlocking();
        EXPECT_TRUE(ReachScene(c.scene)) << c.target;
        om().GoToUnlockingScene();
        ASSERT_TRUE(ReachScene(OverMaster::SCENE_UNLOCKING));
    }
}

TEST_F(Flow, TheCastRollRegistersTheClearOfItsDifficultyAndLoadsWithoutAWipe) {
    StartAt(OverMaster::SCENE_MAP);
    struct Case {
        int difficulty;
        const char* line;  // null: none
    };
    for (Case c : {Case{0, "Registering achievement #5"}, Case{1, "Registering achievement #9"},
                   Case{2, "Registering achievement #11"}, Case{-1, nullptr}}) {
        om().currentDifficulty = c.difficulty;
        // Without this the line from the round before would still be found, and the last round,
        // which expects no achievement for difficulty -1, would fail.
        log.Clear();
        om().GoToCastRoll();
        EXPECT_EQ(log.Contains("Registering achievement"), c.line != nullptr);
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.line));
        }
        // Without a wipe the load is done two frames later.
        EXPECT_TRUE(ReachScene(OverMaster::CUTSCENE_CASTROLL + OverMaster::OFFSET_FIRST_CUTSCENE, 3));
        om().GoToMap();
        ASSERT_TRUE(ReachScene(OverMaster::SCENE_MAP));
    }
}

// Credits opened on slot 0 with treasures missing go to scene 71. GoToCastRollFromTitle then drops
// the slot and difficulty to -1, and the next credits go to 72. CheckCollection is still false at
// that point, so the lack of a slot decides it, not a full collection.
TEST_F(Flow, TheCreditsShowTheMissedTreasuresOnlyForAnIncompleteSlot) {
    StartAt(OverMaster::SCENE_TITLE);
    om().GoToCredits();
    EXPECT_TRUE(ReachScene(71, 5));  // slot 0, nothing found
    om().GoToCastRollFromTitle();
    EXPECT_EQ(om().currentSaveSlot, -1);
    EXPECT_EQ(om().currentDifficulty, -1);
    ASSERT_TRUE(ReachScene(70, 5));
    EXPECT_FALSE(om().CheckCollection());
    om().GoToCredits();
    EXPECT_TRUE(ReachScene(72, 5));
}

// The whole road of a game: logos, prologue, intro, title, a new game, the map, levels, the
// cutscene before the first boss, the unlock show after a finished game, and back.
TEST_F(Flow, TheWholeRoad) {
    eng::GameService::SetSignInDelay(0);
    Boot();
    const int prologue = OverMaster::CUTSCENE_PREINTRO + OverMaster::OFFSET_FIRST_CUTSCENE;
    ASSERT_TRUE(ReachScene(prologue));
    om().GoToIntro();
    ASSERT_TRUE(ReachScene(prologue + 1));
    om().GoToTitle();
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_TITLE));
    EXPECT_EQ(DataMaster::GetInt(SaveKeys::SEEN_TITLE), 1);

    // A slot button: slot 1 on normal, a new game, the map.
    om().currentSaveSlot = 1;
    om().SetDifficulty(OverMaster::DIF_NORMAL);
    om().InitNewGame();
    om().GoToMap();
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_MAP));
    om().RecordGameStart();

    // Level 1-1 cleared with every gem; level 1-2 opens on the map.
    om().LoadLevel(0);
    ASSERT_TRUE(ReachScene(OverMaster::OFFSET_FIRST_LEVEL));
    om().RecordLevelVisit();
    // The 1 and 3 are the full gem counts, the same numbers given to the other ordinary levels
    // further down; the boss gets 0 and 0. The first argument passes the level's present state
    // back in, so that this call does not alter it.
    om().SetLevelState(0, LS(om().levelStates[0].state, 2, 1, 3, 31.5f, 31.5f, 0, true, 0));
    om().UnlockNextLevel();
    EXPECT_EQ(om().levelStates[1].gotoState, 1);
    om().GoToNextLevel();
    ASSERT_TRUE(ReachScene(1 + OverMaster::OFFSET_FIRST_LEVEL));

    // The boss of world 1 comes after its cutscene.
    om().LoadLevel(7);
    ASSERT_TRUE(ReachScene(OverMaster::CUTSCENE_KS17 + OverMaster::OFFSET_FIRST_CUTSCENE));
    om().levelStates[om().cutsceneNext].cutsceneAttached = -1;
    om().SaveLevelState(om().cutsceneNext);
    om().LoadLevel(om().cutsceneNext);
    ASSERT_TRUE(ReachScene(7 + OverMaster::OFFSET_FIRST_LEVEL));
    om().SetLevelState(7, LS(om().levelStates[7].state, 2, 0, 0, 80, 80, 0, true, 0));
    om().UnlockNextLevel();
    EXPECT_EQ(om().levelStates[8].gotoState, 1);

    // Say the game is finished with everything found: going back to the map shows the unlocks first.
    for (int i = 0; i < OverMaster::NUM_LEVELS; ++i) {
        if (om().isBoss[i]) continue;  // bosses hold no gems
        om().levelStates[i].bGemCount = 1;
        om().levelStates[i].gGemCount = 3;
    }
    om().treasureCollection.fill(true);
    om().RecordGameCompletion();
    // The level set here has to survive the detour through the unlock show, as the map must then
    // open with 52 selected.
    om().currentLevel = 52;
    om().GoToMap();
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_UNLOCKING));
    EXPECT_EQ(om().goToSceneAfterUnlocking, OverMaster::SCENE_MAP);
    // The unlock show presents what waits and hands back.
    for (int& u : om().unlockableStates)
        if (u == OverMaster::UL_TOUNLOCK) u = OverMaster::UL_UNLOCKED;
    om().SaveUnlockableStates();
    om().GoToSceneAfterUnlocking();
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_MAP));
    EXPECT_EQ(om().selectedLevel, 52);
    om().GoToTitle();
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_TITLE));
    // The log is not cleared anywhere in this test, so this covers the entire trip: no step asked
    // for a scene while another was still loading.
    EXPECT_FALSE(log.Contains("Already loading!"));
}

}  // namespace
