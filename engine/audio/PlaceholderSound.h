#pragma once
// Stand-in sounds for clips the data lacks, generated from the clip's name: the same name always
// sounds the same, different names sound different.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace eng {

constexpr int PLACEHOLDER_RATE = 44100;
constexpr float PLACEHOLDER_INTRO_SECONDS = 1.0f;
constexpr float PLACEHOLDER_LOOP_SECONDS = 2.0f;

class PlaceholderSound {
public:
    static std::shared_ptr<AudioClip> Make(const std::string& name, AudioClipKind kind);
    // A short blip: a swept tone with a quick attack and decay, 0.08 to 0.4 s long.
    static std::shared_ptr<AudioClip> Effect(const std::string& name);
    // Music parts: steady tones that start and end on a zero crossing at full level, so an intro
    // runs into its loop, and the loop into itself, without a click or a dip.
    static std::shared_ptr<AudioClip> MusicIntro(const std::string& name);
    static std::shared_ptr<AudioClip> MusicLoop(const std::string& name);

    // FNV-1a of the name: the seed of everything above.
    static uint64_t Hash(const std::string& name);

private:
    // One music part: its own salt keeps an intro and its loop from sounding alike.
    static std::shared_ptr<AudioClip> MusicPart(const std::string& name, uint64_t salt, double baseHz, double seconds,
                                                int notes);
};

}  // namespace eng
