#pragma once
// The music: one track at a time, chosen by number. This keeps the bookkeeping the scene flow
// decides by (which track is current, for which level, whether it plays); the sound itself is
// played once the music player is wired in. Every request is also kept in `calls`, oldest first.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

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

    static inline eng::Ref<MusicMaster> instance;
    static MusicMaster* Instance() { return instance.Get(); }

    // The track of each level by level index + 1; entry 0 is unused. Scene data.
    std::vector<int> levelMusicIndex;
    int currentMusic = -1;
    int currentLevel = -1;
    bool isPlaying = false;
    eng::Ref<OverMaster> om;

    // Every request, as "PlayTrack 5", "FadeTrack 0.5", "StopTrack", "PreloadTrack 7", "PauseTrack 1".
    std::vector<std::string> calls;

    void Awake() override;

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

private:
    void Record(const std::string& call);
};
