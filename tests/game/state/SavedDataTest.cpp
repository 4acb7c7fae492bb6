// Saved data: the keys a new game writes, what loading a slot reads, and stored values that
// are out of range being brought back into range before anything uses them.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "GameStateFixture.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/SaveKeys.h"

namespace {

using SavedData = GameStateTest;
using LS = OverMaster::LevelState;

// Compares the keys in the store with what OverMaster holds in memory, in both directions. Some
// tests write raw keys, then boot or load and look at memory; others change memory, save and read
// the raw keys back, with a level's nine fields gathered into one LS so that a whole record is
// compared at once. Options, extras and speedrun records are read in the first frame, so their
// keys must be written before BootAndSetUp. A slot's own data waits for LoadSavedData, which needs
// currentSaveSlot set first. Tests that restart the game for each case build a world of their own.
LS StoredLevel(int slot, int level) {
    auto i = [&](const char* f) { return DataMaster::GetInt(SaveKeys::Level(slot, level, f)); };
    auto t = [&](const char* f) { return DataMaster::GetFloat(SaveKeys::Level(slot, level, f)); };
    return LS(i("State"), i("GoToState"), i("BlueGemCount"), i("GreenGemCount"), t("AnyTime"), t("HundoTime"),
              i("CutsceneAttached"), i("HaveVisited") == 1, i("DeathCount"));
}

TEST_F(SavedData, KeysAreSpelledWithTheirIndexWidths) {
    struct Case {
        std::string key, expected;
    };
    // Levels, treasures, tutorials and extras are padded to two digits, while slots, modes and
    // queue numbers are not: mode 3 and level 7 give 3-07. These spellings are the save format, so
    // a changed width would leave existing saves under keys nobody reads.
    const Case cases[] = {
        {SaveKeys::SpeedrunSplit(OverMaster::SRMODE_SR_NORMAL_HUNDO, 7), "SpeedrunSplits-3-07"},
        {SaveKeys::AchievementQueued(7), "Achievement-Queued-7"},
        {SaveKeys::ScoreQueued(12), "Score-Queued-12"},
        {SaveKeys::Level(3, 52, "State"), "Save-3-LevelState-52-State"},
        {SaveKeys::Unlockable(0), "PlayerInfo-UnlockableStates-00"},
        {SaveKeys::SpeedrunTime(17), "SpeedrunTimes-17"},
        {SaveKeys::Treasure(2, 11), "Save-2-Treasure-11"},
        {SaveKeys::Tutorial(0, 4), "Save-0-Tutorial-04"},
        {SaveKeys::PlayerInfo(1, "SaveExists"), "Save-1-PlayerInfo-SaveExists"},
        {SaveKeys::PlayerGhost(2, 1, 5, 0, true), "PlayerGhost-2-1-05-0-1"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.key, c.expected);
}

TEST_F(SavedData, ANewGameWritesEveryRecordOfTheSlot) {
    BootAndSetUp();
    struct Case {
        bool inSpeedrun;
        int slot;
    };
    // The speedrun slot gets the same records as a normal one, except that no cutscene is attached
    // to its bosses.
    for (Case c : {Case{false, 1}, Case{true, OverMaster::SPEEDRUN_SLOT}}) {
        om().currentSaveSlot = c.slot;
        om().inSpeedrun = c.inSpeedrun;
        om().InitNewGame();
        for (int n = 0; n < OverMaster::NUM_LEVELS; ++n) {
            for (const std::string& f : SaveKeys::LEVEL_FIELDS)
                ASSERT_TRUE(DataMaster::HasKey(SaveKeys::Level(c.slot, n, f))) << n << " " << f;
            static const int bosses[] = {7, 16, 23, 32, 41, 52};
            int cutscene = -1;
            // The loop does not run in a speedrun, so the cutscene stays -1. Otherwise the six
            // bosses get 1 to 6 in order, for example 2 for level 16.
            for (int w = 0; w < 6 && !c.inSpeedrun; ++w)
                if (n == bosses[w]) cutscene = w + 1;
            // Level 0 starts with both state and gotoState at 1, so it is open already and has
            // nothing to reveal.
            int open = n == 0 ? 1 : 0;
            EXPECT_EQ(StoredLevel(c.slot, n), LS(open, open, 0, 0, 0, 0, cutscene, false, 0)) << "level " << n;
        }
        for (int t = 0; t < OverMaster::NUM_TREASURES; ++t)
            EXPECT_EQ(DataMaster::GetInt(SaveKeys::Treasure(c.slot, t), -1), 0);
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::PlayerInfo(c.slot, "SaveExists")), 1);
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::PlayerInfo(c.slot, "CurrentLevel")), -1);
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::PlayerInfo(c.slot, "VersionNum")), OverMaster::VERSION_NUM);
        // The default -1 tells a stored 0 from a missing key.
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::Slot(c.slot, "StartedNewGame"), -1), 0);
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::MOST_RECENT_SAVE_SLOT), c.slot);
    }
}

