/*
 * Turns numbered music requests into calls on the engine's looping player and remembers what was
 * asked for. Track numbers become base names through TrackAsset, and PlayFrom is the one place
 * that starts a track. currentMusic, currentLevel and isPlaying are the state the restart rules
 * and the focus handling rely on, so each request has to keep them true. Awake must have run
 * before focus changes are noticed, and OnDestroy takes that listener away again.
 */
#include "game/state/MusicMaster.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/audio/MusicPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/System.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(MusicMaster, eng::Behaviour) {
    r.Field("loopingTracks", &MusicMaster::loopingTracks)
        .Field("levelMusicIndex", &MusicMaster::levelMusicIndex)
        .Method("StopTrack", &MusicMaster::StopTrack);
}

namespace {

std::string Seconds(float s) {
    std::ostringstream o;
    o.imbue(std::locale::classic());
    o << s;
    return o.str();
}

}  // namespace

void MusicMaster::Awake() {
    if (instance && instance.Get() != this) {
        eng::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    eng::GameObject::DontDestroyOnLoad(gameObject());
    if (eng::GameObject* go = eng::GameObject::Find("OverMaster")) om = go->GetComponent<OverMaster>();
    fading = false;
    playAfterFade = false;
    // The listener holds a checked handle instead of this, so a focus change after the object is
    // gone does nothing.
    eng::Ref<MusicMaster> self(this);
    focusListener = eng::System::AddFocusListener([self](bool focused) {
        if (self) self->OnApplicationFocus(focused);
    });
}

void MusicMaster::OnDestroy() {
    if (!focusListener) return;  // a duplicate that removed itself
    eng::System::RemoveFocusListener(focusListener);
    focusListener = 0;
    // A scratch cut short must not leave the music slowed for good.
    eng::MusicPlayer::Instance().SetPitch(1);
}

void MusicMaster::Record(const std::string& call) {
    // Requests are noted before they are checked, so a refused track number shows up here too. At
    // 64 entries the oldest makes room.
    if (calls.size() >= CALLS_KEPT) calls.erase(calls.begin());
    calls.push_back(call);
    eng::Log::Debug("music: " + call);
}

std::string MusicMaster::TrackName(int trackNum) {
    char name[32];
    std::snprintf(name, sizeof name, "Music/Track%02d", trackNum);
    return name;
}

std::string MusicMaster::TrackAsset(int trackNum) const {
    // An empty name in the list counts as missing and falls back to the numbered name.
    if (trackNum >= 0 && trackNum < static_cast<int>(loopingTracks.size()) && !loopingTracks[trackNum].empty())
        return loopingTracks[trackNum];
    eng::Log::Once(
        eng::LogLevel::Warning, "music-track:" + std::to_string(trackNum),
        "music: no track " + std::to_string(trackNum) + " in the track list; playing " + TrackName(trackNum));
    return TrackName(trackNum);
}

bool MusicMaster::ValidTrack(int trackNum, const char* request) const {
    if (trackNum >= 0) return true;
    eng::Log::Warning(std::string("music: ") + request + " of track " + std::to_string(trackNum) + " refused");
    return false;
}

int MusicMaster::BossRushTrack(int choice) {
    int n = static_cast<int>(BOSS_RUSH_TRACKS.size());
    // The double remainder keeps the index in 0..2 for negative input as well: -1 gives -1, then
    // 2, which is track 23; 4 gives 1, which is track 33.
    return BOSS_RUSH_TRACKS[static_cast<size_t>(((choice % n) + n) % n)];
}

void MusicMaster::PlayFrom(int trackNum, float startTime) {
    std::string track = TrackAsset(trackNum);
    eng::MusicPlayer::Instance().Play(IntroOf(track), LoopOf(track), 0, startTime);
}

void MusicMaster::PlayTrack(int trackNum) {
    Record("PlayTrack " + std::to_string(trackNum));
    if (!ValidTrack(trackNum, "PlayTrack")) return;
    PlayFrom(trackNum, 0);
    currentMusic = trackNum;
    isPlaying = true;
}

// currentMusic is kept, unlike in StopTrack, so ShouldRestartMusic can still compare against the
// faded track.
void MusicMaster::FadeTrack(float fadeTime) {
    Record("FadeTrack " + Seconds(fadeTime));
    eng::MusicPlayer::Instance().Stop(fadeTime);
    isPlaying = false;
}

void MusicMaster::StopTrack() {
    Record("StopTrack");
    eng::MusicPlayer::Instance().Stop(0);
    isPlaying = false;
    currentMusic = -1;
}

void MusicMaster::PauseTrack(bool value) {
    Record(std::string("PauseTrack ") + (value ? "1" : "0"));
    if (value)
        eng::MusicPlayer::Instance().Pause(0);
    else
        eng::MusicPlayer::Instance().Resume(0);
    isPlaying = !value;
}

void MusicMaster::PreloadTrack(int track) {
    Record("PreloadTrack " + std::to_string(track));
    if (!ValidTrack(track, "PreloadTrack")) return;
    std::string name = TrackAsset(track);
    eng::MusicPlayer::Instance().Preload(IntroOf(name), LoopOf(name));
}

bool MusicMaster::HasLevelTrack(int levelNum) const {
    return levelNum >= 1 && levelNum < static_cast<int>(levelMusicIndex.size());
}

void MusicMaster::PlayTrackByScene(int levelNum) {
    if (!HasLevelTrack(levelNum)) return;
    PlayTrack(levelMusicIndex[levelNum]);
    if (om) currentLevel = om->currentLevel;
}

// The music runs on only when all three hold: severe difficulty, the same track and the same level
// as last time. A level without a track answers true, and PlayTrackByScene then does nothing.
bool MusicMaster::ShouldRestartMusic(int levelNum) const {
    if (!HasLevelTrack(levelNum)) return true;
    bool severe = om && om->currentDifficulty == OverMaster::DIF_SEVERE;
    bool sameTrack = currentMusic == levelMusicIndex[levelNum];
    bool sameLevel = om && om->currentLevel == currentLevel;
    return !(severe && sameTrack && sameLevel);
}

bool MusicMaster::ShouldStartMusic(int levelNum) const {
    return ShouldRestartMusic(levelNum) || (om && om->lastScene == OverMaster::SCENE_MAP);
}

float MusicMaster::ScratchPitch(float howfast, float t) {
    // howfast is the pitch lost per second: at 2 the pitch is 0.5 after a quarter of a second and
    // 0 from half a second on.
    float p = 1 - howfast * t;
    return p > 0 ? p : 0;  // NaN lands here too
}

float MusicMaster::ScratchLength(float howfast) {
    // At 1.25 the run-down takes 0.8 s, so the whole is 1.3 s. Zero, negative, infinite and NaN
    // values count no run-down.
    const float runDown = howfast > 0 && std::isfinite(howfast) ? 1 / howfast : 0;
    return runDown + SCRATCH_RESTORE_SECONDS;
}

eng::Routine MusicMaster::RecordScratch(float howfast) {
    eng::MusicPlayer& player = eng::MusicPlayer::Instance();
    player.Stop(howfast);
    isPlaying = false;
    // A scratch of no length stops the record at once.
    if (!(howfast > 0) || !std::isfinite(howfast)) player.SetPitch(0);
    float t = 0;
    // With howfast at 0 the pitch would stay at 1 and this loop would never end, which is why the
    // line above sets it to 0 first.
    while (player.pitch() > 0) {
        player.SetPitch(ScratchPitch(howfast, t));
        t += TimeKeeper::capDeltaTime;
        co_await eng::WaitNextFrame{};
    }
    co_await eng::WaitSeconds{SCRATCH_RESTORE_SECONDS};
    player.SetPitch(1);
}

void MusicMaster::StartRecordScratch(float howfast) {
    Record("RecordScratch " + Seconds(howfast));
    // The old scratch is cut before its own pitch reset; the new one brings the pitch back when it
    // ends.
    if (scratch) StopRoutine(scratch);
    scratch = StartRoutine(RecordScratch(howfast));
}

void MusicMaster::OnApplicationFocus(bool focused) {
    // isPlaying stays true through a focus loss, so the return finds it set. Music paused by
    // PauseTrack has it false and is left alone both ways.
    if (!isPlaying) return;
    eng::MusicPlayer& player = eng::MusicPlayer::Instance();
    if (!focused) {
        playheadTimeOnSuspend = player.playhead();
        player.Pause(0);
    } else if (currentMusic >= 0) {
        PlayFrom(currentMusic, playheadTimeOnSuspend);
    }
}
