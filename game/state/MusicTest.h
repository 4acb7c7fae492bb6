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
