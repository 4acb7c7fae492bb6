// The saved ghost: its text, its keys, the sample limit and the round trip through the store.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <locale>
#include <set>
#include <string>
#include <vector>

#include "game/level/InputRecorder.h"
#include "game/state/GameStateFixture.h"
#include "game/state/SaveKeys.h"

namespace {

using eng::Vector2;

// ---------------------------------------------------------------- the text

TEST(GhostText, WritesWholeCoordinatesAndTwoDecimalTimes) {
    // Samples follow one another as x, y and time. Coordinates become whole numbers, so 129.6
    // gives 130, and 72.5 gives 72 because an exact half goes to the even side.
    EXPECT_EQ(InputRecorder::EncodeGhost({{128.4f, 72}, {129.6f, 72.5f}}, {0, 1.25f}), "128 72 0.00 130 72 1.25");
    EXPECT_EQ(InputRecorder::EncodeGhost({{-3.2f, 0}}, {10.004f}), "-3 0 10.00");
}

// Only an exact half is pulled to the even side: 2.5 gives 2 and 3.5 gives 4, while 2.4999 and
// 2.5001 go to the nearer whole number. The sign changes nothing, so -2.5 gives -2.
TEST(GhostText, RoundsHalvesToTheEvenNeighbour) {
    struct Case {
        float v;
        int rounded;
    };
    for (Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{-0.5f, 0}, Case{0.5f, 0}, Case{1.5f, 2},
                   Case{2.4999f, 2}, Case{2.5001f, 3}, Case{-3.5f, -4}, Case{7, 7}})
        EXPECT_EQ(InputRecorder::RoundHalfEven(c.v), c.rounded) << c.v;
}

TEST(GhostText, ReadsWhatItWrites) {
    std::vector<Vector2> pos{{-16, 40}, {64, 40}, {64, 200}};
    std::vector<float> times{0, 0.5f, 12.75f};
    std::vector<Vector2> readPos;
    std::vector<float> readTimes;
    ASSERT_TRUE(InputRecorder::DecodeGhost(InputRecorder::EncodeGhost(pos, times), readPos, readTimes));
    ASSERT_EQ(readPos.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(readPos[i], pos[i]);
        EXPECT_FLOAT_EQ(readTimes[i], times[i]);
    }
}

TEST(GhostText, AcceptsACommaAsTheDecimalPoint) {
    // What a build that used the device's number format wrote on a decimal-comma phone.
    std::vector<Vector2> pos;
    std::vector<float> times;
    ASSERT_TRUE(InputRecorder::DecodeGhost("128 72 0,00 130 72 1,25", pos, times));
    ASSERT_EQ(times.size(), 2u);
    EXPECT_FLOAT_EQ(times[1], 1.25f);
}

TEST(GhostText, RejectsWhatItDoesNotWrite) {
    std::string tooLong(InputRecorder::MAX_GHOST_TEXT + 1, '1');
    std::string thousand;
    for (int i = 0; i < 1000; ++i) thousand += (i ? " " : "") + std::to_string(i) + " 0 " + std::to_string(i) + ".00";
    // The refused texts cover wrong field counts, misplaced white space, letters, nan and inf, a
    // leading plus, exponents, numbers out of range, times that run backwards (2.00 then 1.00),
    // and too much text or too many samples.
    for (const std::string& text : std::vector<std::string>{"",          " ",
                                                            "1",         "1 2",
                                                            "1 2 3 4",   "1 2 3 ",
                                                            " 1 2 3",    "1  2 3",
                                                            "a 2 3",     "1 2 x",
                                                            "1 2 3x",    "1 2 nan",
                                                            "1 2 inf",   "+1 2 3",
                                                            "1e3 2 3",   "1 2 3\n",
                                                            "1\t2 3",    "5 5 2.00 6 6 1.00",
                                                            "1e999 2 3", "9999999999 2 3",
                                                            tooLong,     thousand}) {
        // Both lists start with one element, so finding them empty afterwards shows that a failed
        // read clears its outputs instead of leaving old data behind.
        std::vector<Vector2> pos{{1, 1}};
        std::vector<float> times{1};
        EXPECT_FALSE(InputRecorder::DecodeGhost(text, pos, times)) << '"' << text.substr(0, 40) << '"';
        EXPECT_TRUE(pos.empty());
        EXPECT_TRUE(times.empty());
    }
}

