#pragma once
// The audio device: OpenAL Soft on a sound card, or its loopback device when running headless
// or when no sound card opens. The loopback device is mixed here, frame by frame, for the
// frame's duration, so sounds start, end and loop as they would in play, and tests can read
// what was mixed.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

constexpr int AUDIO_LOOPBACK_RATE = 44100;
constexpr double AUDIO_DEFAULT_CAPTURE_SECONDS = 4.0;

class AudioDevice {
public:
    // What started playing, for tests and diagnostics (kept for the last few hundred plays).
    struct PlayEvent {
        std::string clip;
        std::string group;
        float volume = 1;
        long frame = 0;
        bool music = false;
        bool oneShot = false;
    };

    // headless: use the loopback device. Otherwise the default sound card, falling back to the
    // loopback device when none opens. False only when no device at all could be opened.
    // Opening while open closes the current device first.
    static bool Open(bool headless);
    static void Close();
    static bool IsOpen();
    static bool IsLoopback();
    // Opens the loopback device when nothing was opened yet (tests and tools that play sounds
    // without the app's start-up). True when a device is open afterwards.
    static bool EnsureOpen();

    // Once per frame: brings every source and the music player up to date and, on the loopback
    // device, mixes the frame's unscaled duration.
    static void Update();
    // The same for a given span of time (at most a minute per call).
    static void Advance(double seconds);
    // Advances and returns what the loopback device mixed meanwhile: interleaved stereo floats.
    // Empty on a sound card.
    static std::vector<float> Render(double seconds);
    // Output rate in frames per second (0 when closed).
    static int SampleRate();

    // The most recent mixed output of the loopback device (interleaved stereo), up to the
    // capture length.
    static std::vector<float> Captured(double seconds);
    static void SetCaptureSeconds(double seconds);
    static void ClearCaptured();

    // The listener, when no active AudioListener component gives it.
    static void SetListenerPosition(Vector3 position);
    static Vector3 ListenerPosition();

    // The reverb the effects group sends to (under water). On while SetReverb(true) or any
    // AudioReverbZone is enabled. Without EFX it is logged once and stays dry.
    static void SetReverb(bool on);
    static bool ReverbOn();
    static bool HasReverb();

    static const std::deque<PlayEvent>& History();
    static void ClearHistory();
    static void RecordPlay(PlayEvent event);

    // For the audio classes: OpenAL names handed out by the current device. A name is only
    // valid while Generation() is the one it was made under; Close invalidates them all.
    static uint32_t Generation();
    static uint32_t AcquireSource();  // 0 when none is available
    static void ReleaseSource(uint32_t source, uint32_t generation);
    static uint32_t GenBuffer();  // 0 when closed
    static void DeleteBuffer(uint32_t buffer, uint32_t generation);
    // The effect slot of the reverb (0 without EFX).
    static uint32_t ReverbSlot();
    // True when stereo clips can be panned (AL_SOFT_source_spatialize).
    static bool CanSpatializeStereo();
    // Called by AudioReverbZone.
    static void AddReverbZone(int delta);
};

}  // namespace eng
