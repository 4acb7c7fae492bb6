/*
 * Synthesises short mono clips whose sound depends only on a name and the kind asked for. The
 * name's hash seeds a Draw, and each pitch, length or wave shape comes from its next number, so
 * adding or reordering draws changes the sounds existing names give. Effect shapes one swept tone
 * sample by sample, while the music parts share MusicPart and Notes. Both paths end in Finish and
 * mark the clip as a placeholder.
 */
#include "engine/audio/PlaceholderSound.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace eng {
namespace {

constexpr double PLACEHOLDER_TWO_PI = 6.283185307179586;
constexpr float PLACEHOLDER_EFFECT_LEVEL = 0.5f;
constexpr float PLACEHOLDER_MUSIC_LEVEL = 0.3f;
// A major pentatonic scale: any sequence of it sounds tolerable.
constexpr int PLACEHOLDER_SCALE[] = {0, 2, 4, 7, 9, 12, 14, 16};

// Draws successive numbers from a hash (splitmix64).
struct Draw {
    uint64_t state;
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The top 53 bits fill a double's precision exactly, giving a value from 0 up to but not
    // including 1.
    double Unit() { return double(Next() >> 11) / double(1ull << 53); }
    int Below(int n) { return int(Next() % uint64_t(n)); }
};

// Clamping comes before scaling so that loud input saturates and can't wrap round: 2.0 gives 32767
// and -1.0 gives -32767.
int16_t ToS16(double v) { return static_cast<int16_t>(std::lrint(std::fmax(-1.0, std::fmin(1.0, v)) * 32767.0)); }

std::shared_ptr<AudioClip> Finish(const std::string& name, std::vector<int16_t> pcm) {
    return std::make_shared<AudioClip>(name, PLACEHOLDER_RATE, 1, std::move(pcm));
}

// A run of notes, each an integer number of cycles long, so every note starts and ends at a
// zero crossing of a sine and the sequence is continuous.
std::vector<int16_t> Notes(Draw& d, double seconds, int notes, double rootHz) {
    int total = int(std::lround(seconds * PLACEHOLDER_RATE));
    int per = total / notes;
    std::vector<int16_t> pcm(static_cast<size_t>(total), 0);
    for (int n = 0; n < notes; ++n) {
        // The last note takes the frames the division leaves over: 10 frames in 3 notes split into
        // 3, 3 and 4.
        int len = n == notes - 1 ? total - per * n : per;
        double noteSeconds = double(len) / PLACEHOLDER_RATE;
        double hz = rootHz * std::pow(2.0, PLACEHOLDER_SCALE[d.Below(8)] / 12.0);
        // Rounding to whole cycles shifts the pitch slightly. A 277.18 Hz note of half a second
        // has 138.59 cycles and is played with 139, at 278 Hz. The fifth is rounded on its own for
        // the same reason.
        double cycles = std::fmax(1.0, std::round(hz * noteSeconds));
        double fifthCycles = std::round(cycles * 1.5);
        for (int i = 0; i < len; ++i) {
            double t = double(i) / len;
            // The weights add up to 1, so the peak can't exceed PLACEHOLDER_MUSIC_LEVEL.
            double v = 0.75 * std::sin(PLACEHOLDER_TWO_PI * cycles * t) + 0.25 * std::sin(PLACEHOLDER_TWO_PI * fifthCycles * t);
            pcm[size_t(per * n + i)] = ToS16(PLACEHOLDER_MUSIC_LEVEL * v);
        }
    }
    return pcm;
}

}  // namespace

uint64_t PlaceholderSound::Hash(const std::string& name) {
    uint64_t h = 14695981039346656037ull;
    // Reading bytes as unsigned gives the same hash whether or not plain char is signed, even for
    // bytes above 127.
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::shared_ptr<AudioClip> PlaceholderSound::Make(const std::string& name, AudioClipKind kind) {
    switch (kind) {
        case AudioClipKind::MusicIntro: return MusicIntro(name);
        case AudioClipKind::MusicLoop: return MusicLoop(name);
        case AudioClipKind::Effect: break;
    }
    return Effect(name);
}

std::shared_ptr<AudioClip> PlaceholderSound::Effect(const std::string& name) {
    Draw d{Hash(name)};
    double seconds = 0.08 + 0.32 * d.Unit();
    // The sweep starts between 220 and 1760 Hz and ends between half and twice that frequency.
    double startHz = 220.0 * std::pow(2.0, 3.0 * d.Unit());
    double endHz = startHz * std::pow(2.0, 2.0 * d.Unit() - 1.0);
    int wave = d.Below(3);  // sine, triangle, soft square
    int total = int(std::lround(seconds * PLACEHOLDER_RATE));
    std::vector<int16_t> pcm(static_cast<size_t>(total));
    double phase = 0;
    // 220 samples, about 5 ms.
    int attack = PLACEHOLDER_RATE / 200;
    for (int i = 0; i < total; ++i) {
        double t = double(i) / total;
        double hz = startHz + (endHz - startHz) * t;
        // Adding up the phase keeps the wave continuous while the frequency moves. Wrapping it
        // into 0 to 1 is required by the triangle formula, which gives -1 at phase 0 and 1 at 0.5.
        phase += hz / PLACEHOLDER_RATE;
        phase -= std::floor(phase);
        double v;
        if (wave == 0) v = std::sin(PLACEHOLDER_TWO_PI * phase);
        else if (wave == 1) v = 1.0 - 4.0 * std::fabs(phase - 0.5);
        else v = std::tanh(4.0 * std::sin(PLACEHOLDER_TWO_PI * phase)) * 0.7;
        // The envelope is 0 at the first sample and falls as a square towards 0 at the end, so no
        // wave shape starts or stops with a click.
        double env = std::fmin(1.0, double(i) / attack) * (1.0 - t) * (1.0 - t);
        pcm[size_t(i)] = ToS16(PLACEHOLDER_EFFECT_LEVEL * env * v);
    }
    auto clip = Finish(name, std::move(pcm));
    clip->placeholder = true;
    return clip;
}

std::shared_ptr<AudioClip> PlaceholderSound::MusicPart(const std::string& name, uint64_t salt, double baseHz,
                                                      double seconds, int notes) {
    Draw d{Hash(name) ^ salt};
    // Only the first five scale steps are used for the root, at most 9 semitones up: a base of 110
    // Hz gives 185 Hz at the highest.
    double root = baseHz * std::pow(2.0, PLACEHOLDER_SCALE[d.Below(5)] / 12.0);
    auto clip = Finish(name, Notes(d, seconds, notes, root));
    clip->placeholder = true;
    return clip;
}

std::shared_ptr<AudioClip> PlaceholderSound::MusicIntro(const std::string& name) {
    // Two notes in one second, like the loop's four in two seconds, make every note half a second
    // long, so the pace holds across the join.
    return MusicPart(name, 0x1A1A1A1Aull, 110.0, PLACEHOLDER_INTRO_SECONDS, 2);
}

std::shared_ptr<AudioClip> PlaceholderSound::MusicLoop(const std::string& name) {
    return MusicPart(name, 0x2B2B2B2Bull, 220.0, PLACEHOLDER_LOOP_SECONDS, 4);
}

}  // namespace eng
