// The music as it sounds: the mixer levels of every option value, tracks going on or starting
// over across loads, the record scratch, focus changes and the track list itself.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "MusicFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "game/state/MapMusicMaster.h"
#include "game/state/SaveKeys.h"

namespace {

using Music = MusicFlowTest;

float Parameter(const char* name) {
    float db = std::numeric_limits<float>::quiet_NaN();
    eng::AudioMixer::Main().GetFloat(name, db);
    return db;
}

TEST_F(Music, EveryOptionValueSetsItsDecibelsOnTheMixer) {
    StartAt(OverMaster::SCENE_TITLE);
    struct Case {
        int level;
        float music, effects, ducked;
    };
    const Case cases[] = {{0, -80, -80, -80}, {1, -22, -20, -25}, {2, -14, -10, -15}, {3, -6, 0, -5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        om().SetBGMLevel(c.level);
        om().SetSFXLevel(c.level);
        EXPECT_EQ(Parameter("BGMVolume"), c.music);
        EXPECT_EQ(Parameter("SFXVolume"), c.effects);
        om().DuckSFX(true);
        EXPECT_EQ(Parameter("SFXVolume"), c.ducked);
        EXPECT_EQ(om().sfxLevel, c.level);
        om().DuckSFX(false);
        EXPECT_EQ(Parameter("SFXVolume"), c.effects);
        // Level 0 is silence, not merely quiet.
        if (c.level == 0) {
            EXPECT_EQ(eng::AudioMixer::Main().GroupGain("BGM"), 0.0f);
        }
    }
}

TEST_F(Music, TheOptionCyclersWrapAroundBothEnds) {
    StartAt(OverMaster::SCENE_TITLE);
    struct Case {
        int from, step, to;
        float music;
    };
    const Case cases[] = {{3, 1, 0, -80}, {0, -1, 3, -6}, {1, 1, 2, -14}, {2, -1, 1, -22}};
    for (const Case& c : cases) {
        om().SetBGMLevel(c.from);
        om().IncBGMLevel(c.step);
        EXPECT_EQ(om().bgmLevel, c.to) << c.from << " " << c.step;
        EXPECT_EQ(Parameter("BGMVolume"), c.music) << c.from << " " << c.step;
    }
    om().SetSFXLevel(0);
    om().IncSFXLevel(-1);
    EXPECT_EQ(om().sfxLevel, 3);
    EXPECT_EQ(Parameter("SFXVolume"), 0);
}

// A death on severe keeps the level's track running; on hard the reload starts it over.
TEST_F(Music, ARestartOnSevereKeepsTheTrackRunningAndOnHardStartsItOver) {
    struct Case {
        int difficulty;
        bool startsOver;
    };
    const int level = 12;
    StartAt(level + OverMaster::OFFSET_FIRST_LEVEL);
    const int track = mm().levelMusicIndex[level + 1];
    for (Case c : {Case{OverMaster::DIF_SEVERE, false}, Case{OverMaster::DIF_HARD, true}}) {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
        om().SetDifficulty(c.difficulty);
        Step(60);
        ASSERT_TRUE(player().isPlaying());
        ASSERT_EQ(player().introName(), MusicMaster::IntroOf(MusicMaster::TrackName(track)));
        float before = player().playhead();
        eng::AudioDevice::ClearHistory();
        om().RestartLevel();
        ASSERT_TRUE(ReachScene(level + OverMaster::OFFSET_FIRST_LEVEL));
        EXPECT_TRUE(player().isPlaying());
        EXPECT_TRUE(mm().isPlaying);
        EXPECT_EQ(mm().currentMusic, track);
        if (c.startsOver) {
            EXPECT_EQ(MusicPlays(), std::vector<std::string>{TrackClip(track)});
            EXPECT_LT(player().playhead(), before);
        } else {
            EXPECT_TRUE(MusicPlays().empty());
            EXPECT_GT(player().playhead(), before + 0.25f);
        }
    }
}

// The load compares the level being left: on severe the next level's track is not faded when it
// is the same as this one, and it starts from its beginning once the new level is recorded.
TEST_F(Music, OnSevereTheNextLevelWithTheSameTrackStartsItAgainWithoutAFade) {
    StartAt(OverMaster::OFFSET_FIRST_LEVEL);
    om().SetDifficulty(OverMaster::DIF_SEVERE);
    mm().levelMusicIndex[2] = mm().levelMusicIndex[1];
    const int track = mm().levelMusicIndex[1];
    Step(30);
    mm().calls.clear();
    eng::AudioDevice::ClearHistory();
    om().GoToNextLevel();
    ASSERT_TRUE(ReachScene(1 + OverMaster::OFFSET_FIRST_LEVEL));
    EXPECT_EQ(mm().calls, std::vector<std::string>{"PlayTrack " + std::to_string(track)});
    EXPECT_EQ(MusicPlays(), std::vector<std::string>{TrackClip(track)});
    EXPECT_EQ(mm().currentLevel, 1);
}

TEST_F(Music, ScratchPitchRunsDownToZeroAndNeverBelow) {
    struct Case {
        float howfast, t, pitch;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {{1, 0, 1},         {1, 0.25f, 0.75f}, {1.25f, 0.4f, 0.5f}, {1.25f, 0.8f, 0},
                          {1.25f, 0.82f, 0}, {1, 2, 0},         {nan, 0.1f, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(MusicMaster::ScratchPitch(c.howfast, c.t), c.pitch, 1e-6f) << c.howfast << " at " << c.t;
}

// A boss dies, the record scratches, and the next track starts before the scratch is over: it
// plays on at the falling pitch, held at 0 (never backwards), then at 1 half a second later.
TEST_F(Music, AScratchOverANewTrackRunsItsCourseAndNeverGoesBackwards) {
    StartAt(OverMaster::SCENE_TITLE);
    mm().PlayTrack(MusicMaster::TRACK_BOSS);
    Step(30);
    mm().StartRecordScratch(1.25f);
    EXPECT_FALSE(mm().isPlaying);
    std::vector<float> pitches{player().pitch()};
    Step(20);
    mm().PlayTrack(MusicMaster::TRACK_TREASURE);
    EXPECT_TRUE(mm().isPlaying);
    // 20 frames in already; about 0.8 s of game time in all to come to a stop.
    int frames = 20 + StepUntil(
                          [&] {
                              pitches.push_back(player().pitch());
                              return player().pitch() == 0;
                          },
                          100);
    ASSERT_GT(frames, 20);
    EXPECT_NEAR(frames / 60.0, 0.8, 0.05);
    for (size_t i = 1; i < pitches.size(); ++i) {
        EXPECT_GE(pitches[i], 0) << "frame " << i;
        EXPECT_LE(pitches[i], pitches[i - 1]) << "frame " << i;
    }
    // Held at 0 for half a second, then at 1 again.
    int held = StepUntil([&] { return player().pitch() != 0; }, 60);
    EXPECT_NEAR(held / 60.0, MusicMaster::SCRATCH_RESTORE_SECONDS, 0.05);
    EXPECT_EQ(player().pitch(), 1);
    // The new track was not cut by the old one's fade.
    Step(60);
    EXPECT_TRUE(player().isPlaying());
    EXPECT_EQ(player().introName(), MusicMaster::IntroOf(MusicMaster::TrackName(MusicMaster::TRACK_TREASURE)));
}

TEST_F(Music, AScratchAloneFadesTheTrackOutAndRestoresThePitch) {
    StartAt(OverMaster::SCENE_TITLE);
    mm().PlayTrack(MusicMaster::TRACK_BOSS);
    Step(10);
    mm().StartRecordScratch(1);
    EXPECT_NEAR(StepUntil([&] { return player().pitch() == 0; }, 90) / 60.0, 1.0, 0.05);
    // The fade lasts one second of real time.
    Step(3);
    EXPECT_FALSE(player().isPlaying());
    EXPECT_NEAR(StepUntil([&] { return player().pitch() == 1; }, 60) / 60.0, 0.5, 0.05);
    EXPECT_EQ(mm().currentMusic, MusicMaster::TRACK_BOSS);
    EXPECT_FALSE(mm().isPlaying);
}

// Focus comes and goes while the music plays, is paused, is fading or was stopped.
TEST_F(Music, LosingFocusPausesOnlyAPlayingTrackAndRegainingItPlaysOnFromThere) {
    struct Case {
        const char* name;
        void (*before)(MusicMaster&);
        bool resumes;
    };
    const Case cases[] = {
        {"playing", [](MusicMaster&) {}, true},
        {"paused", [](MusicMaster& m) { m.PauseTrack(true); }, false},
        {"stopped", [](MusicMaster& m) { m.StopTrack(); }, false},
    };
    StartAt(OverMaster::SCENE_TITLE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mm().PlayTrack(5);
        Step(70);
        c.before(mm());
        Step();
        float at = player().playhead();
        Focus(false);
        Step();
        if (c.resumes) {
            EXPECT_TRUE(player().isPaused());
            EXPECT_NEAR(mm().playheadTimeOnSuspend, at, 0.05f);
        }
        Step(60);
        float held = player().playhead();
        eng::AudioDevice::ClearHistory();
        Focus(true);
        Step();
        EXPECT_EQ(player().isPlaying(), c.resumes);
        if (c.resumes) {
            EXPECT_EQ(MusicPlays(), std::vector<std::string>{TrackClip(5)});
            EXPECT_NEAR(player().playhead(), held, 0.1f);
            EXPECT_GT(player().playhead(), 1.0f);
            EXPECT_TRUE(mm().isPlaying);
        } else {
            EXPECT_TRUE(MusicPlays().empty());
        }
    }
}

TEST_F(Music, TracksComeFromTheListAndAnUnknownNumberIsRefused) {
    StartAt(OverMaster::SCENE_TITLE);
    EXPECT_EQ(mm().loopingTracks.size(), static_cast<size_t>(MusicMaster::TRACK_COUNT));
    EXPECT_EQ(mm().TrackAsset(MusicMaster::TRACK_ALTBOSS), "Music/Track33");
    // Past the list: a generated stand-in, said once.
    EXPECT_EQ(mm().TrackAsset(45), "Music/Track45");
    EXPECT_TRUE(log.Contains("no track 45"));

    mm().PlayTrack(7);
    mm().PlayTrack(-3);
    EXPECT_EQ(mm().currentMusic, 7);
    EXPECT_EQ(player().introName(), "Music/Track07-Intro");
    EXPECT_TRUE(log.Contains("PlayTrack of track -3 refused"));
}

// The map's layers run together; the current world's is up, and a change of world cross-fades
// in a second of game time; fading takes them all down.
TEST_F(Music, TheMapCrossFadesItsWorldLayersAndFadesThemAllOnTheWayOut) {
    StartAt(OverMaster::SCENE_MAP);
    eng::GameObject* go = eng::GameObject::Find("MapMusicMaster");
    ASSERT_NE(go, nullptr);
    MapMusicMaster* map = go->GetComponent<MapMusicMaster>();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->tracks.size(), static_cast<size_t>(OverMaster::NUM_WORLDS));
    auto volumes = [&] {
        std::vector<float> v;
        for (auto& t : map->tracks) v.push_back(t->volume());
        return v;
    };
    for (auto& t : map->tracks) {
        EXPECT_TRUE(t->isPlaying());
        EXPECT_TRUE(t->loop());
        EXPECT_EQ(t->outputAudioMixerGroup(), "BGM");
    }
    // In step: every layer is at the same point of its loop.
    for (auto& t : map->tracks) EXPECT_NEAR(t->time(), map->tracks[0]->time(), 1e-3f);
    EXPECT_EQ(volumes(), (std::vector<float>{1, 0, 0, 0, 0, 0}));

    om().currentWorld = 3;
    Step(30);
    std::vector<float> half = volumes();
    EXPECT_NEAR(half[0], 0.5f, 0.02f);
    EXPECT_NEAR(half[3], 0.5f, 0.02f);
    EXPECT_EQ(half[1], 0);
    Step(31);
    EXPECT_EQ(volumes(), (std::vector<float>{0, 0, 0, 1, 0, 0}));

    map->Fade();
    Step(61);
    EXPECT_EQ(volumes(), (std::vector<float>(6, 0.0f)));
}

TEST_F(Music, ConsecutiveRushesRotateThroughTheirThreeBossTracks) {
    StartAt(OverMaster::SCENE_TITLE);
    DataMaster::DeleteKey(SaveKeys::BOSS_RUSH_TRACK);
    std::vector<int> tracks;
    for (int i = 0; i < 4; ++i) {
        om().CycleBossRushMusic();
        tracks.push_back(MusicMaster::BossRushTrack(om().bossRushMusic));
    }
    EXPECT_EQ(tracks, (std::vector<int>{MusicMaster::TRACK_BOSS, MusicMaster::TRACK_ALTBOSS,
                                        MusicMaster::TRACK_VIDAVAZEZAZUD, MusicMaster::TRACK_BOSS}));
}

}  // namespace
