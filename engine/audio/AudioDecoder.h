#pragma once
// Reads WAV and Ogg Vorbis data into 16-bit interleaved PCM. Input is untrusted: every size is
// checked against the data, and a failure says what was wrong.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class AudioDecoder {
public:
    struct Result {
        int frequency = 0;
        int channels = 0;  // 1 or 2
        std::vector<int16_t> samples;
        std::string error;  // set when decoding failed
    };

    // By content: "RIFF....WAVE" is WAV, "OggS" is Ogg Vorbis.
    static bool DecodeFile(const std::string& path, Result& out);
    static bool DecodeMemory(const uint8_t* data, size_t size, Result& out);
    static bool DecodeWav(const uint8_t* data, size_t size, Result& out);
    static bool DecodeOgg(const uint8_t* data, size_t size, Result& out);
};

}  // namespace eng
