// How a result joins a level's record, how levels and extras open, and the speedrun records.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "GameStateFixture.h"
#include "game/state/SaveKeys.h"

namespace {

using LS = OverMaster::LevelState;

// Puts a state straight into OverMaster's public tables, calls one rule and compares the tables,
// the stored keys and the achievement lines in the log. The fixture first opens the title and
// starts a new game in slot 0, then clears the log so that the lines read later come from the test
// itself. Many tests loop over cases on the same world, so each case has to undo or overwrite what
// the one before left in memory and in the store. When a rule starts a scene change, the test runs
// it to its end before going on, because the loading flag would otherwise reach into the next
// case.
class ProgressRules : public GameStateTest {
protected:
    ProgressRules() {
        Boot(OverMaster::SCENE_TITLE);
        // A constructor cannot hold an ASSERT, which returns from its function, so a failure here
        // is recorded and the test goes on.
        EXPECT_TRUE(ReachScene(OverMaster::SCENE_TITLE));
        om().currentSaveSlot = 0;
        om().InitNewGame();
        log.Clear();
    }
    // Every gem is one blue and three green in each level that is not a boss's: 47 and 141.
    void CompleteCollection() {
        for (int i = 0; i < OverMaster::NUM_LEVELS; ++i) {
            if (om().isBoss[i]) continue;
            om().levelStates[i].bGemCount = 1;
            om().levelStates[i].gGemCount = 3;
        }
        // This includes treasure 11, which UnlockAllLevels leaves out and the end of a speedrun
        // grants.
        om().treasureCollection.fill(true);
    }
    // Returns the numbers in the order they were logged, so comparing with a list checks the order
    // too. stoi stops at the first character after the digits, so trailing text does no harm.
    std::vector<int> Achievements() const {
        std::vector<int> out;
        const std::string prefix = "Registering achievement #";
        for (const std::string& line : log.Lines())
            if (line.rfind(prefix, 0) == 0) out.push_back(std::stoi(line.substr(prefix.size())));
        return out;
    }
};

// The arguments of LS are state, gotoState, blue gems, green gems, any time, 100% time, attached
// cutscene, visited and deaths. A merge keeps the better gem count of each colour and the shorter
// valid time. The result's cutscene, visited flag and deaths are ignored, as the last case shows:
// 4, true and 7 stay although the result brings 0, true and 0.
TEST_F(ProgressRules, AClearMergesIntoTheLevelsRecord) {
    struct Step {
        LS result;
        LS after;
    };
    struct Case {
        const char* what;
        LS start;
        std::vector<Step> steps;
    };
    // In the first case 1 blue and 2 green, then 0 blue and 3 green, add up to 1 and 3. Only then
    // does gotoState rise to 2, although neither clear had all the gems. The 100% time stays 0
    // because no single clear earned it. In the third case 39 improves the any time alone, and the
    // later 40 improves the 100% time from 41.5 but not the 39.
    const Case cases[] = {
        {"gems over two clears complete an open level",
         LS(1, 1, 0, 0, 0, 0, -1, false, 0),
         {{LS(1, 1, 1, 2, 50, 0, 0, true, 0), LS(1, 1, 1, 2, 50, 0, -1, false, 0)},
          {LS(1, 1, 0, 3, 45, 0, 0, true, 0), LS(1, 2, 1, 3, 45, 0, -1, false, 0)}}},
        {"a clear without the blue gem keeps gotoState 2",
         LS(1, 2, 1, 3, 40, 40, -1, true, 0),
         {{LS(1, 1, 0, 3, 38, 0, 0, true, 0), LS(1, 2, 1, 3, 38, 40, -1, true, 0)}}},
        {"an ordinary clear never erases the 100% time, a first one sets it",
         LS(1, 1, 0, 0, 0, 0, -1, false, 0),
         {{LS(1, 2, 1, 3, 41.5f, 41.5f, 0, true, 0), LS(1, 2, 1, 3, 41.5f, 41.5f, -1, false, 0)},
          {LS(1, 1, 0, 1, 39, 0, 0, true, 0), LS(1, 2, 1, 3, 39, 41.5f, -1, false, 0)},
          {LS(1, 2, 1, 3, 50, 50, 0, true, 0), LS(1, 2, 1, 3, 39, 41.5f, -1, false, 0)},
          {LS(1, 2, 1, 3, 40, 40, 0, true, 0), LS(1, 2, 1, 3, 39, 40, -1, false, 0)}}},
        {"no time and bad times never replace a record",
         LS(2, 2, 1, 3, 30, 30, 4, true, 7),
         {{LS(2, 2, 1, 3, 0, 0, 0, true, 0), LS(2, 2, 1, 3, 30, 30, 4, true, 7)},
          {LS(2, 2, 1, 3, -5, -1, 0, true, 0), LS(2, 2, 1, 3, 30, 30, 4, true, 7)}}},
    };
    for (const Case& c : cases) {
        // The start goes into memory only, so what the store holds at the end was written by
        // SetLevelState.
        om().levelStates[9] = c.start;
        for (const Step& s : c.steps) {
            // The steps build on each other: each result joins the record the step before left.
            om().SetLevelState(9, s.result);
            EXPECT_EQ(om().levelStates[9], s.after) << c.what;
        }
        // Saved as it stands.
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::Level(0, 9, "GoToState")), om().levelStates[9].gotoState) << c.what;
        EXPECT_EQ(DataMaster::GetFloat(SaveKeys::Level(0, 9, "AnyTime")), om().levelStates[9].anyTime) << c.what;
    }
}

