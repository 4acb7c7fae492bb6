/*
 * Plays one main clip and a list of overlapping one-shots per component, each through a voice that
 * borrows an OpenAL source from the device. Play and PlayOneShot start voices through StartVoice;
 * after that the setters mostly store values, and Sync pushes the changed ones to OpenAL and gives
 * finished voices back. Delayed plays hold no voice until AdvanceDelays has counted them down. A
 * static registry of all instances lets the device drive them together. A voice's id counts only
 * while its generation matches the device's, so that check comes before direct use of a stored id.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include <AL/al.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {

constexpr float SOURCE_MIN_PITCH = 0.001f;  // below this a source is held still
constexpr float SOURCE_MAX_PITCH = 100.0f;
// OpenAL Soft's stereo panning separates fully at ±60°: a pan of ±1 is all in one speaker.
constexpr float SOURCE_PAN_ARC_DEGREES = 60.0f;

std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> list;
    return list;
}

float Clamp01(float v) { return std::isnan(v) ? 0.0f : Mathf::Clamp(v, 0.0f, 1.0f); }

std::string OwnerName(const AudioSource& s) { return s.gameObject() ? s.gameObject()->name : std::string("?"); }

}  // namespace

GLANCE_COMPONENT(AudioSource, Behaviour) { AudioSource::Describe(r); }

void AudioSource::Describe(ClassBuilder<AudioSource>& r) {
    r.Field("clip", &AudioSource::clipName)
        .Field("volume", &AudioSource::vol)
        .Field("pitch", &AudioSource::pit)
        .Field("panStereo", &AudioSource::pan)
        .Field("spatialBlend", &AudioSource::blend)
        .Field("loop", &AudioSource::looping)
        .Field("mute", &AudioSource::muted)
        .Field("playOnAwake", &AudioSource::autoPlay)
        .Field("ignoreListenerPause", &AudioSource::ignorePause)
        .Field("minDistance", &AudioSource::minDist)
        .Field("maxDistance", &AudioSource::maxDist)
        .Field("outputAudioMixerGroup", &AudioSource::group)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

// The registry holds raw pointers, so every constructed source must be taken out again by its
// destructor.
AudioSource::AudioSource() { Registry().push_back(this); }

AudioSource::~AudioSource() {
    ReleaseVoice(main);
    for (Voice& v : oneShots) ReleaseVoice(v);
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<AudioSource*>& AudioSource::All() { return Registry(); }

// Scene data writes the fields as they stand; bring them into range once.
void AudioSource::Awake() {
    SetVolume(vol);
    SetPitch(pit);
    SetPanStereo(pan);
    SetSpatialBlend(blend);
    SetMinDistance(minDist);
    // Must follow SetMinDistance: the maximum is raised to at least the corrected minimum.
    SetMaxDistance(maxDist);
    SetOutputAudioMixerGroup(group);
}

void AudioSource::CopyFrom(const Component& other) {
    Behaviour::CopyFrom(other);
    // The clip object is shared only if it was resolved under the name this source now holds;
    // otherwise clipAsset loads by name.
    if (const auto* o = dynamic_cast<const AudioSource*>(&other); o && o->resolvedName == clipName) {
        resolved = o->resolved;  // a clip handed in as an object, not only by name
        resolvedName = o->resolvedName;
    }
}

void AudioSource::OnEnable() {
    if (autoPlay && !clipName.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDetached() { Stop(); }

void AudioSource::SetClip(const std::string& name) {
    // Setting the same clip again leaves the sound running. A clip resolved under a different name
    // falls through and is dropped.
    if (name == clipName && (resolved == nullptr || resolvedName == name)) return;
    // Only the main voice is cut; one-shots hold their own clips and play on.
    if (playing) {
        ReleaseVoice(main);
        playing = false;
        delayLeft = 0;
    }
    clipName = name;
    resolved.reset();
    resolvedName.clear();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
    SetClip(c ? c->name() : std::string());
    // Assigned after the call above, which may clear the resolved clip. With resolvedName equal to
    // clipName, clipAsset returns this object instead of loading one by name.
    resolved = std::move(c);
    resolvedName = clipName;
}

std::shared_ptr<AudioClip> AudioSource::clipAsset() {
    if (clipName.empty()) return nullptr;
    // clipName is also a registered field and can change without SetClip, so the name is compared
    // on each call. A load that gave null is tried again next time.
    if (!resolved || resolvedName != clipName) {
        resolved = AudioClip::Load(clipName);
        resolvedName = clipName;
    }
    return resolved;
}

void AudioSource::SetVolume(float v) { vol = Clamp01(v); }
void AudioSource::SetPitch(float p) { pit = std::isnan(p) ? 1.0f : Mathf::Clamp(p, 0.0f, SOURCE_MAX_PITCH); }
void AudioSource::SetPanStereo(float p) { pan = std::isnan(p) ? 0.0f : Mathf::Clamp(p, -1.0f, 1.0f); }
void AudioSource::SetSpatialBlend(float b) { blend = Clamp01(b); }
void AudioSource::SetMinDistance(float d) { minDist = std::isnan(d) ? 1.0f : std::max(d, 0.0f); }
void AudioSource::SetMaxDistance(float d) { maxDist = std::isnan(d) ? 500.0f : std::max(d, minDist); }

void AudioSource::SetLoop(bool value) {
    looping = value;
    // Looping is pushed at once because SyncVoice does not carry it. The generation check keeps an
    // id from a closed device from touching a source of the current one.
    if (main.id && main.generation == AudioDevice::Generation()) alSourcei(main.id, AL_LOOPING, value ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetOutputAudioMixerGroup(const std::string& name) {
    if (!AudioMixer::IsGroup(name)) {
        Log::Once(LogLevel::Warning, "source-group:" + name,
                  "audio source on '" + OwnerName(*this) + "': no mixer group '" + name + "'; using Master");
        group.clear();
        return;
    }
    group = name;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Once(LogLevel::Warning, "source-inactive:" + OwnerName(*this),
                  "audio source on '" + OwnerName(*this) + "' cannot play while disabled or inactive");
        return;
    }
    // Restarts the main voice only; one-shots keep sounding. startTime is left alone so that
    // StartMain can begin at a time set while stopped.
    ReleaseVoice(main);
    playing = false;
    paused = false;
    delayLeft = 0;
    if (!clipAsset()) {
        Log::Once(LogLevel::Warning, "source-noclip:" + OwnerName(*this),
                  "audio source on '" + OwnerName(*this) + "' has no clip to play");
        return;
    }
    playing = true;
    StartMain();
}

void AudioSource::PlayDelayed(float seconds) {
    // Written as a negation so that NaN, like zero and negative delays, plays at once.
    if (!(seconds > 0)) {
        Play();
        return;
    }
    if (!isActiveAndEnabled() || !clipAsset()) {
        Play();  // says why it cannot
        return;
    }
    // The old sound ends now, not when the delay runs out. No voice is taken yet: playing with a
    // positive delayLeft marks the wait, and AdvanceDelays calls StartMain at its end.
    ReleaseVoice(main);
    paused = false;
    playing = true;
    delayLeft = seconds;
}

void AudioSource::StartMain() {
    auto c = clipAsset();
    if (!c || !StartVoice(main, c, 1, looping, startTime)) {
        playing = false;
        return;
    }
    // The start time serves one play; the next begins at 0 unless SetTime is called again.
    startTime = 0;
    AudioDevice::RecordPlay({c->name(), group.empty() ? "Master" : group, vol, Time::frameCount, false, false});
}

void AudioSource::Stop() {
    playing = false;
    paused = false;
    delayLeft = 0;
    startTime = 0;
    ReleaseVoice(main);
    for (Voice& v : oneShots) ReleaseVoice(v);
    oneShots.clear();
}

void AudioSource::Pause() {
    // Syncing right away makes the pause take effect now instead of at the next SyncAll. It holds
    // the one-shots too, since Held applies to the whole source.
    paused = true;
    Sync();
}

void AudioSource::UnPause() {
    paused = false;
    Sync();
}

void AudioSource::PlayOneShot(const std::string& name, float volumeScale) {
    if (name.empty()) {
        Log::Once(LogLevel::Warning, "oneshot-noclip:" + OwnerName(*this),
                  "audio source on '" + OwnerName(*this) + "': one-shot without a clip");
        return;
    }
    PlayOneShot(AudioClip::Load(name), volumeScale);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    if (!c) {
        Log::Once(LogLevel::Warning, "oneshot-noclip:" + OwnerName(*this),
                  "audio source on '" + OwnerName(*this) + "': one-shot without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Once(LogLevel::Warning, "source-inactive:" + OwnerName(*this),
                  "audio source on '" + OwnerName(*this) + "' cannot play while disabled or inactive");
        return;
    }
    // New one-shots go to the back, so the front is the oldest. With 16 sounding, the 17th
    // releases it first, which frees a source before StartVoice asks for one.
    if (static_cast<int>(oneShots.size()) >= AUDIO_MAX_ONE_SHOTS) {
        ReleaseVoice(oneShots.front());
        oneShots.erase(oneShots.begin());
    }
    Voice v;
    float scale = Clamp01(volumeScale);
    // StartVoice fails only before this new voice owns a source, so there is nothing to release.
    if (!StartVoice(v, c, scale, false, 0)) return;
    oneShots.push_back(std::move(v));
    AudioDevice::RecordPlay({c->name(), group.empty() ? "Master" : group, vol * scale, Time::frameCount, false, true});
}

float AudioSource::time() const {
    if (main.id && main.generation == AudioDevice::Generation()) {
        ALfloat t = 0;
        alGetSourcef(main.id, AL_SEC_OFFSET, &t);
        return t;
    }
    return startTime;
}

void AudioSource::SetTime(float seconds) {
    float length = resolved ? resolved->length() : 0;
    if (std::isnan(seconds) || seconds < 0) seconds = 0;
    // Times past the end wrap: 7 s in a 3 s clip becomes 1 s. With no clip resolved yet the length
    // is 0 and the time is stored unwrapped; StartVoice ignores an offset at or beyond the clip's
    // length.
    if (length > 0 && seconds >= length) seconds = std::fmod(seconds, length);
    if (main.id && main.generation == AudioDevice::Generation()) {
        alSourcef(main.id, AL_SEC_OFFSET, seconds);
        return;
    }
    startTime = seconds;
}

bool AudioSource::Held() const {
    // A pitch under the minimum counts as a pause, because SyncVoice never sends OpenAL less than
    // SOURCE_MIN_PITCH. Delays stand still as well while this is true.
    return paused || (AudioListener::pause && !ignorePause) || pit < SOURCE_MIN_PITCH;
}

bool AudioSource::StartVoice(Voice& v, const std::shared_ptr<AudioClip>& c, float scale, bool looped, float offset) {
    if (!AudioDevice::EnsureOpen()) return false;
    uint32_t buffer = c->Buffer();
    if (!buffer) return false;
    if (v.id && v.generation != AudioDevice::Generation()) v.id = 0;
    if (!v.id) {
        v.id = AudioDevice::AcquireSource();
        if (!v.id) {
            Log::Once(LogLevel::Warning, "audio-voices", "too many sounds at once; some are dropped");
            return false;
        }
        v.generation = AudioDevice::Generation();
    } else {
        alSourceStop(v.id);
        alSourcei(v.id, AL_BUFFER, 0);
    }
    v.clip = c;
    v.scale = scale;
    v.held = false;
    // These values lie outside what SyncVoice can compute, so its first comparisons all differ and
    // the settings are pushed whatever the source had before.
    v.lastGain = -1;
    v.lastPitch = -1;
    v.lastPan = -9;
    v.lastSpatialize = -1;
    v.lastSend = ~0u;
    alSourcei(v.id, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(v.id, AL_LOOPING, looped ? AL_TRUE : AL_FALSE);
    float gainFactor, panValue;
    ComputeSpatial(gainFactor, panValue);
    float base = (muted ? 0.0f : vol) * AudioMixer::Main().GroupGain(group) * gainFactor;
    // Gain, pitch and position are set before alSourcePlay, so the first samples already sound
    // right.
    SyncVoice(v, false, base, panValue, group == "SFX" ? AudioDevice::ReverbSlot() : 0);
    if (offset > 0 && offset < c->length()) alSourcef(v.id, AL_SEC_OFFSET, offset);
    alSourcePlay(v.id);
    // Played and then paused, because SyncVoice resumes only a source in the AL_PAUSED state.
    if (Held()) {
        alSourcePause(v.id);
        v.held = true;
    }
    return true;
}

// Harmless on a voice without a source, and so callable twice. The generation goes along with the
// id to tell the device which opening the name belongs to.
void AudioSource::ReleaseVoice(Voice& v) {
    if (v.id) AudioDevice::ReleaseSource(v.id, v.generation);
    v.id = 0;
    v.held = false;
    v.clip.reset();  // after the buffer is detached, so the clip may free it
}

void AudioSource::SyncVoice(Voice& v, bool hold, float gainBase, float panValue, uint32_t send) {
    float gain = gainBase * v.scale;
    if (gain != v.lastGain) {
        alSourcef(v.id, AL_GAIN, gain);
        v.lastGain = gain;
    }
    float p = std::max(pit, SOURCE_MIN_PITCH);
    if (p != v.lastPitch) {
        alSourcef(v.id, AL_PITCH, p);
        v.lastPitch = p;
    }
    if (panValue != v.lastPan) {
        // The pan becomes a point on the unit circle, so its distance from the origin stays 1. A
        // pan of 0.5 is 30 degrees: x = 0.5, z = -0.87, ahead and to the right.
        float a = panValue * SOURCE_PAN_ARC_DEGREES * DEG2RAD;
        alSource3f(v.id, AL_POSITION, std::sin(a), 0.0f, -std::cos(a));
        v.lastPan = panValue;
    }
    if (v.clip && v.clip->channels() == 2 && AudioDevice::CanSpatializeStereo()) {
        // A stereo clip with no pan and no blend keeps its two channels as they are; otherwise it
        // is positioned like a mono one.
        int want = (panValue != 0 || blend > 0) ? AL_TRUE : AL_FALSE;
        if (want != v.lastSpatialize) {
            alSourcei(v.id, AL_SOURCE_SPATIALIZE_SOFT, want);
            v.lastSpatialize = want;
        }
    }
    // The send is touched only when the reverb exists. A send of 0 is the null effect slot and
    // disconnects the voice.
    if (AudioDevice::HasReverb() && send != v.lastSend) {
        alSource3i(v.id, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(send), 0, AL_FILTER_NULL);
        v.lastSend = send;
    }
    if (hold && !v.held) {
        ALint state = 0;
        alGetSourcei(v.id, AL_SOURCE_STATE, &state);
        // A sound that ended just before the hold is not paused. It stays stopped, is not
        // restarted on release, and the next Sync collects it.
        if (state == AL_PLAYING) alSourcePause(v.id);
        v.held = true;
    } else if (!hold && v.held) {
        ALint state = 0;
        alGetSourcei(v.id, AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED) alSourcePlay(v.id);
        v.held = false;
    }
}

// A voice without a valid source counts as finished, while a held one does not, whatever its
// state.
bool AudioSource::VoiceFinished(const Voice& v) const {
    if (!v.id || v.generation != AudioDevice::Generation()) return true;
    if (v.held) return false;
    ALint state = 0;
    alGetSourcei(v.id, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

void AudioSource::ComputeSpatial(float& gainFactor, float& panValue) const {
    gainFactor = 1;
    panValue = pan;
    if (blend <= 0 || !transform()) return;
    Vector3 d = transform()->position() - AudioDevice::ListenerPosition();
    float dist = d.magnitude();
    float attenuation = 1;
    // The inner max keeps the divisor from falling below minDist when the minimum was raised after
    // the maximum, so the attenuation cannot exceed 1.
    if (minDist > 0 && dist > minDist) attenuation = minDist / std::min(dist, std::max(maxDist, minDist));
    else if (minDist <= 0) attenuation = dist > 0 ? 0.0f : 1.0f;
    float pan3d = dist > 1e-6f ? Mathf::Clamp(d.x / dist, -1.0f, 1.0f) : 0.0f;
    gainFactor = 1 + (attenuation - 1) * blend;
    panValue = pan + (pan3d - pan) * blend;
}

void AudioSource::Sync() {
    if (!IsAlive()) return;
    // The id died with its device, so it is forgotten, not released.
    if (main.id && main.generation != AudioDevice::Generation()) main.id = 0;
    if (!main.id && oneShots.empty()) return;
    float gainFactor, panValue;
    ComputeSpatial(gainFactor, panValue);
    float base = (muted ? 0.0f : vol) * AudioMixer::Main().GroupGain(group) * gainFactor;
    uint32_t send = group == "SFX" ? AudioDevice::ReverbSlot() : 0;
    bool hold = Held();
    if (main.id) {
        if (VoiceFinished(main)) {
            ReleaseVoice(main);
            if (delayLeft <= 0) playing = false;
        } else {
            SyncVoice(main, hold, base, panValue, send);
        }
    }
    // The index moves on only when nothing was erased, since erasing shifts the next voice into
    // this place.
    for (size_t i = 0; i < oneShots.size();) {
        if (VoiceFinished(oneShots[i])) {
            ReleaseVoice(oneShots[i]);
            oneShots.erase(oneShots.begin() + static_cast<long>(i));
        } else {
            SyncVoice(oneShots[i], hold, base, panValue, send);
            ++i;
        }
    }
}

void AudioSource::SyncAll() {
    for (AudioSource* s : Registry()) s->Sync();
}

// Held sources are left out because AdvanceDelays does not count them down, so their delays cannot
// run out.
double AudioSource::NextDelay() {
    double best = -1;
    for (AudioSource* s : Registry())
        if (s->IsAlive() && s->playing && s->delayLeft > 0 && !s->Held())
            if (best < 0 || s->delayLeft < best) best = s->delayLeft;
    return best;
}

void AudioSource::AdvanceDelays(double seconds) {
    // Copy: starting a sound may load a clip, but never adds or removes sources; still, be safe.
    std::vector<AudioSource*> list = Registry();
    for (AudioSource* s : list) {
        if (!s->IsAlive() || !s->playing || s->delayLeft <= 0 || s->Held()) continue;
        s->delayLeft -= seconds;
        // The small tolerance lets a rounding remainder count as run out. delayLeft is zeroed
        // before StartMain, so the source no longer counts as waiting.
        if (s->delayLeft <= 1e-9) {
            s->delayLeft = 0;
            s->StartMain();
        }
    }
}

// Ids are zeroed without ReleaseVoice because closing the device invalidates them all. Waiting
// delayed plays are cancelled too, while settings and startTime stay.
void AudioSource::DropAllVoices() {
    for (AudioSource* s : Registry()) {
        s->main.id = 0;
        s->main.clip.reset();
        s->oneShots.clear();
        s->playing = false;
        s->paused = false;
        s->delayLeft = 0;
    }
}

}  // namespace eng
