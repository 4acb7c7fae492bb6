/*
 * Covers the level's clocks: when they run, what their texts show, and what becomes of a time when
 * the level, a speedrun or a boss rush ends. Tests of running clocks step frames, several of them
 * at two frame lengths, because the result has to follow time and not the number of frames. Tests
 * of endings write the clock and the old records directly and then call the ending method, so the
 * differences are known exactly. Those values must be set after Open, which wipes the records, and
 * with no step before the ending, since a step could move the clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/levelend/LevelEndFixture.h"
#include "game/state/DataMaster.h"
#include "game/state/SaveKeys.h"
#include "game/state/TimeKeeper.h"
#include "game/ui/TimerDisplayWindow.h"

namespace {

bool Same(const eng::Color& a, const eng::Color& b) { return TimerText::SameColor(a, b); }

}  // namespace

using LevelTimer = LevelEndTest;

TEST_F(LevelTimer, RunsOnlyInPlayWithTheButtonClickableAndTheBallAlive) {
    struct Case {
        const char* what;
        void (*set)(GameMaster&);
        bool runs;
    };
    // Each row changes one condition of a level otherwise in play, so a clock that still runs
    // points to the condition that is ignored.
    const Case cases[] = {
        {"playing", [](GameMaster&) {}, true},
        {"paused", [](GameMaster&) { GameMaster::gamePaused = true; }, false},
        {"timer paused", [](GameMaster& g) { g.PauseTimer(true); }, false},
        {"ball held for an event", [](GameMaster& g) { g.BallScript()->EventPause(true); }, false},
        {"pause button unclickable", [](GameMaster& g) { g.SetPauseButtonClickable(false); }, false},
        {"level ended", [](GameMaster& g) { g.levelEnded = true; }, false},
        {"ball dead", [](GameMaster& g) { g.BallScript()->health = 0; }, false},
    };
    for (float dt : {1.0f / 60.0f, 0.02f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at dt " << dt);
            Open(dt);
            c.set(gm());
            const float before = gm().levelTimer;
            Step(30);
            // Thirty frames are 0.5 seconds at 1/60 and 0.6 at 0.02; a stopped clock must not move
            // at all.
            EXPECT_NEAR(gm().levelTimer - before, c.runs ? 30 * dt : 0, 1e-4);
        }
    }
}

TEST_F(LevelTimer, TheLevelAndSpeedrunClocksDoNotFallBehindOverALongRun) {
    Open();
    om().speedrunTime = 3000;
    gm().levelTimer = 0;
    const float dt = 1.0f / 60.0f;
    // UpdateTimers is called directly, without frames being stepped, so the frame length it reads
    // is set by hand.
    TimeKeeper::capDeltaTime = dt;
    const int frames = 36000;  // ten minutes
    for (int i = 0; i < frames; ++i) gm().UpdateTimers();
    // Summed in float, the level's clock would read about 599.9 and the run's lose 2 s an hour.
    EXPECT_NEAR(gm().levelTimer, frames * static_cast<double>(dt), 1e-3);
    // 36000 frames of 1/60 are 600 seconds, so the run's clock should reach 3600.
    EXPECT_NEAR(om().speedrunTime, 3000 + frames * static_cast<double>(dt), 1e-3);
}

TEST_F(LevelTimer, TheTextShowsTheSpeedrunTimeDuringASpeedrunElseTheLevelTime) {
    for (bool speedrun : {false, true}) {
        SCOPED_TRACE(speedrun);
        Open();
        om().timerOn = true;
        om().inSpeedrun = speedrun;
        om().speedrunTime = 100;
        Step(60);
        ASSERT_TRUE(gm().timerText);
        const float shown = speedrun ? om().speedrunTime : gm().levelTimer;
        EXPECT_EQ(gm().timerText->GetText(), TimerDisplayWindow::TimeFormat(shown, true));
        // Checked in both passes: the run's clock gains its second, from 100 to 101, even when no
        // speedrun is on and the text shows the level's time.
        EXPECT_NEAR(om().speedrunTime, 101, 1e-3);
    }
}

// ---------------------------------------------------------------- splits

class Splits : public LevelEndTest {
protected:
    void OpenWithTimer() {
        Open();
        om().timerOn = true;
        om().levelStates[0].state = 1;
        // The ball is held still, so a few points are stored by hand to give the recorder a ghost
        // to save.
        for (int i = 0; i < 3; ++i) gm().ir->StoreDataPoint({64.0f + i, 40, 0}, 0.1f * i);
    }
    TimerText& split() { return *gm().timerSplitText; }
    bool GhostSaved() { return DataMaster::HasKey(gm().ir->SaveString(false)); }
};

// The split is the run minus the record: 20 against 21.5 gives -1.50. A record of 0 stands for
// none, so a first clear shows no split but still saves its ghost. Equalling the record counts as
// not faster: it shows +0.00 in red and saves nothing.
TEST_F(Splits, AClearShowsItsDifferenceToTheRecordInGreenWhenFasterAndRedWhenNot) {
    struct Case {
        const char* what;
        bool allGems;
        float record, run;
        const char* text;  // empty: no split shown
        bool faster;
        bool ghost;
    };
    const Case cases[] = {
        {"first clear", false, 0, 20, "", false, true},
        {"faster", false, 21.5f, 20, "-1.50 (Vs.  Best)", true, true},
        {"slower", false, 18, 20, "+2.00 (Vs.  Best)", false, false},
        {"as fast as the record", false, 20, 20, "+0.00 (Vs.  Best)", false, false},
        {"a full clear against its own record", true, 25, 20, "-5.00 (Vs.  100%)", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWithTimer();
        if (c.allGems) {
            TakeAllGems();
            // With all gems taken the clear is measured against hundoTime, otherwise against
            // anyTime, so the record goes into the field that the row is about.
            om().levelStates[0].hundoTime = c.record;
        } else {
            om().levelStates[0].anyTime = c.record;
        }
        gm().levelTimer = c.run;
        gm().EndLevel();
        EXPECT_EQ(GhostSaved(), c.ghost);
        if (!*c.text) {
            EXPECT_FALSE(split().flashing);
            continue;
        }
        EXPECT_EQ(split().GetText(), c.text);
        EXPECT_TRUE(split().flashing);
        if (c.faster) {
            EXPECT_TRUE(Same(split().flashColor[0], TimerText::FLASH_GREEN));
            EXPECT_TRUE(Same(split().flashColor[1], TimerText::FLASH_WHITE));
        } else {
            EXPECT_TRUE(Same(split().flashColor[0], TimerText::FLASH_RED));
            EXPECT_TRUE(Same(split().flashColor[1], TimerText::FLASH_ORANGE));
        }
    }
}

TEST_F(Splits, AMinuteOrMoreShowsAsAClockWithItsSign) {
    struct Case {
        float d;
        const char* text;
    };
    // The last row guards the rounding: -59.996 becomes 60.00 at two decimals, so it must already
    // appear as a clock, -01:00.00, and not as sixty seconds.
    for (Case c : {Case{-75, "-01:15.00"}, Case{75, "+01:15.00"}, Case{-59.996f, "-01:00.00"}}) {
        SCOPED_TRACE(c.d);
        OpenWithTimer();
        om().levelStates[0].anyTime = 100;
        // With a record of 100 the run ends at 25, 175 or about 40.004, which gives back d as the
        // difference.
        gm().levelTimer = 100 + c.d;
        gm().EndLevel();
        EXPECT_EQ(split().GetText(), std::string(c.text) + " (Vs.  Best)");
    }
}

TEST_F(Splits, WithTheTimerOffNoSplitShowsButAFasterGhostIsStillSaved) {
    OpenWithTimer();
    // Comes after OpenWithTimer, which has just switched the timer on.
    om().timerOn = false;
    om().levelStates[0].anyTime = 30;
    gm().levelTimer = 20;
    gm().EndLevel();
    EXPECT_FALSE(split().flashing);
    EXPECT_TRUE(GhostSaved());
}

TEST_F(Splits, ASpeedrunComparesItsRunningTimeWithTheCategorysSplit) {
    struct Case {
        const char* what;
        bool allGems;
        const char* text;
        int ghostSlot;
    };
    // 100 against the any% split of 101 gives -1.00, and against the 100% split of 98 gives +2.00.
    // The label has one space after "Vs." here but two for a single level, and the comparison is
    // exact.
    const Case cases[] = {
        {"any%", false, "-1.00 (Vs. Best)", 0},
        {"100%", true, "+2.00 (Vs. 100%)", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWithTimer();
        om().inSpeedrun = true;
        om().speedrunTime = 100;
        om().anySplits[0] = 101;
        om().hundoSplits[0] = 98;
        if (c.allGems) TakeAllGems();
        // Differs from the run's 100 on purpose: had the level's clock been used, the split would
        // be off by 50.
        gm().levelTimer = 50;
        gm().EndLevel();
        EXPECT_EQ(split().GetText(), c.text);
        EXPECT_EQ(om().lastGhostSaveSlot, c.ghostSlot);
        EXPECT_EQ(om().speedrunTimeHundo, c.allGems);
        // The run's own split is stored in either category.
        EXPECT_FLOAT_EQ(om().srSplits[0], 100);
    }
}

// ---------------------------------------------------------------- the severe countdown

using SevereTimer = LevelEndTest;

TEST_F(SevereTimer, TheWarningFlashesOnceAtFiveSecondsAndStopsWhenTimeIsAdded) {
    for (float dt : {1.0f / 60.0f, 0.02f}) {
        SCOPED_TRACE(dt);
        Open(dt, OverMaster::DIF_SEVERE);
        // Half a second above the mark, so the crossing comes after about 30 frames at 1/60 or 25
        // at 0.02, well inside the 60 stepped below.
        gm().severeTime = gm().levelTimer + 5.5f;
        ASSERT_TRUE(gm().severeTimerText);
        int starts = 0;
        bool was = false;
        for (int i = 0; i < 60; ++i) {
            Step();
            if (gm().severeTimerText->flashing && !was) ++starts;
            was = gm().severeTimerText->flashing;
        }
        EXPECT_EQ(starts, 1);
        EXPECT_TRUE(gm().severeTimerText->flashing);
        // A stopped clock does not cross the mark again.
        gm().SetPauseButtonClickable(false);
        // Flashing is switched off by hand with about 4.5 seconds left. Being below the mark must
        // not start it again; only crossing it does.
        gm().severeTimerText->SetFlash(false);
        Step(10);
        EXPECT_FALSE(gm().severeTimerText->flashing);
        gm().SetPauseButtonClickable(true);
        // Switched back on so that the check below sees it being stopped by the added time: ten
        // more seconds put the countdown above five again.
        gm().severeTimerText->SetFlash(true);
        gm().severeTime += 10;
        Step();
        EXPECT_FALSE(gm().severeTimerText->flashing);
    }
}

TEST_F(SevereTimer, TimeUpKillsTheBallAndShowsTheCardEvenWhileTheTimerIsPaused) {
    struct Case {
        float dt;
        bool pauseTimer;
    };
    for (const Case& c : {Case{1.0f / 60.0f, false}, Case{0.02f, false}, Case{0.02f, true}}) {
        SCOPED_TRACE(testing::Message() << c.dt << (c.pauseTimer ? " paused" : ""));
        Open(c.dt, OverMaster::DIF_SEVERE);
        BlockReload();
        gm().levelTimer = 0;
        // The countdown is severeTime minus levelTimer, so 0.1 seconds run out in about six frames
        // at 1/60 or five at 0.02, within the limit of 20.
        gm().severeTime = 0.1f;
        if (c.pauseTimer) {
            gm().PauseTimer(true);
            // A paused timer no longer advances the level's clock, so it is moved to the limit by
            // hand; the time-up check has to notice without it running.
            gm().levelTimer = 0.1f;
        }
        ASSERT_GE(FramesUntil([&] { return ballScript().Dead(); }, 20), 0);
        // The last frame may overshoot the limit, but the countdown and its text must stop at zero
        // and not go negative.
        EXPECT_FLOAT_EQ(gm().severeTimer, 0);
        EXPECT_EQ(gm().severeTimerText->GetText(), TimerDisplayWindow::TimeFormat(0, true));
        EXPECT_TRUE(gm().levelClearText->activeSelf());
        EXPECT_GE(FramesUntil([&] { return ReloadAsked(); }, 400), 0);
    }
}

TEST_F(SevereTimer, NoCountdownBelowSevere) {
    Open(1.0f / 60.0f, OverMaster::DIF_HARD);
    gm().severeTime = 0.05f;
    // Half a second, ten times the limit set above, so a countdown active on this difficulty would
    // have killed the ball.
    Step(30);
    EXPECT_FALSE(ballScript().Dead());
}

// ---------------------------------------------------------------- rush records

using RushRecords = LevelEndTest;

TEST_F(RushRecords, ANoHitRushIsAlsoAPlainRecord) {
    struct Case {
        const char* what;
        bool noHit;
        float plainBefore, noHitBefore;
        float plainAfter, noHitAfter;
    };
    // The rush takes 40. In the second row the plain record of 30 stands while the no-hit 60 falls
    // to 40, so the two are compared separately. A stored 0 means no record yet and is replaced,
    // although 40 is the larger number.
    const Case cases[] = {
        {"no hit, better than both", true, 50, 60, 40, 40},
        {"no hit, better than the no-hit record only", true, 30, 60, 30, 40},
        {"a hit", false, 50, 60, 40, 60},
        {"no records yet", true, 0, 0, 40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(1.0f / 60.0f, OverMaster::DIF_HARD);
        gm().inBossRush = true;
        gm().noHitBossRush = c.noHit;
        EXPECT_EQ(gm().BossRushSlot(), c.noHit ? OverMaster::SRMODE_BR_HARD_NOHIT : OverMaster::SRMODE_BR_HARD);
        om().savedSpeedrunTimes[OverMaster::SRMODE_BR_HARD] = c.plainBefore;
        om().savedSpeedrunTimes[OverMaster::SRMODE_BR_HARD_NOHIT] = c.noHitBefore;
        gm().levelTimer = 40;
        gm().SaveBossRushTime();
        EXPECT_FLOAT_EQ(om().savedSpeedrunTimes[OverMaster::SRMODE_BR_HARD], c.plainAfter);
        EXPECT_FLOAT_EQ(om().savedSpeedrunTimes[OverMaster::SRMODE_BR_HARD_NOHIT], c.noHitAfter);
        // Saving a no-hit rush touches both slots, yet it must leave the flag as it found it.
        EXPECT_EQ(gm().noHitBossRush, c.noHit);
    }
}

TEST_F(Splits, TheGhostGoesToTheSecondSlotForAFullClearButNotForASpeedrunMissingItsTreasure) {
    struct Case {
        const char* what;
        bool allGems, speedrun, treasureMissed;
        bool second;
    };
    // Outside a speedrun the gems alone decide; in a speedrun a treasure left behind also rules
    // out the second slot, as the last row shows.
    const Case cases[] = {
        {"any%", false, false, false, false},
        {"all gems", true, false, false, true},
        {"all gems, treasure missed", true, false, true, true},
        {"speedrun, all gems", true, true, false, true},
        {"speedrun, all gems, treasure missed", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWithTimer();
        om().inSpeedrun = c.speedrun;
        if (c.allGems) TakeAllGems();
        // An object in treasureInLevel with no GetTreasure call is what the master sees as a
        // missed treasure.
        if (c.treasureMissed) gm().treasureInLevel = eng::GameObject::Create("Treasure");
        EXPECT_EQ(gm().UseSecondSaveSlotForGhost(), c.second);
    }
}

TEST_F(Splits, TheSpeedrunsEndShowsTheAllClearCardThenTheBoxWhichLeadsToTheTitle) {
    OpenWithTimer();
    om().inSpeedrun = true;
    om().speedrunTime = 1234;
    // No frame is stepped before the checks that follow, so the routine has to end the level and
    // show the card at once, before its first wait.
    gm().StartRoutine(gm().EndSpeedrun());
    EXPECT_TRUE(gm().levelEnded);
    EXPECT_TRUE(gm().speedrunEnded);
    EXPECT_TRUE(gm().levelClearText->activeSelf());
    EXPECT_FALSE(gm().endLevelBox->activeSelf());
    // Two seconds on the card.
    EXPECT_NEAR(FramesUntil([&] { return gm().endLevelBox->activeSelf(); }, 300), 120, 2);
    // The run's record was kept.
    EXPECT_FLOAT_EQ(om().savedSpeedrunTimes[OverMaster::SRMODE_SR_NORMAL_ANY], 1234);
    gm().BackToMapOrMenu();
    EXPECT_FALSE(om().inSpeedrun);
    EXPECT_TRUE(ReachScene(OverMaster::SCENE_TITLE));
}