TEST_F(SavedData, ANewGameOverADeletedSlotReplacesItsOldRecords) {
    BootAndSetUp();
    om().currentSaveSlot = 1;
    om().InitNewGame();
    // Nearly every field differs from a new game's, so an old value that survives is noticed.
    om().levelStates[5] = LS(2, 2, 1, 3, 40, 41, -1, true, 9);
    om().SaveLevelState(5);
    om().treasureCollection[3] = true;
    om().SaveTreasureStates();
    om().showedTutorial[2] = true;
    om().SaveTutorialState();
    om().RecordGameCompletion();
    // DeleteSave takes away the marker that makes the slot count as used and leaves the level
    // records where they are. The new game is what has to overwrite them, or the next player of
    // the slot would inherit them.
    om().DeleteSave(1);
    EXPECT_FALSE(DataMaster::HasKey(SaveKeys::PlayerInfo(1, "SaveExists")));
    EXPECT_EQ(StoredLevel(1, 5).deathCount, 9);  // still there until a new game
    om().InitNewGame();
    EXPECT_EQ(StoredLevel(1, 5), LS(0, 0, 0, 0, 0, 0, -1, false, 0));
    EXPECT_EQ(DataMaster::GetInt(SaveKeys::Treasure(1, 3)), 0);
    // Tutorials and the completion mark are removed, not written as 0, unlike the levels and
    // treasures above.
    EXPECT_FALSE(DataMaster::HasKey(SaveKeys::Tutorial(1, 2)));
    EXPECT_FALSE(DataMaster::HasKey(SaveKeys::Slot(1, "CompletedGame")));
}

TEST_F(SavedData, LoadingASlotWithoutItsMarkerChangesNothing) {
    BootAndSetUp();
    om().currentSaveSlot = 2;
    // These keys are written after the first frame, so only LoadSavedData could bring them into
    // memory.
    DataMaster::SetInt(SaveKeys::Level(2, 0, "State"), 2);
    DataMaster::SetInt(SaveKeys::OPTIONS_TIMER, 1);
    DataMaster::SetInt(SaveKeys::PlayerInfo(2, "CurrentWorld"), 4);
    LS before = om().levelStates[0];
    om().LoadSavedData();
    EXPECT_EQ(om().levelStates[0], before);
    EXPECT_FALSE(om().timerOn);
    EXPECT_EQ(om().currentWorld, 0);
    // The marker is the only thing that changes between the two loads. The second one takes over
    // the level, the timer option and the world, which shows that the first was stopped by the
    // marker and not by the values.
    DataMaster::SetInt(SaveKeys::PlayerInfo(2, "SaveExists"), 1);
    om().LoadSavedData();
    EXPECT_EQ(om().levelStates[0].state, 2);
    EXPECT_TRUE(om().timerOn);
    EXPECT_EQ(om().currentWorld, 4);
}