TEST_F(ProgressRules, UnlockNextLevelRevealsTheNextLevelOnTheMap) {
    struct Case {
        int current;
        int nextState;  // before
        int next;       // -1: none
        int nextGoto;   // after
    };
    // A hidden next level, state 0, gets gotoState 1, also across a world's end from 7 to 8. One
    // that is already open keeps gotoState 0, so it is not revealed twice. Level 52 is the last
    // and has no next.
    const Case cases[] = {{3, 0, 4, 1}, {7, 0, 8, 1}, {7, 1, 8, 0}, {52, 0, -1, 0}};
    for (const Case& c : cases) {
        om().InitNewGame();
        if (c.next >= 0) {
            // Gems, time, visited flag and deaths get values unlike a new game's, so a reveal that
            // reset the rest of the record would show.
            om().levelStates[c.next] = LS(c.nextState, 0, 1, 2, 33, 0, -1, true, 2);
        }
        std::string before = eng::Prefs::Dump();
        om().currentLevel = c.current;
        om().UnlockNextLevel();
        if (c.next < 0) {
            // The whole store is compared, since a level beyond the table could be written under a
            // key no single check would look at.
            EXPECT_EQ(eng::Prefs::Dump(), before) << c.current;
            continue;
        }
        LS after = om().levelStates[c.next];
        EXPECT_EQ(after, LS(c.nextState, c.nextGoto, 1, 2, 33, 0, -1, true, 2)) << c.current;
    }
}

TEST_F(ProgressRules, TheCollectionNeedsEveryTreasureAndEveryGem) {
    struct Case {
        const char* what;
        int slot;
        int missingTreasure;  // -1: none
        int levelShort;       // a level one green gem short, -1: none
        bool complete;
    };
    // The last case has the full collection in memory and still fails, because slot -1 means that
    // no game is being played.
    const Case cases[] = {
        {"everything", 0, -1, -1, true},
        {"one treasure missing", 0, 11, -1, false},
        {"one gem missing", 0, -1, 30, false},
        {"credits from the title", -1, -1, -1, false},
    };
    for (const Case& c : cases) {
        // Filling everything again also repairs the treasure or gem the case before took away.
        CompleteCollection();
        om().currentSaveSlot = c.slot;
        if (c.missingTreasure >= 0) om().treasureCollection[c.missingTreasure] = false;
        if (c.levelShort >= 0) om().levelStates[c.levelShort].gGemCount = 2;
        EXPECT_EQ(om().CheckCollection(), c.complete) << c.what;
    }
}

