#pragma once
// A loopback audio device per test, and small measurements on what it mixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicPlayer.h"
#include "support/WorldFixture.h"

namespace audiotest {

constexpr int RATE = eng::AUDIO_LOOPBACK_RATE;

// A name no earlier test (or earlier repeat) used: lines logged once per name show again.
inline std::string Fresh(const std::string& stem) {
    static int counter = 0;
    return stem + "#" + std::to_string(++counter);
}

// One channel (0 left, 1 right) of interleaved stereo.
inline std::vector<float> Channel(const std::vector<float>& stereo, int ch) {
    std::vector<float> out(stereo.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = stereo[i * 2 + size_t(ch)];
    return out;
}

inline std::vector<float> Slice(const std::vector<float>& s, size_t from, size_t to) {
    to = std::min(to, s.size());
    from = std::min(from, to);
    return {s.begin() + long(from), s.begin() + long(to)};
}

inline double Rms(const std::vector<float>& s, size_t from = 0, size_t to = ~size_t(0)) {
    to = std::min(to, s.size());
    if (to <= from) return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

inline float Peak(const std::vector<float>& s, size_t from = 0, size_t to = ~size_t(0)) {
    to = std::min(to, s.size());
    float p = 0;
    for (size_t i = from; i < to; ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

// Index of the first and one past the last sample louder than threshold (0, 0 when silent).
inline size_t FirstSounding(const std::vector<float>& s, float threshold = 1e-4f) {
    for (size_t i = 0; i < s.size(); ++i)
        if (std::fabs(s[i]) > threshold) return i;
    return s.size();
}
inline size_t EndOfSound(const std::vector<float>& s, float threshold = 1e-4f) {
    for (size_t i = s.size(); i > 0; --i)
        if (std::fabs(s[i - 1]) > threshold) return i;
    return 0;
}

// Longest run of consecutive near-silent samples in [from, to).
inline size_t LongestSilentRun(const std::vector<float>& s, size_t from, size_t to, float threshold = 1e-3f) {
    size_t best = 0, run = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) {
        run = std::fabs(s[i]) < threshold ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// Frequency of a steady tone from its rising zero crossings.
inline double ToneHz(const std::vector<float>& s, size_t from, size_t to) {
    to = std::min(to, s.size());
    long first = -1, last = -1, count = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (first < 0) first = long(i);
            last = long(i);
            ++count;
        }
    }
    if (count < 2) return 0;
    return double(count - 1) * RATE / double(last - first);
}

// A sine clip at the device rate.
inline std::shared_ptr<eng::AudioClip> Sine(const std::string& name, double hz, double seconds, double amp = 0.5,
                                            int channels = 1) {
    size_t frames = size_t(std::lround(seconds * RATE));
    std::vector<int16_t> pcm(frames * size_t(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            pcm[i * size_t(channels) + size_t(c)] =
                int16_t(std::lround(amp * 32767.0 * std::sin(2 * std::numbers::pi * hz * double(i) / RATE)));
    return std::make_shared<eng::AudioClip>(name, RATE, channels, std::move(pcm));
}

}  // namespace audiotest

// A world with a fresh loopback device, a neutral mixer and the listener at the origin.
class AudioTest : public WorldTest {
protected:
    void SetUp() override {
        eng::AudioMixer::Main().Reset();
        eng::AudioListener::pause = false;
        eng::AudioListener::volume = 1;
        eng::AudioDevice::SetListenerPosition({0, 0, 0});
        ASSERT_TRUE(eng::AudioDevice::Open(true));
        ASSERT_TRUE(eng::AudioDevice::IsLoopback());
        ASSERT_EQ(eng::AudioDevice::SampleRate(), audiotest::RATE);
    }
    void TearDown() override {
        eng::MusicPlayer::Instance().Stop();
        eng::MusicPlayer::Instance().SetVolume(1);
        eng::MusicPlayer::Instance().SetPitch(1);
        eng::AudioDevice::Close();
        eng::AudioMixer::Main().Reset();
        eng::AudioListener::pause = false;
    }

    // A source on a new object, with a clip and no automatic play.
    eng::AudioSource* MakeSource(std::shared_ptr<eng::AudioClip> clip, eng::Vector3 at = {0, 0, 0}) {
        eng::GameObject* go = eng::GameObject::Create("Speaker");
        go->transform()->SetPosition(at);
        auto* s = go->AddComponent<eng::AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetClip(std::move(clip));
        return s;
    }

    static std::vector<float> Render(double seconds) { return eng::AudioDevice::Render(seconds); }
};