TEST_F(SavedData, AMissingMusicLevelLeavesTheMixerAlone) {
    DataMaster::SetInt(SaveKeys::OPTIONS_SAVE_EXISTS, 1);
    DataMaster::SetInt(SaveKeys::OPTIONS_SFX_LEVEL, 1);
    // No music level maps to 7 dB, so the value survives only if nothing writes to the channel.
    // The effects level is stored, and its channel is set to -20 as usual.
    eng::AudioMixer::Main().SetFloat("BGMVolume", 7);
    BootAndSetUp();
    EXPECT_EQ(om().bgmLevel, 0);
    EXPECT_EQ(om().sfxLevel, 1);
    float db = 0;
    eng::AudioMixer::Main().GetFloat("BGMVolume", db);
    EXPECT_EQ(db, 7);
    eng::AudioMixer::Main().GetFloat("SFXVolume", db);
    EXPECT_EQ(db, -20);
}

TEST_F(SavedData, MixerLevelsWrapAndMapToDecibels) {
    BootAndSetUp();
    struct Case {
        int level;
        float music, effects, ducked;
    };
    // Ducking lowers the effects by 5 dB except at level 0, which is silent either way.
    for (Case c : {Case{0, -80, -80, -80}, Case{1, -22, -20, -25}, Case{2, -14, -10, -15}, Case{3, -6, 0, -5}}) {
        EXPECT_EQ(OverMaster::BGMDecibels(c.level), c.music);
        EXPECT_EQ(OverMaster::SFXDecibels(c.level, false), c.effects);
        EXPECT_EQ(OverMaster::SFXDecibels(c.level, true), c.ducked);
    }
    om().SetBGMLevel(3);
    // The levels run from 0 to 3 and wrap at both ends: 3 + 1 gives 0, and 0 - 1 gives 3.
    om().IncBGMLevel(1);
    EXPECT_EQ(om().bgmLevel, 0);
    om().SetSFXLevel(0);
    om().IncSFXLevel(-1);
    EXPECT_EQ(om().sfxLevel, 3);
    // Ducking changes the mixer alone. The level stays 3, so the player's own setting is not lost.
    om().DuckSFX(true);
    float db = 0;
    eng::AudioMixer::Main().GetFloat("SFXVolume", db);
    EXPECT_EQ(db, -5);
    EXPECT_EQ(om().sfxLevel, 3);
}

