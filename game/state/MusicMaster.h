#pragma once
// The music: one track at a time, chosen by number, played by the engine's looping-music player
// (an intro once, then its loop until stopped). One instance lives for the whole run, on the
// object "MusicMaster" of the first scene; a copy in a later scene removes itself.
//
// Track n is loopingTracks[n], a base name: it plays "<name>-Intro" once and then "<name>-Loop"
// from assets/audio/. A part the data lacks is generated from its name, so every number sounds.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class OverMaster;

class MusicMaster : public eng::Behaviour {
public:
    static constexpr int TRACK_INTRO = 0;
    static constexpr int TRACK_HOUSE = 1;
    static constexpr int TRACK_TITLE = 2;
    static constexpr int TRACK_POSTVIDAVAZEZAZUD = 3;
    static constexpr int TRACK_VIDAVAZEZAZUD = 23;
    static constexpr int TRACK_PREBOSS = 24;
    static constexpr int TRACK_BOSS = 25;
    static constexpr int TRACK_TREASURE = 26;
    static constexpr int TRACK_WIZ = 28;
    static constexpr int TRACK_KNIGHT = 29;
    static constexpr int TRACK_CASTROLL = 30;
    static constexpr int TRACK_THEEND = 31;
    static constexpr int TRACK_ALTBOSS = 33;
    // Tracks 0 to 40; the ones without a name are level and world themes.
    static constexpr int TRACK_COUNT = 41;

    // The rush's boss track for each value of OverMaster::bossRushMusic, so rushes rotate.
    static constexpr std::array<int, 3> BOSS_RUSH_TRACKS = {TRACK_BOSS, TRACK_ALTBOSS, TRACK_VIDAVAZEZAZUD};
    // After the scratch has stopped the record, how long (game time) before the pitch is back to 1.
    static constexpr float SCRATCH_RESTORE_SECONDS = 0.5f;
    static constexpr size_t CALLS_KEPT = 64;

    static inline eng::Ref<MusicMaster> instance;
    static MusicMaster* Instance() { return instance.Get(); }

    // Base names by track number. Scene data; numbers beyond it fall back to TrackName.
    std::vector<std::string> loopingTracks;
    // The track of each level by level index + 1; entry 0 is unused. Scene data.
    std::vector<int> levelMusicIndex;
    int currentMusic = -1;
    int currentLevel = -1;
    // A track is playing: not paused, stopped or fading out.
    bool isPlaying = false;
    float playheadTimeOnSuspend = 0;
    eng::Ref<OverMaster> om;
    float vol = 0;
    bool fading = false;
    bool playAfterFade = false;

    // The latest requests, oldest first, as "PlayTrack 5", "FadeTrack 0.5", "StopTrack",
    // "PreloadTrack 7", "PauseTrack 1", "RecordScratch 1.25" (the last CALLS_KEPT).
    std::vector<std::string> calls;

    void Awake() override;
    void OnDestroy() override;

    void PlayTrack(int trackNum);
    void FadeTrack(float fadeTime);
    void StopTrack();
    void PauseTrack(bool value);
    void PreloadTrack(int track);
    // levelNum is level index + 1; numbers outside the table do nothing.
    void PlayTrackByScene(int levelNum);
    bool HasLevelTrack(int levelNum) const;
    bool ShouldRestartMusic(int levelNum) const;
    bool ShouldStartMusic(int levelNum) const;

    // The record-scratch stop: the music fades out over howfast seconds while its pitch runs
    // down to 0, then the pitch returns to 1. A new scratch replaces one still running.
    eng::Routine RecordScratch(float howfast);
    void StartRecordScratch(float howfast);
    // The pitch howfast × t seconds into a scratch; never below 0 (a negative pitch would play
    // the music backwards).
    static float ScratchPitch(float howfast, float t);
    // Game seconds from a scratch's start until the pitch is back to 1: a track started sooner
    // would not be heard.
    static float ScratchLength(float howfast);

    // Losing focus pauses a playing track where it stands; regaining it plays on from there.
    void OnApplicationFocus(bool focused);

    // The data's base name of a track, or "Music/TrackNN" where the data has none.
    std::string TrackAsset(int trackNum) const;
    static std::string TrackName(int trackNum);
    static std::string IntroOf(const std::string& track) { return track + "-Intro"; }
    static std::string LoopOf(const std::string& track) { return track + "-Loop"; }
    // The boss track of a rush for OverMaster::bossRushMusic (any value wraps into 0..2).
    static int BossRushTrack(int choice);

private:
    bool ValidTrack(int trackNum, const char* request) const;
    void PlayFrom(int trackNum, float startTime);
    void Record(const std::string& call);

    int focusListener = 0;
    eng::RoutineHandle scratch;
};
