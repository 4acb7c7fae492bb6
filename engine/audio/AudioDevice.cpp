/*
 * Owns the one OpenAL device and context, and hands out sources and buffers on it. Opening tries
 * the sound card and falls back to a loopback device that mixes only when asked. A frame's update
 * passes on listener volume, source and music changes; on the loopback device it also renders the
 * elapsed time in slices and records it in a ring. Closing frees the OpenAL objects in a fixed
 * order and raises the generation number, by which ids from an earlier device are recognised.
 * While closed, mixing does nothing and requests for sources or buffers give 0.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx-presets.h>
#include <AL/efx.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {

constexpr long DEVICE_SLICE_FRAMES = 1024;  // loopback mixing step; music refills between steps
constexpr ALCint DEVICE_MONO_SOURCES = 240;
constexpr ALCint DEVICE_STEREO_SOURCES = 16;
constexpr size_t DEVICE_MAX_SOURCES = size_t(DEVICE_MONO_SOURCES + DEVICE_STEREO_SOURCES);
constexpr size_t DEVICE_HISTORY_LENGTH = 256;
constexpr float DEVICE_MAX_SOURCE_GAIN = 16.0f;
constexpr double DEVICE_MAX_ADVANCE_SECONDS = 60.0;

// Trivial, so they stay valid while statics are torn down at exit: a clip freed then sees a
// closed device and leaves OpenAL alone.
constinit uint32_t gGeneration = 1;
constinit bool gOpen = false;

// Outlives a single device: Teardown clears what belongs to the open one, while the reverb zone
// count, capture length, listener and history carry over.
struct DeviceState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    bool lastOpenFailed = false;
    int rate = 0;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    LPALDEFERUPDATESSOFT deferUpdates = nullptr;
    LPALPROCESSUPDATESSOFT processUpdates = nullptr;
    // Holds each generated source, idle ones included; freeSources lists the idle ones, so the
    // size of this set is what counts against the limit.
    std::unordered_set<ALuint> sources;
    std::vector<ALuint> freeSources;
    std::unordered_set<ALuint> buffers;
    bool spatialize = false;

    bool efx = false;
    ALuint effect = 0;
    ALuint slot = 0;
    LPALGENEFFECTS genEffects = nullptr;
    LPALDELETEEFFECTS deleteEffects = nullptr;
    LPALEFFECTI effecti = nullptr;
    LPALEFFECTF effectf = nullptr;
    LPALGENAUXILIARYEFFECTSLOTS genSlots = nullptr;
    LPALDELETEAUXILIARYEFFECTSLOTS deleteSlots = nullptr;
    LPALAUXILIARYEFFECTSLOTI sloti = nullptr;
    bool reverbManual = false;
    int reverbZones = 0;
    bool reverbApplied = false;

    std::vector<float> ring;
    // Next write position; once the ring is full it is also the oldest sample.
    size_t ringPos = 0;
    size_t ringFilled = 0;
    double captureSeconds = AUDIO_DEFAULT_CAPTURE_SECONDS;
    double pendingFrames = 0;

    Vector3 listener{0, 0, 0};
    std::deque<AudioDevice::PlayEvent> history;

    ~DeviceState();
};

// atExit: the audio classes' own statics may be gone already; only OpenAL is released.
void Teardown(DeviceState& s, bool atExit) {
    if (!gOpen) return;
    // Sources go first, because OpenAL refuses to delete a buffer or effect slot that a source
    // still uses.
    for (ALuint id : s.sources) {
        alSourceStop(id);
        alSourcei(id, AL_BUFFER, 0);
        alDeleteSources(1, &id);
    }
    s.sources.clear();
    s.freeSources.clear();
    // Sources let go of their clips only now that no OpenAL source holds a buffer.
    if (!atExit) AudioSource::DropAllVoices();
    // Dropping the voices may already have freed clips and taken their buffers out of this set,
    // which works because gOpen and the generation are still unchanged. What is left belongs to
    // clips held elsewhere.
    for (ALuint id : s.buffers) alDeleteBuffers(1, &id);
    s.buffers.clear();
    if (s.efx) {
        if (s.slot) s.deleteSlots(1, &s.slot);
        if (s.effect) s.deleteEffects(1, &s.effect);
    }
    s.slot = s.effect = 0;
    s.efx = false;
    s.reverbApplied = false;
    alcMakeContextCurrent(nullptr);
    if (s.context) alcDestroyContext(s.context);
    if (s.device) alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
    s.loopback = false;
    s.rate = 0;
    s.render = nullptr;
    s.deferUpdates = nullptr;
    s.processUpdates = nullptr;
    s.ring.clear();
    s.ringPos = s.ringFilled = 0;
    s.pendingFrames = 0;
    // Ids handed out so far become stale here, so a late ReleaseSource or DeleteBuffer cannot hit
    // an equal id on the next device.
    ++gGeneration;
    gOpen = false;
}

DeviceState::~DeviceState() { Teardown(*this, true); }

DeviceState& S() {
    static DeviceState state;
    return state;
}

void ApplyReverb() {
    DeviceState& s = S();
    // Either the manual switch or one zone is enough. The slot is touched only on a change, and
    // without EFX the request just stays in the state.
    bool want = s.reverbManual || s.reverbZones > 0;
    if (!s.efx || want == s.reverbApplied) return;
    s.sloti(s.slot, AL_EFFECTSLOT_EFFECT, want ? static_cast<ALint>(s.effect) : AL_EFFECT_NULL);
    s.reverbApplied = want;
}

void SetupEfx() {
    DeviceState& s = S();
    s.efx = false;
    if (!alcIsExtensionPresent(s.device, "ALC_EXT_EFX")) {
        Log::Once(LogLevel::Warning, "audio-no-efx", "audio device has no EFX; reverb stays off");
        return;
    }
    // Extension functions are looked up at run time and need the current context, so this must run
    // after AttachContext.
    s.genEffects = reinterpret_cast<LPALGENEFFECTS>(alGetProcAddress("alGenEffects"));
    s.deleteEffects = reinterpret_cast<LPALDELETEEFFECTS>(alGetProcAddress("alDeleteEffects"));
    s.effecti = reinterpret_cast<LPALEFFECTI>(alGetProcAddress("alEffecti"));
    s.effectf = reinterpret_cast<LPALEFFECTF>(alGetProcAddress("alEffectf"));
    s.genSlots = reinterpret_cast<LPALGENAUXILIARYEFFECTSLOTS>(alGetProcAddress("alGenAuxiliaryEffectSlots"));
    s.deleteSlots = reinterpret_cast<LPALDELETEAUXILIARYEFFECTSLOTS>(alGetProcAddress("alDeleteAuxiliaryEffectSlots"));
    s.sloti = reinterpret_cast<LPALAUXILIARYEFFECTSLOTI>(alGetProcAddress("alAuxiliaryEffectSloti"));
    if (!s.genEffects || !s.deleteEffects || !s.effecti || !s.effectf || !s.genSlots || !s.deleteSlots || !s.sloti) {
        Log::Once(LogLevel::Warning, "audio-no-efx", "audio device has no EFX; reverb stays off");
        return;
    }
    alGetError();
    s.genEffects(1, &s.effect);
    s.effecti(s.effect, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
    // The preset has more fields than the plain reverb effect accepts; only the shared ones are
    // copied.
    const EFXEAXREVERBPROPERTIES p = EFX_REVERB_PRESET_UNDERWATER;
    s.effectf(s.effect, AL_REVERB_DENSITY, p.flDensity);
    s.effectf(s.effect, AL_REVERB_DIFFUSION, p.flDiffusion);
    s.effectf(s.effect, AL_REVERB_GAIN, p.flGain);
    s.effectf(s.effect, AL_REVERB_GAINHF, p.flGainHF);
    s.effectf(s.effect, AL_REVERB_DECAY_TIME, p.flDecayTime);
    s.effectf(s.effect, AL_REVERB_DECAY_HFRATIO, p.flDecayHFRatio);
    s.effectf(s.effect, AL_REVERB_REFLECTIONS_GAIN, p.flReflectionsGain);
    s.effectf(s.effect, AL_REVERB_REFLECTIONS_DELAY, p.flReflectionsDelay);
    s.effectf(s.effect, AL_REVERB_LATE_REVERB_GAIN, p.flLateReverbGain);
    s.effectf(s.effect, AL_REVERB_LATE_REVERB_DELAY, p.flLateReverbDelay);
    s.effectf(s.effect, AL_REVERB_AIR_ABSORPTION_GAINHF, p.flAirAbsorptionGainHF);
    s.effectf(s.effect, AL_REVERB_ROOM_ROLLOFF_FACTOR, p.flRoomRolloffFactor);
    s.effecti(s.effect, AL_REVERB_DECAY_HFLIMIT, p.iDecayHFLimit);
    s.genSlots(1, &s.slot);
    // Undoes a half-made setup here, since Teardown frees the slot and effect only when efx is
    // set.
    if (alGetError() != AL_NO_ERROR || !s.effect || !s.slot) {
        Log::Once(LogLevel::Warning, "audio-no-efx", "audio device could not set up the reverb; it stays off");
        if (s.slot) s.deleteSlots(1, &s.slot);
        if (s.effect) s.deleteEffects(1, &s.effect);
        s.slot = s.effect = 0;
        return;
    }
    // Must be set before ApplyReverb, which otherwise returns early. A zone still counted from an
    // earlier device turns the reverb on at once.
    s.efx = true;
    s.reverbApplied = false;
    s.sloti(s.slot, AL_EFFECTSLOT_EFFECT, AL_EFFECT_NULL);
    ApplyReverb();
}

// Attributes shared by both kinds of device; the loopback one adds its render format.
std::vector<ALCint> ContextAttributes(bool loopback) {
    // Key and value pairs; the zero pushed at the end closes the list. The one auxiliary send is
    // the path to the reverb slot.
    std::vector<ALCint> a = {ALC_MONO_SOURCES,        DEVICE_MONO_SOURCES, ALC_STEREO_SOURCES, DEVICE_STEREO_SOURCES,
                             ALC_MAX_AUXILIARY_SENDS, 1};
    if (loopback) {
        // Plain stereo, linear: what a test measures is what the sources asked for.
        a.insert(a.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY,
                           AUDIO_LOOPBACK_RATE, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
    }
    a.push_back(0);
    return a;
}

// Makes a context current on an opened device, or closes the device.
bool AttachContext(ALCdevice* dev, bool loopback) {
    // Takes over dev: it is closed here on failure, so callers must not close it again. The
    // temporary attribute list lives until alcCreateContext returns.
    DeviceState& s = S();
    ALCcontext* ctx = alcCreateContext(dev, ContextAttributes(loopback).data());
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return false;
    }
    s.device = dev;
    s.context = ctx;
    s.loopback = loopback;
    return true;
}

bool OpenCard() {
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev) return false;
    const ALCchar* name = alcGetString(dev, ALC_DEVICE_SPECIFIER);
    // OpenAL Soft's null backend opens without a card; the loopback device serves better then.
    if (name && std::strcmp(name, "No Output") == 0) {
        alcCloseDevice(dev);
        return false;
    }
    if (!AttachContext(dev, false)) return false;
    Log::Info(std::string("audio: playing on ") + (name ? name : "the default device"));
    return true;
}

bool OpenLoopback() {
    DeviceState& s = S();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !render) return false;
    ALCdevice* dev = open(nullptr);
    if (!dev) return false;
    if (!supported(dev, AUDIO_LOOPBACK_RATE, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(dev);
        return false;
    }
    if (!AttachContext(dev, true)) return false;
    s.render = render;
    return true;
}

void ResizeRing() {
    DeviceState& s = S();
    // Two floats per frame: half a second at 48 kHz needs 48,000. A card gets an empty ring, as
    // its mix never passes through here.
    size_t floats = s.loopback ? size_t(std::max(0.0, s.captureSeconds) * s.rate) * 2 : 0;
    s.ring.assign(floats, 0.0f);
    s.ringPos = s.ringFilled = 0;
}

void Capture(const float* data, size_t floats) {
    DeviceState& s = S();
    size_t cap = s.ring.size();
    if (cap == 0) return;
    if (floats >= cap) {
        data += floats - cap;
        floats = cap;
    }
    // Copies in two parts around the end: with 8 slots, position 6 and 4 floats, 2 go to the end
    // and 2 to the start, leaving position 2.
    size_t first = std::min(floats, cap - s.ringPos);
    std::memcpy(s.ring.data() + s.ringPos, data, first * sizeof(float));
    std::memcpy(s.ring.data(), data + first, (floats - first) * sizeof(float));
    s.ringPos = (s.ringPos + floats) % cap;
    s.ringFilled = std::min(cap, s.ringFilled + floats);
}

void AdvanceImpl(double seconds, std::vector<float>* out) {
    if (!gOpen) return;
    DeviceState& s = S();
    // NaN, infinite and negative steps count as zero, and a long step is cut to 60 seconds, the
    // rest being lost.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    seconds = std::min(seconds, DEVICE_MAX_ADVANCE_SECONDS);
    alListenerf(AL_GAIN, std::isnan(AudioListener::volume) ? 0.0f : Mathf::Clamp(AudioListener::volume, 0.0f, 1.0f));
    MusicPlayer& music = MusicPlayer::Instance();
    if (!s.loopback) {
        // The card mixes on its own thread: hand it the frame's changes at once, so sounds
        // started together (the layers of one tune) start on the same sample.
        if (s.deferUpdates) s.deferUpdates();
        AudioSource::SyncAll();
        AudioSource::AdvanceDelays(seconds);
        music.Tick(seconds);
        if (s.processUpdates) s.processUpdates();
        return;
    }
    // Carries the fraction over so that rounding loses no time: at 48 kHz two steps of 0.0101 s
    // give 484.8 and then 485.6, rendered as 484 and 485 frames.
    s.pendingFrames += seconds * s.rate;
    long remaining = static_cast<long>(std::floor(s.pendingFrames));
    s.pendingFrames -= static_cast<double>(remaining);
    std::vector<float> block;
    if (out) out->reserve(out->size() + size_t(remaining) * 2);
    if (remaining == 0) {
        AudioSource::SyncAll();
        music.Tick(0);
    }
    while (remaining > 0) {
        long n = std::min(remaining, DEVICE_SLICE_FRAMES);
        // End the slice where a delayed sound is due, so it starts on time to the sample.
        double due = AudioSource::NextDelay();
        if (due >= 0) {
            // With 0.01 s to go at 48 kHz the slice is 480 frames instead of 1024, and the next
            // pass finds the sound due.
            long dueFrames = std::lround(due * s.rate);
            // Less than half a frame away counts as now. Nothing is rendered on this pass, so the
            // loop moves on only if AdvanceDelays takes that delay off the waiting ones.
            if (dueFrames <= 0) {
                AudioSource::AdvanceDelays(due);
                continue;
            }
            n = std::min(n, dueFrames);
        }
        // Sources and music are brought up to date before the slice is mixed; delays count down
        // afterwards by the time really rendered.
        AudioSource::SyncAll();
        music.Tick(double(n) / s.rate);
        block.resize(size_t(n) * 2);
        s.render(s.device, block.data(), static_cast<ALCsizei>(n));
        Capture(block.data(), block.size());
        if (out) out->insert(out->end(), block.begin(), block.end());
        AudioSource::AdvanceDelays(double(n) / s.rate);
        remaining -= n;
    }
    // Leave states current for whoever asks next (a sound that just ended is not playing).
    AudioSource::SyncAll();
    music.Tick(0);
}

}  // namespace

bool AudioDevice::Open(bool headless) {
    DeviceState& s = S();
    if (gOpen) Close();
    bool ok = !headless && OpenCard();
    if (!ok) {
        ok = OpenLoopback();
        if (ok && !headless) Log::Info("audio: no sound card; mixing silently on the loopback device");
    }
    if (!ok) {
        s.lastOpenFailed = true;
        Log::Error("audio: no device could be opened; running without sound");
        return false;
    }
    s.lastOpenFailed = false;
    gOpen = true;
    // The device may run at another rate than expected, so the real one is read back; the ring
    // size and slice lengths depend on it.
    ALCint rate = 0;
    alcGetIntegerv(s.device, ALC_FREQUENCY, 1, &rate);
    s.rate = rate > 0 ? rate : AUDIO_LOOPBACK_RATE;
    alDistanceModel(AL_NONE);  // sources work out their own fall-off against the listener
    s.spatialize = alIsExtensionPresent("AL_SOFT_source_spatialize") == AL_TRUE;
    if (!s.loopback && alIsExtensionPresent("AL_SOFT_deferred_updates")) {
        s.deferUpdates = reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
        s.processUpdates = reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
        // Both or neither: deferring without the matching call would hold updates back.
        if (!s.deferUpdates || !s.processUpdates) {
            s.deferUpdates = nullptr;
            s.processUpdates = nullptr;
        }
    }
    SetupEfx();
    ResizeRing();
    s.pendingFrames = 0;
    return true;
}

void AudioDevice::Close() {
    if (!gOpen) return;
    MusicPlayer::Instance().ReleaseDevice();
    // Only the manual switch is reset; zones keep their count for the next device.
    S().reverbManual = false;
    Teardown(S(), false);
}

bool AudioDevice::IsOpen() {
    // Called to construct the state: a static object finished after this call is destroyed before
    // it, so its destructor still finds the state alive.
    S();
    return gOpen;
}

bool AudioDevice::IsLoopback() { return gOpen && S().loopback; }

bool AudioDevice::EnsureOpen() {
    if (gOpen) return true;
    // After a failed open, lazy callers stop trying; an explicit Open still does.
    if (S().lastOpenFailed) return false;
    Log::Once(LogLevel::Info, "audio-lazy-open", "audio: used before the device was opened; using the loopback device");
    return Open(true);
}

void AudioDevice::Update() { AdvanceImpl(Time::unscaledDeltaTime, nullptr); }

void AudioDevice::Advance(double seconds) { AdvanceImpl(seconds, nullptr); }

// Gives interleaved stereo floats from the loopback device only; with a card or while closed the
// result is empty.
std::vector<float> AudioDevice::Render(double seconds) {
    std::vector<float> out;
    AdvanceImpl(seconds, &out);
    return out;
}

int AudioDevice::SampleRate() { return gOpen ? S().rate : 0; }

std::vector<float> AudioDevice::Captured(double seconds) {
    DeviceState& s = S();
    size_t want = seconds > 0 ? size_t(seconds * s.rate) * 2 : 0;
    size_t n = std::min(want, s.ringFilled);
    std::vector<float> out(n);
    size_t cap = s.ring.size();
    if (n == 0 || cap == 0) return out;
    // Adding cap keeps the unsigned difference from going below zero: with 8 slots, position 2 and
    // 4 floats, reading starts at 6 and wraps after 2.
    size_t start = (s.ringPos + cap - n) % cap;
    size_t first = std::min(n, cap - start);
    std::memcpy(out.data(), s.ring.data() + start, first * sizeof(float));
    std::memcpy(out.data() + first, s.ring.data(), (n - first) * sizeof(float));
    return out;
}

void AudioDevice::SetCaptureSeconds(double seconds) {
    // Zero turns the recording off. Changing the length also discards what was captured.
    S().captureSeconds = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 600.0) : AUDIO_DEFAULT_CAPTURE_SECONDS;
    ResizeRing();
}

void AudioDevice::ClearCaptured() {
    S().ringPos = S().ringFilled = 0;
}

void AudioDevice::SetListenerPosition(Vector3 position) { S().listener = position; }

Vector3 AudioDevice::ListenerPosition() {
    if (AudioListener* l = AudioListener::Active())
        if (l->transform()) return l->transform()->position();
    return S().listener;
}

void AudioDevice::SetReverb(bool on) {
    // Works while closed too: the request is kept and applied when Open sets up the reverb.
    S().reverbManual = on;
    ApplyReverb();
}

bool AudioDevice::ReverbOn() { return S().reverbManual || S().reverbZones > 0; }

bool AudioDevice::HasReverb() { return gOpen && S().efx; }

void AudioDevice::AddReverbZone(int delta) {
    // Counts zones so that overlapping ones work: after +1, +1 and -1 one is left and the reverb
    // stays on. The count never drops below zero.
    S().reverbZones = std::max(0, S().reverbZones + delta);
    ApplyReverb();
}

const std::deque<AudioDevice::PlayEvent>& AudioDevice::History() { return S().history; }

void AudioDevice::ClearHistory() { S().history.clear(); }

// Works without a device as well, and keeps the newest 256 events.
void AudioDevice::RecordPlay(PlayEvent event) {
    auto& h = S().history;
    h.push_back(std::move(event));
    while (h.size() > DEVICE_HISTORY_LENGTH) h.pop_front();
}

uint32_t AudioDevice::Generation() { return gGeneration; }

uint32_t AudioDevice::AcquireSource() {
    if (!gOpen) return 0;
    DeviceState& s = S();
    ALuint id = 0;
    // Idle sources are reused before new ones are made, up to 256 in all.
    if (!s.freeSources.empty()) {
        id = s.freeSources.back();
        s.freeSources.pop_back();
    } else {
        if (s.sources.size() >= DEVICE_MAX_SOURCES) return 0;
        alGetError();
        alGenSources(1, &id);
        if (alGetError() != AL_NO_ERROR || !id) return 0;
        s.sources.insert(id);
    }
    // Every source is placed by its owner relative to the listener; OpenAL adds no fall-off.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    // The resets undo what the last user of a reused source left behind.
    alSourcef(id, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcef(id, AL_REFERENCE_DISTANCE, 1.0f);
    alSourcef(id, AL_MAX_GAIN, DEVICE_MAX_SOURCE_GAIN);
    alSourcef(id, AL_GAIN, 1.0f);
    alSourcef(id, AL_PITCH, 1.0f);
    alSourcei(id, AL_LOOPING, AL_FALSE);
    alSource3f(id, AL_POSITION, 0.0f, 0.0f, -1.0f);
    if (s.spatialize) alSourcei(id, AL_SOURCE_SPATIALIZE_SOFT, AL_AUTO_SOFT);
    // Starts disconnected from the reverb; ReverbSlot gives the slot to connect to.
    if (s.efx) alSource3i(id, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
    return id;
}

void AudioDevice::ReleaseSource(uint32_t source, uint32_t generation) {
    // The generation must match because OpenAL may give the same number to a new source after a
    // reopen.
    if (!source || generation != gGeneration || !gOpen) return;
    DeviceState& s = S();
    if (!s.sources.count(source)) return;
    alSourceStop(source);
    // Detaching the buffer lets it be deleted later; the source itself stays in the set of
    // generated ones.
    alSourcei(source, AL_BUFFER, 0);
    s.freeSources.push_back(source);
}

uint32_t AudioDevice::GenBuffer() {
    if (!gOpen) return 0;
    ALuint id = 0;
    alGetError();
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    S().buffers.insert(id);
    return id;
}

void AudioDevice::DeleteBuffer(uint32_t buffer, uint32_t generation) {
    if (!buffer || generation != gGeneration || !gOpen) return;
    DeviceState& s = S();
    if (!s.buffers.erase(buffer)) return;
    alDeleteBuffers(1, &buffer);
}

uint32_t AudioDevice::ReverbSlot() { return gOpen && S().efx ? S().slot : 0; }

bool AudioDevice::CanSpatializeStereo() { return gOpen && S().spatialize; }

}  // namespace eng