// Stored values that would index a table or pick a scene are brought into range on load.
TEST_F(SavedData, OutOfRangeValuesAreClampedOrDefaultedOnLoad) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    DataMaster::SetInt(SaveKeys::OPTIONS_SAVE_EXISTS, 1);
    DataMaster::SetInt(SaveKeys::OPTIONS_BGM_LEVEL, 7);
    DataMaster::SetInt(SaveKeys::OPTIONS_SFX_LEVEL, -2);
    DataMaster::SetInt(SaveKeys::SpeedrunTime(0), 0);
    // NaN, a negative time and infinity must all load as 0, which means no record. Kept as they
    // are, -30 could never be beaten, and every time would beat infinity.
    DataMaster::SetFloat(SaveKeys::SpeedrunTime(0), nan);
    DataMaster::SetFloat(SaveKeys::SpeedrunTime(1), -30);
    DataMaster::SetFloat(SaveKeys::SpeedrunTime(2), inf);
    DataMaster::SetFloat(SaveKeys::SpeedrunTime(3), 812.5f);
    // States are clamped to the nearest end, so 9 becomes unlocked and -1 locked.
    DataMaster::SetInt(SaveKeys::Unlockable(4), 9);
    DataMaster::SetInt(SaveKeys::Unlockable(5), -1);
    const int s = 0;
    DataMaster::SetInt(SaveKeys::PlayerInfo(s, "SaveExists"), 1);
    // World 9 and level 77 fall back to 0 and are not clamped to the last world or level.
    DataMaster::SetInt(SaveKeys::PlayerInfo(s, "CurrentWorld"), 9);
    DataMaster::SetInt(SaveKeys::PlayerInfo(s, "SelectedLevel"), 77);
    struct Level {
        int level;
        int state, gotoState, blue, green;
        float anyTime, hundoTime;
        int cutscene, visited, deaths;
        LS loaded;
    };
    // Counts and states move to the nearest limit, while times and cutscenes fall back to none. In
    // the first row state 9 becomes 2, gotoState -4 becomes 0, 5 blue gems become 1, 99 green
    // become 3 and -3 deaths become 0. Both bad times become 0 and cutscene 0 becomes -1. In the
    // second row a visited value of 2 reads as false, because only 1 means true. The third row is
    // valid throughout and passes unchanged.
    const Level levels[] = {
        {0, 9, -4, 5, 99, -5, nan, 0, 1, -3, LS(2, 0, 1, 3, 0, 0, -1, true, 0)},
        {1, 1, 2, 1, 2, inf, 12.5f, 9, 2, 4, LS(1, 2, 1, 2, 0, 12.5f, -1, false, 4)},
        {2, 2, 2, 0, 3, 30, 31, 3, 1, 0, LS(2, 2, 0, 3, 30, 31, 3, true, 0)},
        {3, 0, 0, 0, 0, 0, 0, -7, 0, 0, LS(0, 0, 0, 0, 0, 0, -1, false, 0)},
    };
    for (const Level& l : levels) {
        DataMaster::SetInt(SaveKeys::Level(s, l.level, "State"), l.state);
        DataMaster::SetInt(SaveKeys::Level(s, l.level, "GoToState"), l.gotoState);
        DataMaster::SetInt(SaveKeys::Level(s, l.level, "BlueGemCount"), l.blue);
        DataMaster::SetInt(SaveKeys::Level(s, l.level, "GreenGemCount"), l.green);
        DataMaster::SetFloat(SaveKeys::Level(s, l.level, "AnyTime"), l.anyTime);
        DataMaster::SetFloat(SaveKeys::Level(s, l.level, "HundoTime"), l.hundoTime);
        DataMaster::SetInt(SaveKeys::Level(s, l.level, "CutsceneAttached"), l.cutscene);
        DataMaster::SetInt(SaveKeys::Level(s, l.level, "HaveVisited"), l.visited);
        DataMaster::SetInt(SaveKeys::Level(s, l.level, "DeathCount"), l.deaths);
    }
    BootAndSetUp();
    EXPECT_EQ(om().bgmLevel, 3);
    EXPECT_EQ(om().sfxLevel, 0);
    EXPECT_EQ(om().savedSpeedrunTimes[0], 0);
    EXPECT_EQ(om().savedSpeedrunTimes[1], 0);
    EXPECT_EQ(om().savedSpeedrunTimes[2], 0);
    EXPECT_EQ(om().savedSpeedrunTimes[3], 812.5f);
    EXPECT_EQ(om().unlockableStates[4], OverMaster::UL_UNLOCKED);
    EXPECT_EQ(om().unlockableStates[5], OverMaster::UL_LOCKED);
    // Booting reads only what is shared by all slots. The slot's levels come in with this explicit
    // load.
    om().currentSaveSlot = s;
    om().LoadSavedData();
    EXPECT_EQ(om().currentWorld, 0);
    EXPECT_EQ(om().selectedLevel, 0);
    EXPECT_EQ(om().currentLevel, 0);
    for (const Level& l : levels) EXPECT_EQ(om().levelStates[l.level], l.loaded) << "level " << l.level;
    // A stored cutscene 0 would pick scene 60; the level loads itself instead.
    om().LoadLevel(0);
    EXPECT_TRUE(ReachScene(OverMaster::OFFSET_FIRST_LEVEL));
}

TEST_F(SavedData, AStoredLanguageIsUsedOnlyWhenItIsOne) {
    struct Case {
        bool stored;
        int value;
        const char* locale;
        int language;
    };
    // A valid 5 or 14 wins over the locale. 15 is one past the last language and -1 is below the
    // first, so both give way to the locale, as a missing key does.
    const Case cases[] = {
        {true, 5, "ja_JP", 5},  {true, 14, "en_US", 14}, {true, 15, "de_DE", 2},
        {true, -1, "ru_RU", 6}, {false, 0, "ko_KR", 14},
    };
    for (const Case& c : cases) {
        eng::World w;
        game::InstallGame(w);
        eng::Prefs::DeleteAll();
        if (c.stored) DataMaster::SetInt(SaveKeys::OPTIONS_LANGUAGE, c.value);
        eng::System::SetLocaleOverride(c.locale);
        std::string error;
        ASSERT_TRUE(game::StartGame(w, -1, error)) << error;
        ASSERT_TRUE(OverMaster::Instance()->lm);
        EXPECT_EQ(OverMaster::Instance()->lm->GetLanguage(), c.language) << c.value << " " << c.locale;
        // The choice is written back, so a bad stored value is replaced and the next launch finds
        // a valid one.
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::OPTIONS_LANGUAGE), c.language) << c.value << " " << c.locale;
    }
}

