/*
 * Runs the music list as a small delayed player. Start finds the MusicMaster and OverMaster
 * objects, raises the music level if it is 0, fills the name and number lists and chooses the
 * first entry. Each choice goes through PlayTrack, which stops the music and sets playTimer;
 * Update counts that down and starts the track when it runs out. ExitSoundTest undoes the forced
 * level before going to the title, and OnDestroy lets the screen saver run again.
 */
#include "game/state/SoundTest.h"

#include <SDL2/SDL_video.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/level/QInput.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/MusicMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(SoundTest, eng::Behaviour) {
    r.Field("trackNameText", &SoundTest::trackNameText)
        .Field("trackNumText", &SoundTest::trackNumText)
        .Method("SetTrackBack", &SoundTest::SetTrackBack)
        .Method("SetTrackForward", &SoundTest::SetTrackForward)
        .Method("ExitSoundTest", &SoundTest::ExitSoundTest)
        .Method("PlayTrack", &SoundTest::PlayTrack);
}

// An entry's position gives the number on screen and its second value is what MusicMaster plays:
// Grand Tour shows as 4 but plays 32. Fill all SOUNDTEST_COUNT places, since an omitted one has a
// null title, from which Start cannot build a string.
const std::array<SoundTest::Entry, SoundTest::SOUNDTEST_COUNT> SoundTest::PLAYLIST = {{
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
}};

void SoundTest::Start() {
    if (eng::GameObject* go = eng::GameObject::Find("MusicMaster")) mm = go->GetComponent<MusicMaster>();
    if (eng::GameObject* go = eng::GameObject::Find("OverMaster")) om = go->GetComponent<OverMaster>();
    if (!mm) eng::Log::Warning("sound test: no MusicMaster; nothing will play");
    // Someone listening does not touch the screen: keep it from dimming while this is open.
    SDL_DisableScreenSaver();
    screenSaverHeld = true;

    forceMusicOn = om && om->bgmLevel == 0;
    if (forceMusicOn) om->SetBGMLevel(SOUNDTEST_FORCED_BGM_LEVEL);

    trackNames.clear();
    trackNums.clear();
    for (const Entry& e : PLAYLIST) {
        trackNames.emplace_back(e.title);
        trackNums.push_back(e.track);
    }
    PlayTrack();
}

void SoundTest::OnDestroy() {
    if (screenSaverHeld) SDL_EnableScreenSaver();
    screenSaverHeld = false;
}

void SoundTest::Update() {
    if (playTimer > 0) {
        // Outside the developers' fast-forward at most 0.02 comes off per frame, so the half
        // second lasts at least 25 frames.
        playTimer -= TimeKeeper::capDeltaTime;
        if (playTimer <= 0 && mm && curTrack >= 0 && curTrack < static_cast<int>(trackNums.size()))
            mm->PlayTrack(trackNums[curTrack]);
    }
    if (debounceFrames > 0) {
        --debounceFrames;
    } else {
        // Both in one frame step back and then forward again: the same entry plays anew.
        if (QInput::GetInputDown(QInput::Inputs::Left)) SetTrack(-1);
        if (QInput::GetInputDown(QInput::Inputs::Right)) SetTrack(1);
    }
    if (QInput::GetInputDown(QInput::Inputs::Cancel) || eng::Input::GetKeyDown(SDLK_ESCAPE)) ExitSoundTest();
}

void SoundTest::SetTrack(int dir) {
    // Adding the count before the second remainder keeps a step back from going negative: from 0,
    // -1 % 37 is -1, which becomes 36, the last entry.
    curTrack = ((curTrack + dir) % SOUNDTEST_COUNT + SOUNDTEST_COUNT) % SOUNDTEST_COUNT;
    PlayTrack();
    // The next ten updates ignore Left and Right; the arrow buttons call SetTrack directly and are
    // not held up.
    debounceFrames = SOUNDTEST_DEBOUNCE_FRAMES;
}

void SoundTest::PlayTrack() {
    playTimer = SOUNDTEST_PLAY_DELAY;
    SetTexts();
    if (mm) mm->StopTrack();
}

std::string SoundTest::TrackWord() {
    if (om && om->lm) return om->lm->GetLocalizedText("Track");
    return "Track";
}

void SoundTest::SetTexts() {
    if (curTrack < 0 || curTrack >= static_cast<int>(trackNames.size())) return;
    if (trackNameText) trackNameText->text = trackNames[curTrack];
    if (trackNumText) trackNumText->text = TrackWord() + " " + std::to_string(curTrack + 1);
}

void SoundTest::ExitSoundTest() {
    if (forceMusicOn && om) om->SetBGMLevel(0);
    // Cleared so that a second call does not set the level to 0 again.
    forceMusicOn = false;
    if (om) om->GoToTitle();
}
