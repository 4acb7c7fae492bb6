/*
 * Drives the shared looping player by track number, without the level and focus rules. Awake
 * claims the single instance, keeps it across scenes and starts the first track; from then on
 * Update logs the lines of PlayerDebugText every frame. File names and the scratch curve come from
 * MusicMaster's static helpers, so both classes ask for the same clips and the same pitch.
 */
#include "game/state/MusicTest.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/MusicPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/state/DevMode.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(MusicTest, eng::Behaviour) {
    r.Field("loopingTracks", &MusicTest::loopingTracks)
        .Field("levelMusicIndex", &MusicTest::levelMusicIndex)
        .Method("StopTrack", &MusicTest::StopTrack);
}

void MusicTest::Awake() {
    // This test comes before the instance check, so without developer mode no instance is claimed
    // and no music is requested.
    if (!DevMode::On()) {
        eng::Log::Once(eng::LogLevel::Info, "dev-tool:MusicTest", "MusicTest runs only with --dev");
        SetEnabled(false);
        return;
    }
    if (instance && instance.Get() != this) {
        eng::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    eng::GameObject::DontDestroyOnLoad(gameObject());
    fading = false;
    playAfterFade = false;
    PlayTrack(TRACK_INTRO);
}

void MusicTest::Update() {
    for (const std::string& line : PlayerDebugText()) eng::Log::Info(line);
}

std::vector<std::string> MusicTest::PlayerDebugText() {
    const eng::MusicPlayer& p = eng::MusicPlayer::Instance();
    // Paused is asked first, so a paused player is reported as such whatever isPlaying says.
    const char* state = p.isPaused() ? "paused" : (p.isPlaying() ? "playing" : "stopped");
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "playhead %.3f s of intro %.3f s + loop %.3f s", p.playhead(),
                  p.introLength(), p.loopLength());
    char levels[96];
    std::snprintf(levels, sizeof levels, "volume %.3f, pitch %.3f", p.volume(), p.pitch());
    return {std::string("music player: ") + state, "intro: " + p.introName(), "loop: " + p.loopName(), numbers, levels};
}

std::string MusicTest::TrackAsset(int trackNum) const {
    // A number past the list or an empty name falls back to the numbered name, as in MusicMaster
    // but without the warning.
    if (trackNum >= 0 && trackNum < static_cast<int>(loopingTracks.size()) && !loopingTracks[trackNum].empty())
        return loopingTracks[trackNum];
    return MusicMaster::TrackName(trackNum);
}

void MusicTest::PlayTrack(int trackNum) {
    if (trackNum < 0) return;
    std::string track = TrackAsset(trackNum);
    eng::MusicPlayer::Instance().Play(MusicMaster::IntroOf(track), MusicMaster::LoopOf(track));
    currentMusic = trackNum;
}

void MusicTest::PlayTrackByScene(int levelNum) {
    // Entry 0 of the table is not used, so the first level is number 1.
    if (levelNum < 1 || levelNum >= static_cast<int>(levelMusicIndex.size())) return;
    PlayTrack(levelMusicIndex[levelNum]);
}

void MusicTest::FadeTrack(float fadeTime) { eng::MusicPlayer::Instance().Stop(fadeTime); }

void MusicTest::PreloadTrack(int track) {
    if (track < 0) return;
    std::string name = TrackAsset(track);
    eng::MusicPlayer::Instance().Preload(MusicMaster::IntroOf(name), MusicMaster::LoopOf(name));
}

void MusicTest::StopTrack() {
    eng::MusicPlayer::Instance().Stop(0);
    currentMusic = -1;
}

eng::Routine MusicTest::RecordScratch(float howfast) {
    eng::MusicPlayer& player = eng::MusicPlayer::Instance();
    player.Stop(howfast);
    // A howfast that is not a positive finite number drops the pitch to 0 here, so the loop below
    // is skipped and only the wait and the reset remain.
    if (!(howfast > 0) || !std::isfinite(howfast)) player.SetPitch(0);
    float t = 0;
    while (player.pitch() > 0) {
        player.SetPitch(MusicMaster::ScratchPitch(howfast, t));
        t += TimeKeeper::capDeltaTime;
        co_await eng::WaitNextFrame{};
    }
    co_await eng::WaitSeconds{MusicMaster::SCRATCH_RESTORE_SECONDS};
    player.SetPitch(1);
}
