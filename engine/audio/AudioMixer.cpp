/*
 * Stores three levels in decibels and turns them into linear gains, a group's gain being its own
 * level times the master's.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng {

AudioMixer& AudioMixer::Main() {
    static AudioMixer mixer;
    return mixer;
}

float* AudioMixer::Parameter(const std::string& name) {
    if (name == "MasterVolume") return &masterDb;
    if (name == "BGMVolume") return &bgmDb;
    if (name == "SFXVolume") return &sfxDb;
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
    float* p = Parameter(name);
    // NaN is refused here because it would slip through both comparisons of the clamp below;
    // infinities end up at the nearer limit.
    if (!p || std::isnan(decibels)) return false;
    *p = decibels < MIXER_MIN_DB ? MIXER_MIN_DB : (decibels > MIXER_MAX_DB ? MIXER_MAX_DB : decibels);
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& decibels) const {
    const float* p = const_cast<AudioMixer*>(this)->Parameter(name);
    if (!p) return false;
    decibels = *p;
    return true;
}

bool AudioMixer::IsGroup(const std::string& group) {
    return group.empty() || group == "Master" || group == "BGM" || group == "SFX";
}

// Levels multiply as linear gains: master at -20 dB and SFX at -20 dB give 0.1 * 0.1 = 0.01. An
// empty name or "Master" passes both branches and gets the master gain alone.
float AudioMixer::GroupGain(const std::string& group) const {
    float master = DecibelsToGain(masterDb);
    if (group == "BGM") return master * DecibelsToGain(bgmDb);
    if (group == "SFX") return master * DecibelsToGain(sfxDb);
    if (!IsGroup(group))
        Log::Once(LogLevel::Warning, "mixer-group:" + group,
                  "audio mixer has no group '" + group + "'; playing through Master");
    return master;
}

void AudioMixer::Reset() { masterDb = bgmDb = sfxDb = 0; }

float AudioMixer::DecibelsToGain(float decibels) {
    // The negated test also turns a NaN into silence.
    if (!(decibels > MIXER_MIN_DB)) return 0;
    if (decibels > MIXER_MAX_DB) decibels = MIXER_MAX_DB;
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace eng
