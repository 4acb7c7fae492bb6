/*
 * Gives the boss's animations three methods to call for sound, each tied to a fixed slot in a list
 * that Start fills from the object's own audio sources. The order of those components therefore
 * decides which sound is the thud, the clack and the huff.
 */
#include "game/bosses/KingShielderXVII/KingShielderXVII_PlayThudSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(KingShielderXVII_PlayThudSound, eng::Behaviour) {
    r.Method("PlayThudSound", &KingShielderXVII_PlayThudSound::PlayThudSound)
        .Method("PlayClackSound", &KingShielderXVII_PlayThudSound::PlayClackSound)
        .Method("PlayHuffSound", &KingShielderXVII_PlayThudSound::PlayHuffSound);
}

void KingShielderXVII_PlayThudSound::Start() {
    if (eng::GameObject* go = eng::GameObject::Find("OverMaster")) om = go->GetComponent<OverMaster>();
    // Emptied first so that slot numbers begin at the first source found here.
    sounds.clear();
    for (eng::AudioSource* s : gameObject()->GetComponents<eng::AudioSource>()) {
        sounds.emplace_back(s);
        s->SetOutputAudioMixerGroup("SFX");
    }
}

// A missing slot is passed over silently.
void KingShielderXVII_PlayThudSound::Play(size_t which) {
    if (which < sounds.size() && sounds[which]) sounds[which]->Play();
}

void KingShielderXVII_PlayThudSound::PlayThudSound() {
    // A new pitch is drawn before each thud so that repeated steps differ; the other two keep
    // theirs.
    if (!sounds.empty() && sounds[0]) sounds[0]->SetPitch(eng::Random::Range(THUD_PITCH_MIN, THUD_PITCH_MAX));
    Play(0);
}

void KingShielderXVII_PlayThudSound::PlayClackSound() { Play(1); }

void KingShielderXVII_PlayThudSound::PlayHuffSound() { Play(2); }
