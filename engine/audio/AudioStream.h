#pragma once
// An Ogg Vorbis file read piece by piece as 16-bit interleaved PCM, so a long music part is
// never held decoded whole. Mono and stereo only; anything else is left to AudioDecoder.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class AudioStream {
public:
    AudioStream();
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // False (error says why, in one line) when the file is not a mono or stereo Ogg Vorbis file.
    bool Open(const std::string& path, std::string& error);
    bool isOpen() const { return file != nullptr; }
    int frequency() const { return rate; }
    int channels() const { return channelCount; }
    uint64_t frames() const { return frameCount; }  // per channel

    // Reads up to count frames from frame `at` into out (count * channels samples); returns the
    // frames read, fewer only at the end or on damaged data.
    uint64_t Read(uint64_t at, int16_t* out, uint64_t count);

private:
    struct File;
    std::unique_ptr<File> file;
    int rate = 0;
    int channelCount = 0;
    uint64_t frameCount = 0;
    uint64_t position = 0;
};

}  // namespace eng