TEST_F(ProgressRules, UnlockablesAreEarnedByDifficultyCompletionAndCollection) {
    struct Case {
        int difficulty;
        bool completed, collection;
        std::vector<int> earned;
        std::vector<int> achievements;
    };
    // On normal, difficulty 0, extra 0 comes without any condition, completion adds 2 and 9, and
    // the collection adds 3, 6 and 12 on top. On hard, 1 needs the collection and 10 the
    // completion, while 4 and 7 need both. On severe the collection alone earns nothing.
    // Achievements 7 and 10 go with the collection, not with the number of extras.
    const Case cases[] = {
        {0, false, false, {0}, {}},
        {0, true, false, {0, 2, 9}, {}},
        {0, true, true, {0, 2, 3, 6, 9, 12}, {7}},
        {1, false, false, {}, {}},
        {1, false, true, {1}, {10}},
        {1, true, false, {10}, {}},
        {1, true, true, {1, 4, 7, 10}, {10}},
        {2, false, true, {}, {}},
        {2, true, false, {5, 8, 11}, {}},
    };
    for (const Case& c : cases) {
        om().InitNewGame();
        // Extras must be locked again by hand, or one earned in an earlier case could not be
        // earned in this one.
        om().unlockableStates.fill(OverMaster::UL_LOCKED);
        om().currentDifficulty = c.difficulty;
        if (c.collection) CompleteCollection();
        if (c.completed) om().RecordGameCompletion();
        // Cleared after the setup, so only lines from CheckUnlockables are counted.
        log.Clear();
        bool something = om().CheckUnlockables();
        std::vector<int> earned;
        for (int i = 0; i < OverMaster::NUM_UNLOCKABLES; ++i) {
            if (om().unlockableStates[i] == OverMaster::UL_TOUNLOCK) earned.push_back(i);
            // The default -1 is no valid state, so an extra that was never saved fails even when
            // it is locked in memory.
            EXPECT_EQ(DataMaster::GetInt(SaveKeys::Unlockable(i), -1), om().unlockableStates[i]);
        }
        std::string what = "difficulty " + std::to_string(c.difficulty) + (c.completed ? " completed" : "") +
                           (c.collection ? " collection" : "");
        EXPECT_EQ(earned, c.earned) << what;
        EXPECT_EQ(Achievements(), c.achievements) << what;
        EXPECT_EQ(something, !c.earned.empty()) << what;
        EXPECT_EQ(om().loading, something) << what;  // the unlock show is on its way
        // The scene change has to finish here, since the next case compares the loading flag with
        // its own result.
        if (something) {
            ASSERT_TRUE(ReachScene(OverMaster::SCENE_UNLOCKING));
        }
        // Earned once only: a second check finds nothing new.
        log.Clear();
        EXPECT_FALSE(om().CheckUnlockables()) << what;
        EXPECT_TRUE(Achievements().empty()) << what;
        // Takes back the completion mark, so a following case that is not completed does not find
        // it.
        DataMaster::DeleteKey(SaveKeys::Slot(0, "CompletedGame"));
    }
}

// LoadLevel checks for new extras first. When there are some, it keeps the level's scene in
// goToSceneAfterUnlocking and opens the show instead, and the player still arrives in level 12
// afterwards.
TEST_F(ProgressRules, AFinishedGameDetoursThroughTheUnlockShow) {
    CompleteCollection();
    om().RecordGameCompletion();
    om().LoadLevel(12);
    EXPECT_EQ(om().goToSceneAfterUnlocking, 12 + OverMaster::OFFSET_FIRST_LEVEL);
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_UNLOCKING));
    om().GoToSceneAfterUnlocking();
    ASSERT_TRUE(ReachScene(12 + OverMaster::OFFSET_FIRST_LEVEL));
    EXPECT_EQ(om().currentLevel, 12);

    // After the credits of a finished game: the unlock show when something is new, else the title.
    om().currentDifficulty = OverMaster::DIF_HARD;
    // The extras of normal are used up by now, so the switch to hard is what gives this call
    // something new. The second call below finds nothing and goes to the title.
    om().CheckUnlockablesAfterCredits();
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_UNLOCKING));
    EXPECT_EQ(om().goToSceneAfterUnlocking, OverMaster::SCENE_TITLE);
    om().CheckUnlockablesAfterCredits();
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_TITLE));
}

