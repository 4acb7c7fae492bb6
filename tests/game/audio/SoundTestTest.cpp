// The sound test driven as a player drives it: the arrows and keys, the playlist's order, the
// half-second delay before a track starts and the music level raised for the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MusicFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "game/state/SaveKeys.h"
#include "game/state/SoundTest.h"

namespace {

struct Listed {
    const char* title;
    int track;
};
// The playlist as the screen must show it, entry by entry.
const Listed PLAYLIST[] = {
    {"The Old Story", 0},
    {"Trouble Brewing", 1},
    {"Quorvane", 2},
    {"Grand Tour", 32},
    {"Subterranean Ways", 35},
    {"Fossil Beat", 34},
    {"Upside Down", 5},
    {"Leaping Lizards", 6},
    {"Make Like a Tree", 7},
    {"Flippity-Flop", 40},
    {"Soft Sun", 9},
    {"World of Blue", 10},
    {"Seabed Swing", 38},
    {"The Briny Deep", 11},
    {"Lost City", 12},
    {"Secrets of the Stones", 13},
    {"Distant Thunder", 36},
    {"Journey Into Twilight", 39},
    {"Heat Wave", 15},
    {"Volcano Lover", 16},
    {"Gleaming in the Dark", 17},
    {"New Jack Hammer", 18},
    {"Storming the Gates", 19},
    {"Bouncing Castle", 20},
    {"Everything's Fine", 3},
    {"Death From Below", 23},
    {"High Alert", 21},
    {"Precarious Path", 22},
    {"Look Out!", 24},
    {"Tough Guy", 25},
    {"Big Guy", 33},
    {"Charms & Enchantments", 26},
    {"Final Approach", 27},
    {"Wise Guy", 28},
    {"Not This Time", 29},
    {"Spellcaster", 30},
    {"Last Enchantment", 31},
};
constexpr int ENTRIES = static_cast<int>(std::size(PLAYLIST));

class SoundTestScreen : public MusicFlowTest {
protected:
    void Open() {
        StartAt(OverMaster::SCENE_SOUNDTEST);
        eng::GameObject* go = eng::GameObject::Find("SoundTest");
        ASSERT_NE(go, nullptr);
        st = go->GetComponent<SoundTest>();
        ASSERT_NE(st, nullptr);
        ASSERT_TRUE(st->trackNameText);
        ASSERT_TRUE(st->trackNumText);
        // Let the first entry start, so each test begins with a track playing.
        ASSERT_GE(StepUntil([&] { return st->playTimer <= 0; }, 60), 0);
        eng::AudioDevice::ClearHistory();
    }
    // Frames until the next track starts (-1 when none does within limit).
    int FramesUntilAPlay(int limit = 60) {
        size_t had = MusicPlays().size();
        return StepUntil([&] { return MusicPlays().size() > had; }, limit);
    }
    std::string Title() const { return st->trackNameText->text; }
    std::string Number() const { return st->trackNumText->text; }