TEST(GhostText, ReadsAtMost999Samples) {
    // Each sample has the same time, 3, so this also shows that equal times are accepted and only
    // a falling time is refused.
    std::vector<Vector2> pos(InputRecorder::MAX_SAVED_SAMPLES, Vector2{1, 2});
    std::vector<float> times(InputRecorder::MAX_SAVED_SAMPLES, 3);
    std::vector<Vector2> readPos;
    std::vector<float> readTimes;
    EXPECT_TRUE(InputRecorder::DecodeGhost(InputRecorder::EncodeGhost(pos, times), readPos, readTimes));
    EXPECT_EQ(readPos.size(), 999u);
    pos.push_back({1, 2});
    times.push_back(3);
    EXPECT_FALSE(InputRecorder::DecodeGhost(InputRecorder::EncodeGhost(pos, times), readPos, readTimes));
}

// A process whose C and C++ locales write a decimal comma, as on a German phone.
class CommaLocale : public ::testing::Test {
protected:
    struct CommaPoint : std::numpunct<char> {
        CommaPoint() : std::numpunct<char>(1) {}  // kept alive here, never deleted by a locale
        char do_decimal_point() const override { return ','; }
    };
    void SetUp() override {
        // With a null name setlocale only reports the current locale. The string it returns may be
        // overwritten by the next setlocale call, so it is copied before the loop changes
        // anything.
        previousC = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(LC_ALL, name)) {
                cLocale = name;
                break;
            }
        // The classic locale with only its number punctuation swapped becomes the C++ global one,
        // which needs no German locale on the machine. The call returns the locale it replaces,
        // for TearDown to put back.
        previousCpp = std::locale::global(std::locale(std::locale::classic(), &comma));
    }
    void TearDown() override {
        // The C++ locale goes back first because setting a named global locale also sets the C
        // locale. The setlocale call after it then has the last word and restores what SetUp
        // found.
        std::locale::global(previousCpp);
        std::setlocale(LC_ALL, previousC.c_str());
    }
    // Static, so it outlives each test and any locale object that still refers to it.
    static inline CommaPoint comma;
    std::string previousC;
    std::string cLocale;  // empty when the machine has no German locale
    std::locale previousCpp;
};

TEST_F(CommaLocale, TheGhostTextKeepsItsPoint) {
    // When a German locale was found, printf must show the comma first; otherwise the checks below
    // could pass with the C locale unchanged. Without one, only the C++ locale is exercised.
    if (!cLocale.empty()) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.2f", 1.25);
        ASSERT_STREQ(buf, "1,25") << "the locale " << cLocale << " is not in force";
    }
    EXPECT_EQ(InputRecorder::EncodeGhost({{2.5f, 3.5f}}, {1.25f}), "2 4 1.25");
    std::vector<Vector2> pos;
    std::vector<float> times;
    // A reader bound to the C locale, such as strtof, would stop at the point here and take 1.25
    // as 1.
    ASSERT_TRUE(InputRecorder::DecodeGhost("2 4 1.25 3 4 61.50", pos, times));
    EXPECT_FLOAT_EQ(times[0], 1.25f);
    EXPECT_FLOAT_EQ(times[1], 61.5f);
}

// ---------------------------------------------------------------- keys

TEST(GhostKeys, LevelKeysFollowSlotDifficultyLevelGhostSlotAndRush) {
    // The level is padded to two digits, so 7 is written as 07. Difficulty and rush appear as
    // numbers: DIF_HARD is 1 and no rush is 0.
    EXPECT_EQ(InputRecorder::GhostKey(0, OverMaster::DIF_HARD, 7, 0, InputRecorder::RUSH_NONE),
              "PlayerGhost-0-1-07-0-0");
    EXPECT_EQ(InputRecorder::GhostKey(3, OverMaster::DIF_SEVERE, 52, 1, InputRecorder::RUSH_NONE),
              "PlayerGhost-3-2-52-1-0");
}