TEST_F(ProgressRules, LoadingASlotRepostsTheAchievementsItsProgressShows) {
    struct Case {
        std::vector<int> openLevels;
        float severeRecord;
        std::vector<int> achievements;
    };
    // Levels 8, 17, 24, 33 and 42 each open a world, and only the furthest one counts: 8 and 17
    // give achievement 1 alone, not 0 and 1. A severe record of 5000 adds 18, while 5400 is too
    // slow.
    const Case cases[] = {
        {{}, 0, {}}, {{8, 17}, 0, {1}}, {{8, 17, 24, 33, 42}, 0, {4}}, {{8}, 5000, {0, 18}}, {{}, 5400, {}},
    };
    for (const Case& c : cases) {
        om().InitNewGame();
        for (int l : c.openLevels) om().levelStates[l].state = 1;
        // LoadSavedData reads the levels back from the slot, so they have to be stored first. The
        // severe record below is set in memory only, and the load still finds it there.
        om().SaveLevelStates();
        om().savedSpeedrunTimes[OverMaster::SRMODE_SR_SEVERE_ANY] = c.severeRecord;
        log.Clear();
        om().LoadSavedData();
        EXPECT_EQ(Achievements(), c.achievements) << c.openLevels.size() << " " << c.severeRecord;
    }
}

TEST_F(ProgressRules, SevereDeathsCountOnlyOnSevereInUnfinishedLevels) {
    struct Case {
        int difficulty, state;
        int deaths;
    };
    // State 2 is a finished level, so deaths there no longer count, and on the two lower
    // difficulties they are not counted in any state.
    for (Case c : {Case{2, 1, 1}, Case{2, 2, 0}, Case{1, 1, 0}, Case{0, 0, 0}}) {
        om().InitNewGame();
        om().currentDifficulty = c.difficulty;
        om().currentLevel = 6;
        om().levelStates[6].state = c.state;
        om().IncDeathTotal();
        EXPECT_EQ(om().levelStates[6].deathCount, c.deaths) << c.difficulty << " " << c.state;
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::Level(0, 6, "DeathCount")), c.deaths);
    }
    // The last case left every count at 0, so the total is just 3 + 4.
    om().levelStates[1].deathCount = 3;
    om().levelStates[50].deathCount = 4;
    EXPECT_EQ(om().TotalDeathCount(), 7);
}

TEST_F(ProgressRules, OnlyALevelsFirstClearInARunIsItsSplit) {
    om().currentDifficulty = OverMaster::DIF_HARD;
    // Modes 1 and 4 are hard's any and 100% records, three apart. Level 5 then has 10 x 5 = 50 and
    // 20 x 5 = 100, two different numbers that show each table is read from its own mode.
    for (int n = 0; n < OverMaster::NUM_LEVELS; ++n) {
        DataMaster::SetFloat(SaveKeys::SpeedrunSplit(1, n), 10.0f * n);
        DataMaster::SetFloat(SaveKeys::SpeedrunSplit(4, n), 20.0f * n);
    }
    om().StartSpeedrun();
    EXPECT_EQ(om().currentSaveSlot, OverMaster::SPEEDRUN_SLOT);
    EXPECT_TRUE(om().inSpeedrun);
    EXPECT_EQ(om().anySplits[5], 50);
    EXPECT_EQ(om().hundoSplits[5], 100);
    EXPECT_EQ(om().levelStates[7].cutsceneAttached, -1);  // no cutscenes in a speedrun
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_MAP));
    om().currentLevel = 2;
    om().speedrunTime = 95;
    // The first clear at 95 is the split. The second at 130 is a replay of the same level and must
    // not move it.
    om().RecordSpeedrunSplit();
    om().speedrunTime = 130;
    om().RecordSpeedrunSplit();
    EXPECT_EQ(om().srSplits[2], 95);
}

