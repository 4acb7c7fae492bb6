/*
 * Decodes an Ogg Vorbis file on demand into 16-bit samples. Open checks the file and stores its
 * format only once every test has passed; Read then serves any frame range. The decoder has one
 * cursor, mirrored in position, so consecutive reads run straight on and a seek happens only on a
 * jump.
 */
#include "engine/audio/AudioStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace eng {

struct AudioStream::File {
    OggVorbis_File vf;
    bool live = false;
    // ov_clear also closes the FILE, so it may run only after a successful open; live records
    // that.
    ~File() {
        if (live) ov_clear(&vf);
    }
};

AudioStream::AudioStream() = default;
AudioStream::~AudioStream() = default;

bool AudioStream::Open(const std::string& path, std::string& error) {
    file.reset();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = path + ": cannot open";
        return false;
    }
    auto opened = std::make_unique<File>();
    // On success the Vorbis file owns f and closes it.
    if (ov_open_callbacks(f, &opened->vf, nullptr, 0, OV_CALLBACKS_DEFAULT) < 0) {
        std::fclose(f);
        error = path + ": not a readable Ogg Vorbis file";
        return false;
    }
    opened->live = true;
    vorbis_info* info = ov_info(&opened->vf, -1);
    ogg_int64_t total = ov_pcm_total(&opened->vf, -1);
    // Returning from here destroys opened, whose destructor closes f.
    if (!info || (info->channels != 1 && info->channels != 2) || info->rate <= 0 || total <= 0 ||
        ov_seekable(&opened->vf) == 0) {
        error = path + ": not a seekable mono or stereo stream";
        return false;
    }
    rate = int(info->rate);
    channelCount = info->channels;
    frameCount = uint64_t(total);
    position = 0;
    file = std::move(opened);
    return true;
}

uint64_t AudioStream::Read(uint64_t at, int16_t* out, uint64_t count) {
    if (!file || at >= frameCount) return 0;
    count = std::min(count, frameCount - at);
    // After Read(0, out, 4096) returns 4096, a read at 4096 needs no seek.
    if (at != position) {
        if (ov_pcm_seek(&file->vf, ogg_int64_t(at)) != 0) return 0;
        position = at;
    }
    const uint64_t frameBytes = uint64_t(channelCount) * sizeof(int16_t);
    uint64_t done = 0;
    int section = 0;
    while (done < count) {
        long n = ov_read(&file->vf, reinterpret_cast<char*>(out + done * uint64_t(channelCount)),
                         int(std::min<uint64_t>((count - done) * frameBytes, 1 << 16)), 0, 2, 1, &section);
        if (n == OV_HOLE) continue;  // a gap in the data; decoding goes on after it
        if (n <= 0) break;
        vorbis_info* now = ov_info(&file->vf, section);
        // A chained file can change channel count between sections; stopping here keeps out in
        // frames of channelCount samples.
        if (!now || now->channels != channelCount) break;
        done += uint64_t(n) / frameBytes;
    }
    position = at + done;
    return done;
}

}  // namespace eng