TEST(GhostKeys, NoTwoRunsShareAKey) {
    std::set<std::string> keys;
    // Counts the runs that need a key of their own: one for each level and one for each rush,
    // whatever level came before it.
    int made = 0;
    for (int slot = 0; slot <= OverMaster::SPEEDRUN_SLOT; ++slot)
        for (int dif = 0; dif <= OverMaster::DIF_SEVERE; ++dif)
            for (int ghostSlot = 0; ghostSlot < 2; ++ghostSlot) {
                for (int level = 0; level < OverMaster::NUM_LEVELS; ++level, ++made)
                    keys.insert(InputRecorder::GhostKey(slot, dif, level, ghostSlot, InputRecorder::RUSH_NONE));
                for (int rush : {InputRecorder::RUSH_BOSS, InputRecorder::RUSH_MINIBOSS}) {
                    // A rush's key must not depend on the level played before it.
                    for (int level : {0, 5, 6, 52})
                        keys.insert(InputRecorder::GhostKey(slot, dif, level, ghostSlot, rush));
                    ++made;
                }
            }
    // Two runs sharing a key would make the set smaller than the count, and a rush key that varied
    // with the level would make it larger.
    EXPECT_EQ(keys.size(), static_cast<size_t>(made));
}

// ---------------------------------------------------------------- the recorder and the store

// A recorder (and a ghost object for it to show) in a booted game, on slot 0, normal, level 3.
class Recorder : public GameStateTest {
protected:
    void SetUp() override {
        BootAndSetUp();
        om().currentSaveSlot = 0;
        om().currentDifficulty = OverMaster::DIF_NORMAL;
        om().currentLevel = 3;
        om().lastGhostSaveSlot = 0;
        ghost = eng::GameObject::Create("PlayerGhost");
        ghost->SetActive(false);
        rec = Make();
    }
    // Every recorder made here shares the one ghost object. A test can save with one recorder and
    // load with a fresh one, so the path must have come through the store.
    InputRecorder* Make() {
        auto* r = eng::GameObject::Create("InputRecorder")->AddComponent<InputRecorder>();
        r->ghostObject = ghost;
        return r;
    }
    // Samples lie 16 units and a quarter of a second apart: the third is (32, 40) at 0.5 s. The
    // times never fall, as the reader demands.
    void Record(InputRecorder& r, int samples) {
        for (int i = 0; i < samples; ++i) r.StoreDataPoint({16.0f * i, 40, 5}, 0.25f * i);
    }
    std::string Key(int ghostSlot) { return InputRecorder::GhostKey(0, 0, 3, ghostSlot, InputRecorder::RUSH_NONE); }

    eng::GameObject* ghost = nullptr;
    InputRecorder* rec = nullptr;
};

TEST_F(Recorder, RecordingStopsAtTheLimit) {
    Record(*rec, 1005);
    // Samples past the limit are dropped. The limit is higher than the 999 that can be saved, so a
    // recording can still be too long for the store.
    EXPECT_EQ(rec->RecordedCount(), InputRecorder::MAX_DATA_POINTS);
    EXPECT_EQ(rec->recPosList.size(), rec->recTimeList.size());
}

TEST_F(Recorder, IgnoresSamplesThatAreNotNumbers) {
    rec->StoreDataPoint({NAN, 0, 0}, 1);
    rec->StoreDataPoint({0, INFINITY, 0}, 1);
    rec->StoreDataPoint({0, 0, 0}, NAN);
    EXPECT_EQ(rec->RecordedCount(), 0);
}

