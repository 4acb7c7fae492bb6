#pragma once
// A developers' music player: plays track 0 as it is created and logs the looping player's state
// every frame, to check intros, loops and fades by ear and by log. It has the music object's
// requests without its bookkeeping (no playing flag, no focus or level rules). Runs only with
// the developer aids on.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/state/MusicMaster.h"

class OverMaster;

class MusicTest : public eng::Behaviour {
public:
    static constexpr int TRACK_INTRO = MusicMaster::TRACK_INTRO;
    static constexpr int TRACK_HOUSE = MusicMaster::TRACK_HOUSE;
    static constexpr int TRACK_TITLE = MusicMaster::TRACK_TITLE;
    static constexpr int TRACK_POSTVIDAVAZEZAZUD = MusicMaster::TRACK_POSTVIDAVAZEZAZUD;
    static constexpr int TRACK_VIDAVAZEZAZUD = MusicMaster::TRACK_VIDAVAZEZAZUD;
    static constexpr int TRACK_PREBOSS = MusicMaster::TRACK_PREBOSS;
    static constexpr int TRACK_BOSS = MusicMaster::TRACK_BOSS;
    static constexpr int TRACK_TREASURE = MusicMaster::TRACK_TREASURE;
    static constexpr int TRACK_WIZ = MusicMaster::TRACK_WIZ;
    static constexpr int TRACK_KNIGHT = MusicMaster::TRACK_KNIGHT;
    static constexpr int TRACK_CASTROLL = MusicMaster::TRACK_CASTROLL;
    static constexpr int TRACK_THEEND = MusicMaster::TRACK_THEEND;
    static constexpr int TRACK_ALTBOSS = MusicMaster::TRACK_ALTBOSS;

    static inline eng::Ref<MusicTest> instance;

    std::vector<std::string> loopingTracks;
    std::vector<int> levelMusicIndex;
    float vol = 0;
    int currentMusic = -1;
    int currentLevel = -1;
    bool fading = false;
    bool playAfterFade = false;
    // Never set: this player keeps no level rules.
    eng::Ref<OverMaster> om;

    void Awake() override;
    void Update() override;

    void PlayTrack(int trackNum);
    void PlayTrackByScene(int levelNum);
    void FadeTrack(float fadeTime);
    void PreloadTrack(int track);
    void StopTrack();
    eng::Routine RecordScratch(float howfast);

    // The looping player's state, one fact a line.
    static std::vector<std::string> PlayerDebugText();

private:
    std::string TrackAsset(int trackNum) const;
};