TEST_F(ProgressRules, ASpeedrunsEndKeepsRecordsSplitsDeathsAndAchievements) {
    struct Case {
        const char* what;
        int difficulty;
        bool collection;
        float time;
        float anyRecord, hundoRecord;  // before; 0 none
        float anyAfter, hundoAfter;
        std::vector<int> achievements;
    };
    // Without the collection only the any record can change, and with it both are compared on
    // their own: hard 4400 misses the any record of 4000 but beats the 100% record of 5000, and
    // still earns 17. A record of 0 means none, so whatever valid time comes first is taken.
    // Normal 3000 earns 15 with everything, while 2600 without it earns 14.
    const Case cases[] = {
        {"normal 3000 with everything", 0, true, 3000, 0, 0, 3000, 3000, {15}},
        {"normal 2600 beats its record", 0, false, 2600, 2800, 0, 2600, 0, {14}},
        {"normal 2900 misses its record", 0, false, 2900, 2800, 0, 2800, 0, {}},
        {"hard 3500 without everything", 1, false, 3500, 0, 0, 3500, 0, {16}},
        {"hard 4400 with everything", 1, true, 4400, 4000, 5000, 4000, 4400, {17}},
        {"severe 5300", 2, false, 5300, 0, 0, 5300, 0, {18}},
        {"severe 6000", 2, true, 6000, 0, 0, 6000, 6000, {}},
    };
    for (const Case& c : cases) {
        om().currentDifficulty = c.difficulty;
        om().StartSpeedrun();
        ASSERT_TRUE(ReachScene(OverMaster::SCENE_MAP));
        // The records are placed in memory only. The store therefore has a time to compare only
        // when this run sets a new any record.
        om().savedSpeedrunTimes[c.difficulty] = c.anyRecord;
        om().savedSpeedrunTimes[c.difficulty + 3] = c.hundoRecord;
        // StartSpeedrun begins a fresh game, so a collection filled before it would be gone.
        if (c.collection) CompleteCollection();
        om().srSplits[10] = 123;
        om().speedrunTime = c.time;
        log.Clear();
        om().EndSpeedrun();
        // Ending a run grants the last treasure even when the rest of the collection is missing.
        EXPECT_TRUE(om().treasureCollection[11]) << c.what;
        EXPECT_EQ(om().savedSpeedrunTimes[c.difficulty], c.anyAfter) << c.what;
        EXPECT_EQ(om().savedSpeedrunTimes[c.difficulty + 3], c.hundoAfter) << c.what;
        // Splits are stored only along with a new any record. Hard 4400 leaves that record at
        // 4000, so its split of 123 is not kept and the key reads 0.
        bool newAny = c.anyAfter == c.time;
        EXPECT_EQ(DataMaster::GetFloat(SaveKeys::SpeedrunSplit(c.difficulty, 10)), newAny ? 123 : 0) << c.what;
        if (newAny) {
            EXPECT_EQ(DataMaster::GetFloat(SaveKeys::SpeedrunTime(c.difficulty)), c.time) << c.what;
        }
        EXPECT_EQ(Achievements(), c.achievements) << c.what;
        // Normal 2600 stores a split of 123, and the next normal case expects 0, so the keys must
        // go between cases.
        for (int n = 0; n < OverMaster::NUM_LEVELS; ++n) {
            DataMaster::DeleteKey(SaveKeys::SpeedrunSplit(c.difficulty, n));
            DataMaster::DeleteKey(SaveKeys::SpeedrunSplit(c.difficulty + 3, n));
        }
        DataMaster::DeleteKey(SaveKeys::SpeedrunTime(c.difficulty));
    }
}