TEST_F(Recorder, APathOf999IsSavedOneOf1000IsNot) {
    struct Case {
        int samples;
        bool saved;
    };
    for (Case c : {Case{999, true}, Case{1000, false}, Case{1, true}, Case{0, false}}) {
        DataMaster::DeleteKey(Key(0));
        log.Clear();
        InputRecorder* r = Make();
        Record(*r, c.samples);
        r->SaveGhost();
        EXPECT_EQ(DataMaster::HasKey(Key(0)), c.saved) << c.samples << " samples";
        if (c.samples == 1000) {
            EXPECT_TRUE(log.Contains("Ghost exceeded sample limit"));
        }
        if (c.saved) {
            std::string value = DataMaster::GetString(Key(0));
            // The log counts two bytes per character: a single sample, 0 40 0.00, has 9 characters
            // and is reported as 18 bytes.
            EXPECT_TRUE(log.Contains("Kept " + std::to_string(2 * value.size()) + " bytes of ghost data for saving"));
        }
    }
}

TEST_F(Recorder, ASavedPathLoadsBackAndShowsTheGhost) {
    rec->StoreDataPoint({64.4f, 40, 0}, 0);
    rec->StoreDataPoint({100.5f, 47.5f, 0}, 1.005f);
    rec->StoreDataPoint({300, -8, 0}, 2.5f);
    rec->SaveGhost();
    // 100.5 and 47.5 are both halves and go to 100 and 48. The float nearest to 1.005 lies just
    // below it, so that time is written as 1.00.
    EXPECT_EQ(DataMaster::GetString(Key(0)), "64 40 0.00 100 48 1.00 300 -8 2.50");

    InputRecorder* next = Make();
    next->LoadSavedGhost();
    ASSERT_EQ(next->SavedCount(), 3);
    EXPECT_EQ(next->savedPosList[1], Vector2(100, 48));
    EXPECT_FLOAT_EQ(next->savedTimeList[2], 2.5f);
    EXPECT_TRUE(ghost->activeSelf());
}

TEST_F(Recorder, WithoutItsOwnSlotItRacesTheOtherOne) {
    // SetUp chose ghost slot 0, which has no key yet, so the two samples can only come from slot
    // 1.
    DataMaster::SetString(Key(1), "10 20 0.00 30 40 1.00");
    rec->LoadSavedGhost();
    EXPECT_EQ(rec->SavedCount(), 2);
    EXPECT_TRUE(ghost->activeSelf());
    // Its own slot wins when both exist.
    DataMaster::SetString(Key(0), "1 1 0.00");
    InputRecorder* next = Make();
    next->LoadSavedGhost();
    EXPECT_EQ(next->SavedCount(), 1);
}

TEST_F(Recorder, TheSecondGhostSlotSavesUnderItsOwnKey) {
    om().lastGhostSaveSlot = 1;
    Record(*rec, 3);
    rec->SaveGhost();
    EXPECT_TRUE(DataMaster::HasKey(Key(1)));
    EXPECT_FALSE(DataMaster::HasKey(Key(0)));
    EXPECT_TRUE(rec->GhostExists());
}

TEST_F(Recorder, NoGhostStoredMeansNoGhost) {
    rec->LoadSavedGhost();
    EXPECT_EQ(rec->SavedCount(), 0);
    EXPECT_FALSE(ghost->activeSelf());
    EXPECT_FALSE(rec->GhostExists());
}

TEST_F(Recorder, AMalformedGhostLeavesTheLevelWithoutOne) {
    // Each text fails as a whole: even the five fields, whose first three would make a valid
    // sample, give no samples, and the ghost stays hidden.
    for (const char* text : {"", "1 2", "1 2 3 4 5", "1 2 x", "12 40 1.00 13 40 0.50"}) {
        DataMaster::SetString(Key(0), text);
        log.Clear();
        InputRecorder* r = Make();
        r->LoadSavedGhost();
        EXPECT_EQ(r->SavedCount(), 0) << '"' << text << '"';
        EXPECT_TRUE(r->savedPosList.empty());
        EXPECT_FALSE(ghost->activeSelf());
        EXPECT_TRUE(log.Contains("Ghost data fuckulated"));
    }
    // A value of another kind under the key is no ghost either.
    DataMaster::SetInt(Key(0), 7);
    InputRecorder* r = Make();
    r->LoadSavedGhost();
    EXPECT_EQ(r->SavedCount(), 0);
    EXPECT_FALSE(ghost->activeSelf());
}

}  // namespace
