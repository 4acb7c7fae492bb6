#include "game/state/MusicMaster.h"

#include <sstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(MusicMaster, eng::Behaviour) { r.Field("levelMusicIndex", &MusicMaster::levelMusicIndex); }

void MusicMaster::Awake() {
    if (instance && instance.Get() != this) {
        eng::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    eng::GameObject::DontDestroyOnLoad(gameObject());
    if (eng::GameObject* go = eng::GameObject::Find("OverMaster")) om = go->GetComponent<OverMaster>();
}

void MusicMaster::Record(const std::string& call) {
    calls.push_back(call);
    eng::Log::Debug("music: " + call);
}

void MusicMaster::PlayTrack(int trackNum) {
    currentMusic = trackNum;
    isPlaying = true;
    Record("PlayTrack " + std::to_string(trackNum));
}

void MusicMaster::FadeTrack(float fadeTime) {
    isPlaying = false;
    std::ostringstream s;
    s << "FadeTrack " << fadeTime;
    Record(s.str());
}

void MusicMaster::StopTrack() {
    isPlaying = false;
    currentMusic = -1;
    Record("StopTrack");
}

void MusicMaster::PauseTrack(bool value) {
    isPlaying = !value;
    Record(std::string("PauseTrack ") + (value ? "1" : "0"));
}

void MusicMaster::PreloadTrack(int track) { Record("PreloadTrack " + std::to_string(track)); }

bool MusicMaster::HasLevelTrack(int levelNum) const {
    return levelNum >= 1 && levelNum < static_cast<int>(levelMusicIndex.size());
}

void MusicMaster::PlayTrackByScene(int levelNum) {
    if (!HasLevelTrack(levelNum)) return;
    PlayTrack(levelMusicIndex[levelNum]);
    if (om) currentLevel = om->currentLevel;
}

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
