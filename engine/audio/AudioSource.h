#pragma once
// A sound source on an object. An object may carry several; code addresses them by their order
// (GetComponents<AudioSource>()[i]). A source stops when its object is deactivated or destroyed,
// and plays again on activation when playOnAwake is set.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace eng {

class AudioClip;
template <class T>
class ClassBuilder;

constexpr int AUDIO_MAX_ONE_SHOTS = 16;  // per source; the oldest is cut off beyond this

class AudioSource final : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    // The clip by resource name; an empty name is no clip.
    const std::string& clip() const { return clipName; }
    void SetClip(const std::string& name);
    void SetClip(std::shared_ptr<AudioClip> c);
    std::shared_ptr<AudioClip> clipAsset();

    float volume() const { return vol; }
    void SetVolume(float v);  // clamped to 0..1
    float pitch() const { return pit; }
    void SetPitch(float p);  // 0 (frozen) and up; 0 holds the sound where it is
    float panStereo() const { return pan; }
    void SetPanStereo(float p);  // -1 left .. 1 right
    float spatialBlend() const { return blend; }
    void SetSpatialBlend(float b);  // 0 plain stereo .. 1 positioned against the listener
    bool loop() const { return looping; }
    void SetLoop(bool value);
    bool mute() const { return muted; }
    void SetMute(bool value) { muted = value; }
    bool playOnAwake() const { return autoPlay; }
    void SetPlayOnAwake(bool value) { autoPlay = value; }
    bool ignoreListenerPause() const { return ignorePause; }
    void SetIgnoreListenerPause(bool value) { ignorePause = value; }
    // Spatial fall-off: full level up to minDistance, then minDistance / distance, held beyond
    // maxDistance.
    float minDistance() const { return minDist; }
    void SetMinDistance(float d);
    float maxDistance() const { return maxDist; }
    void SetMaxDistance(float d);
    // "Master", "BGM" or "SFX". Only "SFX" sends to the reverb.
    const std::string& outputAudioMixerGroup() const { return group; }
    void SetOutputAudioMixerGroup(const std::string& name);

    // Plays the clip from its start (or from the time set while stopped).
    void Play();
    // Plays after the given seconds of real time; the source counts as playing meanwhile.
    void PlayDelayed(float seconds);
    void Stop();  // the clip and every one-shot
    void Pause();
    void UnPause();
    // The clip is playing or waiting out a delay, and is not paused.
    bool isPlaying() const { return playing && !paused; }
    bool isPaused() const { return playing && paused; }
    // Plays a clip over whatever this source plays, with its settings and volume × volumeScale.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);
    int oneShotCount() const { return static_cast<int>(oneShots.size()); }

    // Playhead of the clip in seconds.
    float time() const;
    void SetTime(float seconds);

    void Awake() override;
    // Copies the settings and the clip, not what is playing.
    void CopyFrom(const Component& other) override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(ClassBuilder<AudioSource>& r);

    // For the device: every live source.
    static const std::vector<AudioSource*>& All();
    // Pushes settings to the device and notices finished sounds.
    static void SyncAll();
    // Seconds until the next delayed play starts (negative when none waits).
    static double NextDelay();
    static void AdvanceDelays(double seconds);
    // The device is closing: forget every voice.
    static void DropAllVoices();

protected:
    void OnDetached() override;

private:
    struct Voice {
        uint32_t id = 0;
        uint32_t generation = 0;
        std::shared_ptr<AudioClip> clip;
        float scale = 1;
        bool held = false;  // paused by us, not finished
        float lastGain = -1, lastPitch = -1, lastPan = -9;
        int lastSpatialize = -1;
        uint32_t lastSend = ~0u;
    };

    bool StartVoice(Voice& v, const std::shared_ptr<AudioClip>& c, float scale, bool looped, float offset);
    void ReleaseVoice(Voice& v);
    void SyncVoice(Voice& v, bool hold, float gainBase, float panValue, uint32_t send);
    bool VoiceFinished(const Voice& v) const;
    bool Held() const;
    void StartMain();
    void Sync();
    void ComputeSpatial(float& gainFactor, float& panValue) const;

    std::string clipName;
    float vol = 1;
    float pit = 1;
    float pan = 0;
    float blend = 0;
    bool looping = false;
    bool muted = false;
    bool autoPlay = true;
    bool ignorePause = false;
    float minDist = 1;
    float maxDist = 500;
    std::string group;

    std::shared_ptr<AudioClip> resolved;
    std::string resolvedName;
    Voice main;
    std::vector<Voice> oneShots;
    bool playing = false;
    bool paused = false;
    double delayLeft = 0;
    float startTime = 0;
};

}  // namespace eng
