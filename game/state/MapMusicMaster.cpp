/*
 * Runs the map's layers side by side and mixes them by volume alone. Start turns each sound source
 * on the object into a looping layer, looks up the current world and schedules all layers with the
 * same delay; after that Update moves each volume a little every frame. A layer that has faded to
 * 0 keeps running, so it is still in step when its world comes back.
 */
#include "game/state/MapMusicMaster.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(MapMusicMaster, eng::Behaviour) {
    r.Field("fading", &MapMusicMaster::fading).Method("Fade", &MapMusicMaster::Fade);
}

void MapMusicMaster::Start() {
    fading = false;
    tracks.clear();
    for (eng::AudioSource* s : gameObject()->GetComponents<eng::AudioSource>()) {
        // A layer is music: a clip the data lacks stands in as a steady loop, not as a blip.
        if (!s->clip().empty()) s->SetClip(eng::AudioClip::Load(s->clip(), eng::AudioClipKind::MusicLoop));
        s->SetLoop(true);
        tracks.emplace_back(s);
    }
    if (eng::GameObject* go = eng::GameObject::Find("OverMaster")) om = go->GetComponent<OverMaster>();
    int world = om ? om->currentWorld : 0;
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (static_cast<int>(i) == world) tracks[i]->SetVolume(1);
        tracks[i]->PlayDelayed(LAYER_START_DELAY);
    }
}

void MapMusicMaster::Update() {
    int world = om ? om->currentWorld : 0;
    for (size_t i = 0; i < tracks.size(); ++i) {
        eng::AudioSource* s = tracks[i].Get();
        if (!s) continue;
        // The capped frame time is the volume step, and the clamp holds it in 0..1. A world number
        // without a layer takes them all down.
        float step = (static_cast<int>(i) != world || fading) ? -TimeKeeper::capDeltaTime : TimeKeeper::capDeltaTime;
        s->SetVolume(std::clamp(s->volume() + step, 0.0f, 1.0f));
    }
}