TEST_F(SavedData, TheBossRushTrackRotatesEvenFromANegativeStoredValue) {
    BootAndSetUp();
    struct Case {
        bool stored;
        int value;
        int next;
    };
    // A missing key starts at track 0; otherwise the next of three tracks follows. C++ remainders
    // keep the sign, so -5 + 1 = -4 gives -1 and must be brought up to 2. INT_MAX leaves remainder
    // 1, so its next is 2, but adding 1 before reducing would overflow.
    const Case cases[] = {{false, 0, 0}, {true, 0, 1}, {true, 2, 0}, {true, -1, 0}, {true, -5, 2}, {true, INT_MAX, 2}};
    for (const Case& c : cases) {
        DataMaster::DeleteKey(SaveKeys::BOSS_RUSH_TRACK);
        if (c.stored) DataMaster::SetInt(SaveKeys::BOSS_RUSH_TRACK, c.value);
        om().CycleBossRushMusic();
        EXPECT_EQ(om().bossRushMusic, c.next) << c.value;
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::BOSS_RUSH_TRACK), c.next);
    }
    DataMaster::DeleteKey(SaveKeys::BOSS_RUSH_TRACK);
    // Each call reads what the one before stored, so the rotation continues across launches.
    for (int expected : {0, 1, 2, 0}) {
        om().CycleBossRushMusic();
        EXPECT_EQ(om().bossRushMusic, expected);
    }
}

// With the options marker missing or damaged, the unlockables and records are still read, so
// the next save of them writes back what was there and not zeros.
TEST_F(SavedData, ADamagedOptionsMarkerNeverCostsUnlockablesOrRecords) {
    struct Case {
        const char* what;
        void (*mark)();
    };
    // Only an integer 1 is an intact marker. These are the three ways it can fail: absent, another
    // number, or the right number under the wrong type.
    const Case cases[] = {
        {"missing", [] {}},
        {"2", [] { DataMaster::SetInt(SaveKeys::OPTIONS_SAVE_EXISTS, 2); }},
        {"a float", [] { DataMaster::SetFloat(SaveKeys::OPTIONS_SAVE_EXISTS, 1); }},
    };
    for (const Case& c : cases) {
        eng::World w;
        game::InstallGame(w);
        eng::Prefs::DeleteAll();
        c.mark();
        DataMaster::SetInt(SaveKeys::OPTIONS_BGM_LEVEL, 1);
        DataMaster::SetInt(SaveKeys::Unlockable(OverMaster::UNLOCKABLE_SOUNDTEST), OverMaster::UL_UNLOCKED);
        DataMaster::SetFloat(SaveKeys::SpeedrunTime(OverMaster::SRMODE_SR_NORMAL_ANY), 1500);
        std::string error;
        ASSERT_TRUE(game::StartGame(w, -1, error));
        // The options are read in the first frame, and this world is not the fixture's, so it is
        // stepped here.
        w.RunFrame();
        OverMaster& o = *OverMaster::Instance();
        EXPECT_EQ(o.bgmLevel, 1) << c.what;  // a stored option is kept
        // The launch also repairs the marker.
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::OPTIONS_SAVE_EXISTS), 1) << c.what;
        o.currentDifficulty = OverMaster::DIF_NORMAL;
        // This writes the states of all extras back. Had the sound test not been read, its state
        // in memory would be locked and would replace the stored one.
        o.CheckUnlockables();
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::Unlockable(OverMaster::UNLOCKABLE_SOUNDTEST)), OverMaster::UL_UNLOCKED)
            << c.what;
        // 2000 is slower than the stored 1500. Had the record not been read, it would stand at 0,
        // meaning none, and 2000 would be stored over it.
        o.speedrunTime = 2000;
        o.EndSpeedrun();
        EXPECT_EQ(DataMaster::GetFloat(SaveKeys::SpeedrunTime(OverMaster::SRMODE_SR_NORMAL_ANY)), 1500) << c.what;
    }
}

