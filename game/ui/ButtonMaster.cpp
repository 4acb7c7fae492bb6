/*
 * Plays an interface sound by its index and stays silent when the list has no such entry or the
 * entry is empty.
 */
#include "game/ui/ButtonMaster.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

GLANCE_COMPONENT(ButtonMaster, eng::Behaviour) { r.Field("sounds", &ButtonMaster::sounds); }

void ButtonMaster::Play(int which) {
    if (which < 0 || which >= static_cast<int>(sounds.size())) return;
    if (eng::AudioSource* s = sounds[static_cast<size_t>(which)].Get()) s->Play();
}
