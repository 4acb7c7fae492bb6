#pragma once
// The mixer: a master group with the music ("BGM") and effects ("SFX") groups under it. Each
// group's level is an exposed parameter in decibels, as the options screen sets them.
#include <string>

namespace eng {

constexpr float MIXER_MIN_DB = -80.0f;  // silence
constexpr float MIXER_MAX_DB = 20.0f;

class AudioMixer {
public:
    // The one mixer every source and the music player go through.
    static AudioMixer& Main();

    // Exposed parameters: "MasterVolume", "BGMVolume", "SFXVolume". False for any other name.
    // Values are clamped to MIXER_MIN_DB..MIXER_MAX_DB; a NaN is refused.
    bool SetFloat(const std::string& name, float decibels);
    bool GetFloat(const std::string& name, float& decibels) const;

    // Groups: "Master", "BGM", "SFX"; an empty name means "Master".
    static bool IsGroup(const std::string& group);
    // Linear gain of a group including the master level. An unknown group plays as "Master"
    // (logged once per name).
    float GroupGain(const std::string& group) const;

    // Every level back to 0 dB.
    void Reset();

    // 10^(dB/20); MIXER_MIN_DB and below is exactly silent.
    static float DecibelsToGain(float decibels);

private:
    float* Parameter(const std::string& name);
    float masterDb = 0;
    float bgmDb = 0;
    float sfxDb = 0;
};

}  // namespace eng