// After every key is deleted nothing in memory may bring the old data back.
TEST_F(SavedData, ClearingAllDataAlsoForgetsWhatIsHeldInMemory) {
    BootAndSetUp();
    om().currentSaveSlot = 1;
    om().InitNewGame();
    // Puts a value unlike the default in each kind of data, so that anything left in memory shows
    // up when it is saved again below.
    om().SetLevelState(3, LS(2, 2, 1, 3, 20, 20, -1, true, 0));
    om().SetTreasureState(4, true);
    om().SetUnlockableState(OverMaster::UNLOCKABLE_HARDMODE, OverMaster::UL_UNLOCKED);
    om().SaveSpeedrunTime(OverMaster::SRMODE_BR_NORMAL, 300);
    om().SetBGMLevel(1);
    om().timerOn = true;
    om().SaveOptions();
    om().GoToTitle();
    // The title is visited as well, because its seen mark is among the things that must not come
    // back.
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_TITLE));

    om().ClearData();
    EXPECT_TRUE(eng::Prefs::All().empty());
    // One frame is enough to change to the clear-data scene, and no load is left running that
    // could write old values later.
    Step();
    EXPECT_EQ(world.ActiveScene(), OverMaster::SCENE_CLEARDATA);
    EXPECT_FALSE(om().loading);

    // Every writer now writes fresh values.
    om().SaveLevelStates();
    om().SaveTreasureStates();
    om().SaveUnlockableStates();
    om().SaveOptions();
    om().SavePlayerInfo();
    // The clear also puts the current slot back to 0, so the savers write there and slot 1 stays
    // without keys.
    EXPECT_EQ(StoredLevel(0, 3), LS());
    EXPECT_FALSE(DataMaster::HasKey(SaveKeys::Level(1, 3, "State")));
    EXPECT_EQ(DataMaster::GetInt(SaveKeys::Treasure(0, 4)), 0);
    EXPECT_EQ(DataMaster::GetInt(SaveKeys::Unlockable(OverMaster::UNLOCKABLE_HARDMODE)), OverMaster::UL_LOCKED);
    // The savers above do not touch speedrun times, so the key stays absent and the record in
    // memory has to be checked on its own.
    EXPECT_FALSE(DataMaster::HasKey(SaveKeys::SpeedrunTime(OverMaster::SRMODE_BR_NORMAL)));
    EXPECT_EQ(om().savedSpeedrunTimes[OverMaster::SRMODE_BR_NORMAL], 0);
    // The options return to first-launch values, music at 3 and the timer off, not to zeros
    // throughout.
    EXPECT_EQ(DataMaster::GetInt(SaveKeys::OPTIONS_BGM_LEVEL), 3);
    EXPECT_EQ(DataMaster::GetInt(SaveKeys::OPTIONS_TIMER), 0);
    EXPECT_FALSE(DataMaster::HasKey(SaveKeys::SEEN_TITLE));
}

TEST_F(SavedData, TheTitleBackdropComesFromTheMostRecentSlot) {
    BootAndSetUp();
    struct Case {
        int slot, world;  // what is stored
        int expected;
    };
    // World 9 is no world, and 7 and -1 are no slots. All three fall back to world 0, since the
    // title needs a backdrop whatever is stored.
    for (Case c : {Case{2, 4, 4}, Case{1, 9, 0}, Case{7, 3, 0}, Case{-1, 2, 0}}) {
        DataMaster::SetInt(SaveKeys::MOST_RECENT_SAVE_SLOT, c.slot);
        // The other slots are set to 0, so an answer of 4 can come only from slot 2.
        for (int s = 0; s <= 3; ++s)
            DataMaster::SetInt(SaveKeys::PlayerInfo(s, "CurrentWorld"), s == c.slot ? c.world : 0);
        EXPECT_EQ(om().MostRecentSelectedWorld(), c.expected) << c.slot << " " << c.world;
    }
}

}  // namespace
