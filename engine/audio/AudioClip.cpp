/*
 * Turns resource names into decoded clips and keeps them for reuse. A lookup checks the name,
 * searches the asset folder and then the generated one, decodes the file it finds, and otherwise
 * falls back to a generated placeholder. The cache owns effects until it is cleared, but music
 * lives only while a caller holds it. The PCM stays in memory, and its OpenAL buffer is made on
 * first use and again after the device is reopened, which a generation number detects.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <map>

#include <AL/al.h>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/PlaceholderSound.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirs.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

struct ClipCache {
    std::string root = DataDirs::Assets() + "/audio";
    // The sound effects and music the build renders from their recipes (see DataDirs).
    std::string generated = DataDirs::GeneratedAudio();
    // Strong pointers here, weak ones for music: a track is freed once its last holder lets go,
    // though the expired entry stays under its key.
    std::map<std::string, std::shared_ptr<AudioClip>> effects;
    std::map<std::string, std::weak_ptr<AudioClip>> music;
};

ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

// Resource names stay inside the asset folder.
bool SafeName(const std::string& name) {
    // A leading slash matters because the path operator / drops the root when its right side is
    // absolute.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    for (const auto& part : fs::path(name))
        if (part == "..") return false;
    return true;
}

// The file a resource name refers to, or empty.
std::string Resolve(const std::string& root, const std::string& name) {
    fs::path base = fs::path(root) / name;
    std::error_code ec;
    std::string ext = base.extension().string();
    if ((ext == ".ogg" || ext == ".wav") && fs::is_regular_file(base, ec)) return base.string();
    // The extension is appended, not replaced, so a dotted name keeps its own ending: "Step.2" is
    // tried as "Step.2.ogg", then as "Step.2.wav".
    for (const char* e : {".ogg", ".wav"}) {
        fs::path p = base;
        p += e;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::string FindPath(const std::string& name) {
    const std::string& root = Cache().root;
    const std::string& generated = Cache().generated;
    std::string path;
    if (SafeName(name)) {
        path = Resolve(root, name);
        if (path.empty() && !generated.empty()) path = Resolve(generated, name);
    }
    return path;
}

std::shared_ptr<AudioClip> LoadUncached(const std::string& name, AudioClipKind kind) {
    const std::string& root = Cache().root;
    const std::string& generated = Cache().generated;
    std::string path = FindPath(name);
    if (path.empty()) {
        std::string where = generated.empty() ? root : root + " or " + generated;
        Log::Once(LogLevel::Warning, "audio-clip:" + name,
                  "audio clip '" + name + "' not found in " + where + "; using a generated placeholder");
        return PlaceholderSound::Make(name, kind);
    }
    AudioDecoder::Result r;
    if (!AudioDecoder::DecodeFile(path, r)) {
        Log::Once(LogLevel::Error, "audio-clip:" + name,
                  "audio clip '" + name + "': " + path + ": " + r.error + "; using a generated placeholder");
        return PlaceholderSound::Make(name, kind);
    }
    return std::make_shared<AudioClip>(name, r.frequency, r.channels, std::move(r.samples));
}

}  // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples)
    : clipName(std::move(name)), rate(frequency), channelCount(channels == 2 ? 2 : 1), pcm(std::move(samples)) {
    // Drops a trailing half frame: 5 stereo samples become 4, giving 2 frames.
    pcm.resize(pcm.size() - pcm.size() % size_t(channelCount));
    frames = static_cast<int>(pcm.size() / size_t(channelCount));
}

// Does nothing when the buffer belongs to a device closed since, as its generation no longer
// matches.
AudioClip::~AudioClip() { AudioDevice::DeleteBuffer(buffer, bufferGeneration); }

std::string AudioClip::FindFile(const std::string& name) { return FindPath(name); }

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name, AudioClipKind kind) {
    ClipCache& c = Cache();
    if (kind == AudioClipKind::Effect) {
        auto& slot = c.effects[name];
        if (!slot) slot = LoadUncached(name, kind);
        return slot;
    }
    // Intro and loop of one name get separate entries, because the placeholder for a missing file
    // is made from the kind as well.
    std::string key = (kind == AudioClipKind::MusicIntro ? "intro:" : "loop:") + name;
    if (auto live = c.music[key].lock()) return live;
    auto clip = LoadUncached(name, kind);
    c.music[key] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path, const std::string& name) {
    AudioDecoder::Result r;
    if (!AudioDecoder::DecodeFile(path, r)) {
        Log::Error("audio file " + path + ": " + r.error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(name.empty() ? fs::path(path).stem().string() : name, r.frequency,
                                       r.channels, std::move(r.samples));
}

void AudioClip::SetAssetRoot(const std::string& directory) {
    Cache().root = directory;
    ClearCache();
}

const std::string& AudioClip::AssetRoot() { return Cache().root; }

const std::string& AudioClip::GeneratedRoot() { return Cache().generated; }

// Clips that callers still hold stay alive; only later loads decode anew.
void AudioClip::ClearCache() {
    Cache().effects.clear();
    Cache().music.clear();
}

uint32_t AudioClip::Buffer() {
    if (buffer && bufferGeneration == AudioDevice::Generation()) return buffer;
    // A number from an earlier device is only forgotten, since closing that device already deleted
    // its buffers.
    buffer = 0;
    if (frames == 0 || rate <= 0 || !AudioDevice::IsOpen()) return 0;
    ALuint b = AudioDevice::GenBuffer();
    if (!b) return 0;
    // Clears an older error, so the check below sees only the upload's result.
    alGetError();
    alBufferData(b, channelCount == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), rate);
    // On failure the buffer stays 0, so a later call tries the upload again.
    if (alGetError() != AL_NO_ERROR) {
        Log::Once(LogLevel::Error, "audio-buffer:" + clipName, "audio clip '" + clipName + "' could not be uploaded");
        AudioDevice::DeleteBuffer(b, AudioDevice::Generation());
        return 0;
    }
    buffer = b;
    bufferGeneration = AudioDevice::Generation();
    return buffer;
}

}  // namespace eng
