#pragma once
// The sound test, an extra of the title: plays the game's music one track at a time with its
// title and number on screen. Left and right step through the list (wrapping), and each entry
// starts half a second after it is chosen, so quick stepping does not start every track on the
// way; cancel or Escape returns to the title. The music is heard here even when the player has
// turned it off: the level is raised for the screen and put back on leaving, never saved.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"

class MusicMaster;
class OverMaster;

class SoundTest : public eng::Behaviour {
public:
    struct Entry {
        const char* title;
        int track;
    };
    static constexpr int SOUNDTEST_COUNT = 37;
    static constexpr float SOUNDTEST_PLAY_DELAY = 0.5f;
    static constexpr int SOUNDTEST_DEBOUNCE_FRAMES = 10;
    static constexpr int SOUNDTEST_FORCED_BGM_LEVEL = 2;
    static const std::array<Entry, SOUNDTEST_COUNT> PLAYLIST;

    eng::Ref<MusicMaster> mm;
    eng::Ref<OverMaster> om;
    // Scene data: the title line and the number line, each drawn with its shadow.
    eng::Ref<eng::TextMesh> trackNameText;
    eng::Ref<eng::TextMesh> trackNumText;
    std::vector<std::string> trackNames;
    std::vector<int> trackNums;
    int curTrack = 0;
    float playTimer = 0;
    bool forceMusicOn = false;
    int debounceFrames = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // dir -1 or +1 (the arrow buttons): the entry before or after, played after the delay.
    void SetTrack(int dir);
    void SetTrackBack() { SetTrack(-1); }
    void SetTrackForward() { SetTrack(1); }
    void ExitSoundTest();
    // Shows the current entry, silences the music and arms the delay.
    void PlayTrack();
    void SetTexts();

private:
    std::string TrackWord();

    bool screenSaverHeld = false;
};