TEST_F(ProgressRules, TheSevereDeathRecordKeepsTheFewest) {
    struct Case {
        int stored;  // -1: none
        int deaths;
        int after;
    };
    // A stored 20 gives way to 12, a stored 5 stays, and a negative -7 counts as no record, so 3
    // replaces it although it is the larger number.
    for (Case c : {Case{-1, 12, 12}, Case{20, 12, 12}, Case{5, 12, 5}, Case{-7, 3, 3}}) {
        DataMaster::DeleteKey(SaveKeys::SPEEDRUN_SEVERE_DEATHS);
        if (c.stored != -1) DataMaster::SetInt(SaveKeys::SPEEDRUN_SEVERE_DEATHS, c.stored);
        om().currentDifficulty = OverMaster::DIF_SEVERE;
        om().InitNewGame();
        om().levelStates[3].deathCount = c.deaths;
        // A valid time is needed, since a run without one records nothing.
        om().speedrunTime = 7000;
        om().EndSpeedrun();
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::SPEEDRUN_SEVERE_DEATHS), c.after) << c.stored;
    }
}

TEST_F(ProgressRules, ASpeedrunClockWithoutATimeRecordsNothing) {
    om().currentDifficulty = OverMaster::DIF_NORMAL;
    // NaN is false in every ordered comparison, so a guard written as t <= 0 would let it through.
    // That is why it stands beside zero and a negative time.
    for (float t : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        om().speedrunTime = t;
        log.Clear();
        om().EndSpeedrun();
        EXPECT_EQ(om().savedSpeedrunTimes[0], 0) << t;
        EXPECT_FALSE(DataMaster::HasKey(SaveKeys::SpeedrunTime(0))) << t;
        EXPECT_TRUE(Achievements().empty()) << t;
    }
}

// The levels are not opened outright: state stays 0 and gotoState carries the target, 1 for open
// or 2 for complete, which the map has yet to apply. Bosses get no gems, as they have none to
// collect.
TEST_F(ProgressRules, TheDebugUnlockOpensEveryLevel) {
    for (bool hundo : {false, true}) {
        om().InitNewGame();
        om().UnlockAllLevels(hundo);
        ASSERT_TRUE(ReachScene(OverMaster::SCENE_MAP));
        for (int i = 0; i < OverMaster::NUM_LEVELS; ++i) {
            const LS& ls = om().levelStates[i];
            EXPECT_EQ(ls.state, 0);
            EXPECT_EQ(ls.gotoState, hundo ? 2 : 1);
            bool gems = hundo && !om().isBoss[i];
            EXPECT_EQ(ls.bGemCount, gems ? 1 : 0) << i;
            EXPECT_EQ(ls.gGemCount, gems ? 3 : 0) << i;
        }
        EXPECT_EQ(std::count(om().treasureCollection.begin(), om().treasureCollection.end(), true), hundo ? 11 : 0);
        EXPECT_FALSE(om().treasureCollection[11]);
    }
}

TEST_F(ProgressRules, TheLevelTablesNameTheBossesAndWorlds) {
    EXPECT_EQ(om().levelNames[0], "1-1 Waddler's Way");
    EXPECT_EQ(om().levelNames[52], "6-11 Wizard's Chamber");
    std::vector<int> bosses;
    for (int i = 0; i < OverMaster::NUM_LEVELS; ++i) {
        if (om().isBoss[i]) bosses.push_back(i);
        // For level 52 this gives 53, one past the table. UnlockNextLevel has to treat that as no
        // next level before it uses it as an index.
        EXPECT_EQ(om().nextLevel[i], i + 1);
    }
    EXPECT_EQ(bosses, (std::vector<int>{7, 16, 23, 32, 41, 52}));
    struct Case {
        int level, world;
    };
    // A boss belongs to the world it closes: 7 is still world 0 and 8 starts world 1.
    for (Case c : {Case{0, 0}, Case{7, 0}, Case{8, 1}, Case{23, 2}, Case{24, 3}, Case{41, 4}, Case{42, 5}, Case{52, 5}})
        EXPECT_EQ(OverMaster::WorldOfLevel(c.level), c.world) << c.level;
    EXPECT_EQ(om().severeTimes[0], 35);
    EXPECT_EQ(om().severeTimes[52], 105);
    EXPECT_EQ(om().severeTimes[23], 80);
}

}  // namespace