    SoundTest* st = nullptr;
};

TEST_F(SoundTestScreen, EnteringShowsTheFirstEntryAndPlaysItsTrack) {
    Open();
    EXPECT_EQ(st->curTrack, 0);
    EXPECT_EQ(Title(), "The Old Story");
    EXPECT_EQ(Number(), "Track 1");
    EXPECT_EQ(mm().currentMusic, MusicMaster::TRACK_INTRO);
    EXPECT_TRUE(player().isPlaying());
    EXPECT_EQ(player().introName(), "Music/Track00-Intro");
}

// Each entry starts half a second of game time after it was chosen; meanwhile all is quiet.
TEST_F(SoundTestScreen, AChosenEntryStartsHalfASecondLaterAtEitherStep) {
    Open();
    int entry = 0;
    for (float step : {1.0f / 60.0f, 0.02f}) {
        SCOPED_TRACE("step " + std::to_string(step));
        eng::Time::fixedStep = step;
        Step(SoundTest::SOUNDTEST_DEBOUNCE_FRAMES);
        eng::AudioDevice::ClearHistory();
        Key(SDLK_RIGHT, true);
        Step();
        ++entry;
        EXPECT_EQ(st->curTrack, entry);
        EXPECT_EQ(Title(), PLAYLIST[entry].title);
        EXPECT_FALSE(player().isPlaying());
        EXPECT_EQ(mm().currentMusic, -1);
        int frames = FramesUntilAPlay();
        const int due = static_cast<int>(std::lround(SoundTest::SOUNDTEST_PLAY_DELAY / step));
        EXPECT_GE(frames, due - 1);
        EXPECT_LE(frames, due + 1);
        EXPECT_EQ(MusicPlays(), std::vector<std::string>{TrackClip(PLAYLIST[entry].track)});
        Key(SDLK_RIGHT, false);
        Step();
    }
}

TEST_F(SoundTestScreen, TheArrowsWalkThePlaylistInItsOrderAndWrapAround) {
    Open();
    for (int i = 1; i <= ENTRIES; ++i) {
        const Listed& want = PLAYLIST[i % ENTRIES];
        st->SetTrack(1);
        ASSERT_GE(FramesUntilAPlay(), 0) << "entry " << i;
        EXPECT_EQ(Title(), want.title);
        EXPECT_EQ(Number(), "Track " + std::to_string(i % ENTRIES + 1));
        EXPECT_EQ(MusicPlays().back(), TrackClip(want.track)) << want.title;
    }
    // Left from the first entry is the last one.
    eng::AudioDevice::ClearHistory();
    ASSERT_EQ(st->curTrack, 0);
    Tap(SDLK_LEFT);
    EXPECT_EQ(Title(), "Last Enchantment");
    EXPECT_EQ(Number(), "Track 37");
    ASSERT_GE(FramesUntilAPlay(), 0);
    EXPECT_EQ(MusicPlays(), std::vector<std::string>{TrackClip(31)});
}

TEST_F(SoundTestScreen, QuickChoicesStartOnlyTheLastOne) {
    Open();
    for (int i = 0; i < 3; ++i) {
        st->SetTrack(1);
        Step(5);
    }
    Step(60);
    EXPECT_EQ(MusicPlays(), std::vector<std::string>{TrackClip(PLAYLIST[3].track)});
}

TEST_F(SoundTestScreen, LeftAndRightInOneFrameStartTheSameEntryAgain) {
    Open();
    Key(SDLK_LEFT, true);
    Key(SDLK_RIGHT, true);
    Step();
    EXPECT_EQ(st->curTrack, 0);
    EXPECT_FALSE(player().isPlaying());
    ASSERT_GE(FramesUntilAPlay(), 0);
    EXPECT_EQ(MusicPlays(), std::vector<std::string>{TrackClip(0)});
}

// Holding moves one entry; a second press inside ten frames is not taken, one after is.
TEST_F(SoundTestScreen, EachPressMovesOneEntryAndNoFasterThanEveryTenFrames) {
    Open();
    Key(SDLK_RIGHT, true);
    Step(40);
    EXPECT_EQ(st->curTrack, 1);
    Key(SDLK_RIGHT, false);
    Step();
    Tap(SDLK_RIGHT);  // within ten frames of nothing: taken
    EXPECT_EQ(st->curTrack, 2);
    Step(3);
    Tap(SDLK_RIGHT);  // six frames after the last move
    EXPECT_EQ(st->curTrack, 2);
    Step(SoundTest::SOUNDTEST_DEBOUNCE_FRAMES);
    Tap(SDLK_RIGHT);
    EXPECT_EQ(st->curTrack, 3);
}

// The music is heard here even when the player turned it off, and the option stays as set.
TEST_F(SoundTestScreen, TheMusicLevelIsRaisedForTheScreenAndPutBackOnLeaving) {
    struct Case {
        int level;
        SDL_Keycode exitKey;
        float inside, after;
    };
    StartAt(OverMaster::SCENE_TITLE);
    for (Case c : {Case{0, SDLK_BACKSPACE, -14, -80}, Case{3, SDLK_ESCAPE, -6, -6}, Case{1, SDLK_ESCAPE, -22, -22}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        om().SetBGMLevel(c.level);
        om().SaveOptions();
        om().GoToSoundTest();
        ASSERT_TRUE(ReachScene(OverMaster::SCENE_SOUNDTEST));
        float db = 0;
        eng::AudioMixer::Main().GetFloat("BGMVolume", db);
        EXPECT_EQ(db, c.inside);
        Tap(c.exitKey);
        ASSERT_TRUE(ReachScene(OverMaster::SCENE_TITLE));
        eng::AudioMixer::Main().GetFloat("BGMVolume", db);
        EXPECT_EQ(db, c.after);
        EXPECT_EQ(om().bgmLevel, c.level);
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::OPTIONS_BGM_LEVEL), c.level);
    }
}

}  // namespace
