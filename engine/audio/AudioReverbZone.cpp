/*
 * Counts an enabled zone with the audio device exactly once, using a flag so that repeated enables
 * or disables change nothing.
 */
#include "engine/audio/AudioReverbZone.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/ComponentRegistry.h"

namespace eng {

GLANCE_COMPONENT(AudioReverbZone, Behaviour) {}

AudioReverbZone::~AudioReverbZone() {
    // Covers a zone destroyed while it is still counted.
    if (counted) AudioDevice::AddReverbZone(-1);
}

void AudioReverbZone::OnEnable() {
    if (counted) return;
    counted = true;
    AudioDevice::AddReverbZone(1);
}

void AudioReverbZone::OnDisable() {
    if (!counted) return;
    counted = false;
    AudioDevice::AddReverbZone(-1);
}

}  // namespace eng
