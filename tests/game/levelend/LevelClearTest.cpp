/*
 * Plays out the ways a level ends or begins again: a clear, a restart after a delay and the title
 * card of a first visit. The clear tests set up the saved state and the level timer, end the
 * level, and compare the records in memory with those in the store. The restart tests hold back
 * the reload and count the frames until it is asked for, along with the calls made to the music.
 * The state of a level must be changed after Open and before EndLevel, since the clear judges its
 * time against the records it finds there.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Prefs.h"
#include "game/levelend/LevelEndFixture.h"
#include "game/state/DataMaster.h"
#include "game/state/SaveKeys.h"
#include "game/ui/LevelIntroAnim.h"
#include "game/ui/LifeMeter.h"
#include "game/ui/PauseButton.h"

class LevelClear : public LevelEndTest {
protected:
    // A short recorded path, so a clear has a ghost to save.
    void RecordSomePath() {
        // Both this and GhostKey go through the recorder, so a level without one fails here with a
        // clear message.
        ASSERT_TRUE(gm().ir);
        for (int i = 0; i < 5; ++i) gm().ir->StoreDataPoint({64.0f + i, 40, 0}, 0.1f * i);
    }
    std::string GhostKey() { return gm().ir->SaveString(false); }
    float Stored(const char* field) { return DataMaster::GetTime(SaveKeys::Level(0, 0, field)); }
    // The default of -1 keeps a key that was never written from passing as a stored 0.
    int StoredInt(const char* field) { return DataMaster::GetInt(SaveKeys::Level(0, 0, field), -1); }
};

// A stored time of 0 means no record yet. Any clear can improve the first time, only one with all
// gems the second, and the ghost is saved when at least one of them improves. In the last case
// 12.5 does not beat 5 but does beat 20, so the first record stays, the second becomes 12.5 and
// the ghost is kept.
TEST_F(LevelClear, AClearStoresItsTimesGemsAndNextStateAndKeepsAFasterRecord) {
    struct Case {
        const char* what;
        bool allGems;
        float storedAny, storedHundo;
        float run;
        float expectAny, expectHundo;
        int expectGoto;
        bool ghostSaved;
    };
    const Case cases[] = {
        {"first clear", false, 0, 0, 12.5f, 12.5f, 0, 1, true},
        {"first full clear", true, 0, 0, 12.5f, 12.5f, 12.5f, 2, true},
        {"slower than the record", false, 10, 0, 12.5f, 10, 0, 1, false},
        {"faster than the record", false, 20, 0, 12.5f, 12.5f, 0, 1, true},
        {"full clear slower than its record", true, 5, 11, 12.5f, 5, 11, 2, false},
        {"full clear faster, any% kept", true, 5, 20, 12.5f, 5, 12.5f, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        om().levelStates[0].anyTime = c.storedAny;
        om().levelStates[0].hundoTime = c.storedHundo;
        om().levelStates[0].state = 1;
        if (c.allGems) TakeAllGems();
        RecordSomePath();
        // Set right before the end with no frame between, so the clear sees exactly this time.
        gm().levelTimer = c.run;

        gm().EndLevel();
        EXPECT_TRUE(gm().levelEnded);
        const OverMaster::LevelState& ls = om().levelStates[0];
        EXPECT_FLOAT_EQ(ls.anyTime, c.expectAny);
        EXPECT_FLOAT_EQ(ls.hundoTime, c.expectHundo);
        EXPECT_EQ(ls.gotoState, c.expectGoto);
        // The clear only announces the new state in gotoState; the current one must stay as it
        // was.
        EXPECT_EQ(ls.state, 1);
        // Written through to the store, so a relaunch sees it.
        EXPECT_FLOAT_EQ(Stored("AnyTime"), c.expectAny);
        EXPECT_FLOAT_EQ(Stored("HundoTime"), c.expectHundo);
        EXPECT_EQ(StoredInt("GoToState"), c.expectGoto);
        EXPECT_EQ(StoredInt("GreenGemCount"), c.allGems ? 3 : 0);
        EXPECT_EQ(DataMaster::HasKey(GhostKey()), c.ghostSaved);
        // The next level opens on the map's next visit.
        EXPECT_EQ(om().levelStates[om().nextLevel[0]].gotoState, 1);
    }
}

TEST_F(LevelClear, TheEndShowsTheCardThenTheResultsBoxAndSlidesTheHudAway) {
    Open();
    ASSERT_TRUE(gm().endLevelBox);
    ASSERT_TRUE(gm().levelClearText);
    // The resting heights are read before the end, because the HUD starts to move afterwards.
    const float buttonY = gm().pauseButton->transform()->localPosition().y;
    const float lifeY = gm().lifeMeter->transform()->localPosition().y;

    gm().EndLevel();
    EXPECT_TRUE(gm().levelClearText->activeSelf());
    EXPECT_TRUE(gm().pauseDimmer->activeSelf());
    EXPECT_FALSE(gm().endLevelBox->activeSelf());
    // The box may not come before frame 30, which leaves the card some time alone, and must be
    // there within 120.
    ASSERT_GE(FramesUntil([&] { return gm().endLevelBox->activeSelf(); }, 120), 30);
    // The two parts leave in opposite directions, the button upwards and the hearts downwards.
    EXPECT_GT(gm().pauseButton->transform()->localPosition().y, buttonY);
    EXPECT_LT(gm().lifeMeter->transform()->localPosition().y, lifeY);
    // The button does not rise for ever.
    Step(600);
    // One unit of slack lets the last step overshoot the hidden height, but the rise has to stop
    // there.
    EXPECT_LE(gm().pauseButton->transform()->localPosition().y, GameMaster::PAUSE_BUTTON_HIDDEN_Y + 1);
}

TEST_F(LevelClear, ASecondEndChangesNothing) {
    Open();
    gm().levelTimer = 30;
    gm().EndLevel();
    // A better time than the first on purpose: if the second end counted, the record would drop
    // from 30 to 5.
    gm().levelTimer = 5;
    gm().EndLevel();
    EXPECT_FLOAT_EQ(om().levelStates[0].anyTime, 30);
}

TEST_F(LevelClear, BackToTheMapFromTheResultsBox) {
    Open();
    gm().EndLevel();
    // Called straight after the end, without waiting for the box to show. The map must come back
    // with the level just played selected.
    gm().BackToMapOrMenu();
    EXPECT_EQ(om().currentLevel, 0);
    EXPECT_EQ(om().selectedLevel, 0);
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_MAP));
}

// ---------------------------------------------------------------- the restart

class Restart : public LevelEndTest {
protected:
    // Frames from the start of the restart until the game state begins the reload; -1: never.
    int FramesToReload(float delay, int inputAtFrame = -1, int limit = 400) {
        // Has to come before the routine starts, since with a delay of 0 the reload can be asked
        // for before any frame has run. The check at the top of the loop is what makes a result of
        // 0 possible.
        BlockReload();
        master->StartRoutine(master->RestartLevel(delay));
        for (int i = 0; i <= limit; ++i) {
            if (ReloadAsked()) return i;
            if (i == inputAtFrame) Next("key down Space");
            if (i == inputAtFrame + 1) Next("key up Space");
            Step();
        }
        return -1;
    }
    int Calls(const std::string& call) {
        int n = 0;
        // Counts the calls that begin with the given text, so "FadeTrack" matches whatever its
        // arguments are.
        for (const std::string& c : music().calls) n += c.rfind(call, 0) == 0;
        return n;
    }
};

TEST_F(Restart, TheLevelReloadsWhenTheDelayHasRunOut) {
    struct Case {
        float dt, delay;
        int frames;  // until the reload begins
    };
    // The expected count is the delay divided by the step: 2.5 s is 150 frames at 60 Hz and 125 at
    // 0.02. The check allows one frame either way for rounding.
    const Case cases[] = {
        {1.0f / 60.0f, 2.5f, 150},
        {0.02f, 2.5f, 125},
        // 0.1 - 5 x 0.02 lands on exactly 0.
        {0.02f, 0.1f, 5},
        {1.0f / 60.0f, 0, 0},
        {0.02f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " delay " << c.delay);
        Open(c.dt);
        // Drops the calls made while the level opened, so only those of the restart are counted.
        music().calls.clear();
        int n = FramesToReload(c.delay);
        EXPECT_NEAR(n, c.frames, 1);
        // The music fades over the last half second of a long wait, never for the restart button.
        EXPECT_EQ(Calls("FadeTrack 0.5"), c.delay > 0.5f ? 1 : 0);
        // Nothing was pressed, so the music may fade but is never cut off.
        EXPECT_EQ(Calls("StopTrack"), 0);
    }
}

TEST_F(Restart, InputAfterAQuarterSecondCutsTheWaitShortAndStopsTheMusicExceptOnSevere) {
    struct Case {
        const char* what;
        int difficulty;
        int inputFrame;
        bool cut;
    };
    // At 60 Hz, frame 5 is about 0.08 s into the wait and frame 30 is 0.5 s, one on each side of
    // the quarter second.
    const Case cases[] = {
        {"input too early", OverMaster::DIF_NORMAL, 5, false},
        {"input later", OverMaster::DIF_NORMAL, 30, true},
        {"input later, severe", OverMaster::DIF_SEVERE, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(1.0f / 60.0f, c.difficulty);
        music().calls.clear();
        // A tap: held for one frame.
        int n = FramesToReload(2.5f, c.inputFrame);
        if (c.cut) {
            // The key queued at frame 30 is delivered by the next step, so the reload may follow
            // by frame 32.
            EXPECT_LE(n, c.inputFrame + 2);
        } else {
            // A press that came too early must be dropped; the wait goes on past it.
            EXPECT_GT(n, c.inputFrame + 2);
        }
        // On severe the music plays on through the restart, whether the wait is cut short or not.
        const bool severe = c.difficulty == OverMaster::DIF_SEVERE;
        EXPECT_EQ(Calls("StopTrack"), c.cut && !severe ? 1 : 0);
        // A wait that runs its course fades the music on its way out, except on severe.
        EXPECT_EQ(Calls("FadeTrack"), !c.cut && !severe ? 1 : 0);
    }
}

// ---------------------------------------------------------------- the level-name show

TEST_F(LevelClear, AFirstVisitHoldsPlayForTheTitleCardAndBringsTheHudBack) {
    for (float dt : {1.0f / 60.0f, 0.02f}) {
        SCOPED_TRACE(dt);
        // The last argument opens the level as one not visited before, which is what brings up the
        // title card.
        Open(dt, OverMaster::DIF_NORMAL, false);
        // The places the scene gives the HUD.
        const eng::Vector3 lifeRest{-112, -64, 10}, buttonRest{112, 56, 10};
        ASSERT_TRUE(gm().levelIntroAnim);
        // One frame is enough to move the HUD to its starting places out of the way: the hearts
        // below their rest, the button above it.
        Step();
        EXPECT_TRUE(gm().showingLevelName);
        EXPECT_TRUE(GameMaster::gamePaused);
        EXPECT_FALSE(gm().PauseButtonClickable());
        EXPECT_TRUE(gm().levelIntroAnim->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(gm().lifeMeter->transform()->localPosition().y, lifeRest.y - GameMaster::INTRO_HUD_DROP);
        EXPECT_FLOAT_EQ(gm().pauseButton->transform()->localPosition().y,
                        buttonRest.y + GameMaster::INTRO_PAUSE_BUTTON_RISE);
        EXPECT_FLOAT_EQ(gm().timerText->transform()->localPosition().y, GameMaster::INTRO_TIMER_HIDDEN_Y);

        // The show must last at least 60 frames. When it ends, play starts at once and the visit
        // is recorded, so the card does not come again.
        ASSERT_GE(FramesUntil([&] { return !gm().showingLevelName; }, 1000), 60);
        EXPECT_FALSE(GameMaster::gamePaused);
        EXPECT_TRUE(om().levelStates[0].haveVisited);
        EXPECT_FLOAT_EQ(gm().levelTimer, 0);  // the clock stood through the show

        // The button becomes clickable only after the show, once it has slid back. By then it and
        // the timer text must stand exactly at rest, while the hearts get 30 more frames to
        // arrive.
        ASSERT_GE(FramesUntil([&] { return gm().PauseButtonClickable(); }, 200), 0);
        EXPECT_FLOAT_EQ(gm().pauseButton->transform()->localPosition().y, buttonRest.y);
        EXPECT_FLOAT_EQ(gm().timerText->transform()->localPosition().y, gm().timerTextDestY);
        Step(30);
        EXPECT_NEAR(gm().lifeMeter->transform()->localPosition().y, lifeRest.y, 1e-3);
        EXPECT_GT(gm().levelTimer, 0);
        // The pause input works again.
        gm().TryPause();
        EXPECT_TRUE(gm().pauseMenuOpen);
    }
}

TEST_F(LevelClear, AVisitedLevelShowsNoTitleCard) {
    // Opened with the defaults, the level counts as visited: play is already running and the
    // card's object stays switched off.
    Open();
    EXPECT_FALSE(gm().showingLevelName);
    EXPECT_FALSE(GameMaster::gamePaused);
    EXPECT_FALSE(gm().levelIntroAnim->gameObject()->activeSelf());
}
