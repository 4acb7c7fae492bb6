#pragma once
// A decoded sound: 16-bit PCM, mono or stereo, from an OGG or WAV file under assets/audio/, or
// in the audio the build renders from recipes, by resource name. A clip the data lacks is
// generated from its name, so a scene always sounds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// What a generated stand-in should sound like.
enum class AudioClipKind { Effect, MusicIntro, MusicLoop };

class AudioClip {
public:
    AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // By resource name ("SFX/Jump" finds assets/audio/SFX/Jump.ogg or .wav, else the same under
    // GeneratedRoot()). Effects stay cached; music parts are shared while something holds them.
    // Never null: a missing or unreadable file gives a generated placeholder, logged once per name.
    static std::shared_ptr<AudioClip> Load(const std::string& name, AudioClipKind kind = AudioClipKind::Effect);
    // The file Load would read for a resource name, or empty when it would generate one.
    static std::string FindFile(const std::string& name);
    // A file by path, uncached. Null (with one log line) when it is missing or unreadable.
    static std::shared_ptr<AudioClip> FromFile(const std::string& path, const std::string& name = "");
    // Where Load looks first; defaults to the assets' audio folder.
    static void SetAssetRoot(const std::string& directory);
    static const std::string& AssetRoot();
    // The second place Load looks: the rendered audio of the build or the install, or
    // $GLANCE_AUDIO_DIR when set (see DataDirs).
    static const std::string& GeneratedRoot();
    static void ClearCache();

    const std::string& name() const { return clipName; }
    int frequency() const { return rate; }
    int channels() const { return channelCount; }
    int samples() const { return frames; }  // frames per channel
    float length() const { return rate > 0 ? static_cast<float>(frames) / static_cast<float>(rate) : 0; }
    bool isPlaceholder() const { return placeholder; }
    // Interleaved PCM.
    const std::vector<int16_t>& data() const { return pcm; }

    // The OpenAL buffer on the current device, uploaded on first use (0 without a device).
    uint32_t Buffer();

private:
    friend class PlaceholderSound;
    std::string clipName;
    int rate = 0;
    int channelCount = 1;
    int frames = 0;
    std::vector<int16_t> pcm;
    bool placeholder = false;
    uint32_t buffer = 0;
    uint32_t bufferGeneration = 0;
};

}  // namespace eng
