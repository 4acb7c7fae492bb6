#include "game/cutscenes/Cutscene.h"

#include <SDL.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/level/QInput.h"
#include "game/level/RumbleMaster.h"
#include "game/state/MusicMaster.h"
#include "game/state/OverMaster.h"
#include "game/ui/ButtonMaster.h"
#include "game/ui/MouseCursor.h"

GLANCE_COMPONENT(Cutscene, eng::Behaviour) {
    r.Field("screenFader", &Cutscene::screenFader)
        .Field("overrideLoadNextScene", &Cutscene::overrideLoadNextScene)
        .Field("skipEnabled", &Cutscene::skipEnabled)
        .Field("skipCutsceneDialog", &Cutscene::skipCutsceneDialog)
        .RoutineMethod("SkipCutscene", &Cutscene::SkipCutscene)
        .Method("LoadNextScene", &Cutscene::LoadNextScene);
}

namespace {
constexpr float SHAKE_RUMBLE = 0.5f;

template <class T>
T* FindComponent(const char* objectName) {
    eng::GameObject* go = eng::GameObject::Find(objectName);
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

void Cutscene::Start() {
    GameMaster::gamePaused = false;
    // A story scene has no input for minutes at a time; the screen stays on until it ends.
    SDL_DisableScreenSaver();
    FindSceneObjects();
    if (eng::GameObject* go = eng::GameObject::Find("OverMaster")) {
        om = go->GetComponent<OverMaster>();
        buttm = go->GetComponent<ButtonMaster>();
    }
    if (om)
        UseUpAttachedScene();
    else
        sceneLoadWhenFinished = eng::World::Current().ActiveScene();
    sounds.clear();
    for (eng::AudioSource* s : gameObject()->GetComponents<eng::AudioSource>()) {
        s->SetOutputAudioMixerGroup("SFX");
        sounds.emplace_back(s);
    }
    fader.rend = screenFader;
    StartRoutine(PlayCutscene());
}

void Cutscene::FindSceneObjects() {
    if (!screenFader) screenFader = FindComponent<eng::SpriteRenderer>("ScreenFader");
    mm = FindComponent<MusicMaster>("MusicMaster");
    mc = FindComponent<MouseCursor>("MouseCursor");
    if (mc) mc->forceHide = true;
}

// The scene plays once per save slot: its attachment is cleared and saved before anything
// else happens, so quitting half-way does not bring it back.
void Cutscene::UseUpAttachedScene() {
    if (overrideLoadNextScene) return;
    sceneLoadWhenFinished = om->cutsceneNext;
    if (!OverMaster::IsLevel(sceneLoadWhenFinished)) {
        // Nothing to clear; the scene's end goes to OnOverrideLoadNext instead of a level.
        eng::Log::Warning("cutscene: no level " + std::to_string(sceneLoadWhenFinished) + " to lead into");
        return;
    }
    om->levelStates[static_cast<size_t>(sceneLoadWhenFinished)].cutsceneAttached = -1;
    om->SaveLevelState(sceneLoadWhenFinished);
}

void Cutscene::Update() {
    if (!QInput::GetPauseInputDown() || skippedCutscene || !skipEnabled || !skipCutsceneDialog) return;
    // Not while a scene change runs: the load's end puts the time scale back to 1.
    if (om && om->loading) return;
    ShowSkipDialog(!skipCutsceneDialog->activeSelf());
}

void Cutscene::OnDestroy() { SDL_EnableScreenSaver(); }

eng::Routine Cutscene::PlayCutscene() { co_await eng::WaitNextFrame{}; }

void Cutscene::OnOverrideLoadNext() {
    if (om) om->GoToTitle();
}

void Cutscene::ShowSkipDialog(bool value) {
    if (mc) mc->forceHide = !value;
    eng::Time::timeScale = value ? 0.0f : 1.0f;
    if (skipCutsceneDialog) skipCutsceneDialog->SetActive(value);
}

bool Cutscene::SkipDialogShown() const { return skipCutsceneDialog && skipCutsceneDialog->activeSelf(); }

eng::AudioSource* Cutscene::Sound(int i) const {
    if (i < 0 || i >= static_cast<int>(sounds.size())) return nullptr;
    return sounds[static_cast<size_t>(i)].Get();
}

void Cutscene::LoadNextScene() {
    if (overrideLoadNextScene || !OverMaster::IsLevel(sceneLoadWhenFinished)) {
        OnOverrideLoadNext();
        return;
    }
    if (om) om->LoadLevel(sceneLoadWhenFinished);
}

eng::Routine Cutscene::TrackTo(eng::Vector3 dest, float time) { return cameraMoves.Glide(dest, time); }

eng::Routine Cutscene::ShakeScreen(float time) {
    if (om && om->rm) om->rm->Rumble(SHAKE_RUMBLE, time);
    return cameraMoves.Shake(time);
}

eng::Routine Cutscene::FadeIn(float speed) {
    fader.rend = screenFader;
    return fader.FadeIn(speed, [this] { return skippedCutscene; });
}

eng::Routine Cutscene::FadeOut(float speed) {
    fader.rend = screenFader;
    // Once a skip is confirmed its own fade keeps the fader: a timeline that runs on during the
    // last half second must not start the picture from clear again, nor hurry past the fade.
    if (skippedCutscene) return WaitForFader();
    return fader.FadeOut(speed);
}

eng::Routine Cutscene::WaitForFader() {
    co_await eng::WaitWhile{[this] { return fader.Fading(); }};
}

eng::Routine Cutscene::SkipCutscene() {
    ShowSkipDialog(false);
    skippedCutscene = true;
    if (mm) mm->FadeTrack(SKIP_MUSIC_FADE);
    fader.rend = screenFader;
    StartRoutine(fader.FadeOut(SKIP_FADE_SPEED));
    co_await eng::WaitSeconds{SKIP_LOAD_DELAY};
    LoadNextScene();
}
