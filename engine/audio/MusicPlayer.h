#pragma once
// The looping-music player: a track is an intro played once, then a loop repeated until stopped.
// Both parts stream through one OpenAL source's buffer queue, so the intro runs into the loop,
// and the loop into itself, with no gap. It plays through the "BGM" mixer group.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class AudioClip;
class AudioStream;

constexpr int MUSIC_CHUNK_FRAMES = 4096;
constexpr int MUSIC_CHUNKS = 8;     // queued ahead: about 0.75 s at 44.1 kHz
constexpr int MUSIC_PRELOADS = 4;   // tracks kept decoded by Preload

class MusicPlayer {
public:
    static MusicPlayer& Instance();
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Plays a track from startTime seconds (a position in intro + loop, as playhead() gives),
    // rising from silence over fadeIn seconds. Either part may be empty (no intro, or an intro
    // that ends the track); a part the data lacks is generated from its name. False when both
    // are empty or no device can play.
    bool Play(const std::string& intro, const std::string& loop, float fadeIn = 0, float startTime = 0);
    // Stops at once, or lowers to silence over fadeOut seconds of real time and then stops.
    void Stop(float fadeOut = 0);
    // Pause and resume keep the playhead; a fade lowers or raises the level meanwhile.
    void Pause(float fade = 0);
    void Resume(float fade = 0);
    // Decodes a track ahead of Play, so starting it costs nothing. Parts that are Ogg files are
    // streamed from the file as they play, so they need no decoding ahead.
    void Preload(const std::string& intro, const std::string& loop);
    // Moves volume() to target over seconds of real time.
    void FadeTo(float targetVolume, float seconds);

    // Seconds into intro + loop: within the intro, then intro length + position in the loop.
    float playhead() const;
    void SetPlayhead(float seconds);
    float volume() const { return vol.value; }
    void SetVolume(float v);  // 0..1; cancels a FadeTo
    float pitch() const { return pit; }
    void SetPitch(float p);  // 0 holds the music where it is
    // A track is playing (fading out included) and not paused.
    bool isPlaying() const { return active && !paused; }
    bool isPaused() const { return active && paused; }
    float introLength() const;
    float loopLength() const;
    const std::string& introName() const { return introId; }
    const std::string& loopName() const { return loopId; }

    // Called by the device: fades, refills the queue, applies level and pitch.
    void Tick(double seconds);
    // The device is closing.
    void ReleaseDevice();

private:
    MusicPlayer();

    struct Chunk {
        uint32_t buffer;
        uint64_t start;  // stream frame, counting every repeat of the loop
        int frames;
    };
    struct Ramp {
        float value = 1;
        float target = 1;
        float rate = 0;  // per second; 0: no ramp
        bool Step(double seconds);  // true when it reached the target on this step
        void Set(float v) { value = target = v; rate = 0; }
        void To(float t, float seconds);
    };
    enum class AfterFade { Nothing, Stop, Pause };

    bool EnsureVoice();
    bool OpenStreams(const std::string& intro, const std::string& loop);
    bool Begin(const std::string& intro, const std::string& loop, float fadeIn, float startTime);
    void CopyPart(bool intro, uint64_t at, int16_t* out, uint64_t count);
    void StopNow();
    void Restart(uint64_t frame);
    void Reclaim();
    void Fill();
    void Apply();
    bool Hold() const;
    uint64_t Fold(uint64_t frame) const;
    uint64_t FrameAt(float seconds) const;

    std::string introId, loopId;
    std::shared_ptr<AudioClip> introClip, loopClip;
    // The parts in the stream's format, when a part differs from it.
    std::vector<int16_t> introConverted, loopConverted;
    // Or the parts read from their files as they play.
    std::unique_ptr<AudioStream> introStream, loopStream;
    const int16_t* introData = nullptr;
    const int16_t* loopData = nullptr;
    uint64_t introFrames = 0, loopFrames = 0;
    int channels = 1;
    int rate = 0;

    uint32_t source = 0;
    uint32_t generation = 0;
    std::vector<uint32_t> freeBuffers;
    std::deque<Chunk> queued;
    uint64_t streamPos = 0;
    bool ended = false;

    bool active = false;
    bool paused = false;
    bool held = false;
    AfterFade afterFade = AfterFade::Nothing;
    Ramp fade;
    Ramp vol;
    float pit = 1;
    float lastGain = -1, lastPitch = -1;
    std::deque<std::pair<std::shared_ptr<AudioClip>, std::shared_ptr<AudioClip>>> preloaded;
};

}  // namespace eng
