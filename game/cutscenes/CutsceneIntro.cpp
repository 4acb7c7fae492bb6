/*
 * Frames the intro in three stages: title card, house scene and a fade to the title screen. The
 * timeline launches fades without awaiting them and paces itself with its own waits, then hands
 * over to Vuvez's routine and polls her finished flag.
 */
#include "game/cutscenes/CutsceneIntro.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/cutscenes/intro/Vuvez.h"
#include "game/state/MusicMaster.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(CutsceneIntro, Cutscene) {
    r.Field("shortlyThereafter", &CutsceneIntro::shortlyThereafter).Method("StopMusic", &CutsceneIntro::StopMusic);
}

void CutsceneIntro::Start() {
    // The base collects the sounds before the timeline's first segment plays sound 0.
    Cutscene::Start();
    if (eng::GameObject* go = eng::GameObject::Find("Vuvez")) vuvez = go->GetComponent<Vuvez>();
}

void CutsceneIntro::PlaySound(int num) {
    if (eng::AudioSource* s = Sound(num)) s->Play();
}

void CutsceneIntro::StopMusic() {
    if (mm) mm->StopTrack();
}

eng::Routine CutsceneIntro::PlayCutscene() {
    PlaySound(SOUND_STING);
    StartRoutine(FadeIn(0.75f));
    co_await eng::WaitSeconds{4};
    // At speed 0.75 the fade needs about 1.33 seconds, so the 2 second wait leaves the view black
    // when the card is switched off.
    StartRoutine(FadeOut(0.75f));
    co_await eng::WaitSeconds{2};
    if (shortlyThereafter) shortlyThereafter->SetActive(false);
    if (mm) mm->PlayTrack(MusicMaster::TRACK_HOUSE);
    StartRoutine(FadeIn(0.5f));
    co_await eng::WaitSeconds{3};
    if (!vuvez)
        if (eng::GameObject* go = eng::GameObject::Find("Vuvez")) vuvez = go->GetComponent<Vuvez>();
    // Started on vuvez, so the routine runs as hers; if she was not found, the timeline goes
    // straight on to the closing fade.
    if (vuvez) vuvez->StartRoutine(vuvez->GetGoing());
    while (vuvez && !vuvez->finished) co_await eng::WaitNextFrame{};
    StartRoutine(FadeOut(1));
    co_await eng::WaitSeconds{1};
    if (om) om->GoToTitle();
    co_await eng::WaitNextFrame{};
}
