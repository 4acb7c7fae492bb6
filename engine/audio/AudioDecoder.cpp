/*
 * Turns the bytes of a WAV or Ogg Vorbis file into interleaved 16-bit samples with at most two
 * channels. A file is read whole into memory, its first bytes choose the decoder, and both
 * decoders fill the same result: they reset it, check the format against fixed limits, convert the
 * samples, then drop extra channels. Vorbis data goes through vorbisfile, which reads the memory
 * block through small callbacks that imitate a file. Failures go through one helper that sets the
 * error text and leaves no samples.
 */
#include "engine/audio/AudioDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include <vorbis/vorbisfile.h>

namespace eng {
namespace {

constexpr size_t DECODER_MAX_FILE_BYTES = size_t(512) << 20;
constexpr size_t DECODER_MAX_FRAMES = size_t(48000) * 60 * 30;  // half an hour at 48 kHz
constexpr int DECODER_MIN_RATE = 1000;
constexpr int DECODER_MAX_RATE = 384000;

// WAV numbers are little-endian. The top byte is widened to unsigned first, since shifting 0x80 or
// more by 24 would reach the sign bit of an int.
uint32_t ReadU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

int16_t FloatToS16(float v) {
    // NaN is caught first because clamp lets it through and lrintf has no defined result for it.
    if (std::isnan(v)) return 0;
    v = std::clamp(v, -1.0f, 1.0f);
    // Scaling is symmetric: -1 gives -32767, so -32768 never comes out of float data.
    return static_cast<int16_t>(std::lrintf(v * 32767.0f));
}

// Returns false so callers can fail in one return statement. Samples decoded before the error are
// dropped, so a damaged stream leaves no partial sound.
bool Fail(AudioDecoder::Result& out, std::string why) {
    out.error = std::move(why);
    out.samples.clear();
    return false;
}

// Keeps the first two channels of wider layouts; the game's clips are mono or stereo.
void NarrowChannels(std::vector<int16_t>& s, int& channels) {
    if (channels <= 2) return;
    size_t frames = s.size() / size_t(channels);
    // Works in place going forward, as the write index never passes the read index. With 6
    // channels, frame 1 moves from samples 6 and 7 to 2 and 3.
    for (size_t f = 0; f < frames; ++f) {
        s[f * 2] = s[f * size_t(channels)];
        s[f * 2 + 1] = s[f * size_t(channels) + 1];
    }
    s.resize(frames * 2);
    channels = 2;
}

struct MemoryStream {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

size_t MemRead(void* dst, size_t size, size_t count, void* src) {
    auto* m = static_cast<MemoryStream*>(src);
    if (size == 0) return 0;
    size_t want = size * count;
    size_t left = m->size - m->pos;
    // Counts whole items as fread does; a partial item at the end is not consumed. The size check
    // above avoids dividing by zero.
    size_t n = std::min(want, left) / size;
    std::memcpy(dst, m->data + m->pos, n * size);
    m->pos += n * size;
    return n;
}

int MemSeek(void* src, ogg_int64_t offset, int whence) {
    auto* m = static_cast<MemoryStream*>(src);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(m->pos) : ogg_int64_t(m->size);
    ogg_int64_t p = base + offset;
    // The position just past the last byte is allowed, because vorbisfile seeks to the end to find
    // the stream's length. A refused seek leaves the position unchanged.
    if (p < 0 || p > ogg_int64_t(m->size)) return -1;
    m->pos = size_t(p);
    return 0;
}

long MemTell(void* src) { return long(static_cast<MemoryStream*>(src)->pos); }

const char* VorbisError(int code) {
    switch (code) {
        case OV_EREAD: return "read error";
        case OV_ENOTVORBIS: return "not Vorbis data";
        case OV_EVERSION: return "unsupported Vorbis version";
        case OV_EBADHEADER: return "bad Vorbis header";
        case OV_EFAULT: return "decoder fault";
        case OV_EBADLINK: return "damaged stream";
        default: return "undecodable data";
    }
}

}  // namespace

bool AudioDecoder::DecodeFile(const std::string& path, Result& out) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return Fail(out, "cannot open file");
    std::streamoff size = in.tellg();
    if (size < 0) return Fail(out, "cannot read file");
    if (size_t(size) > DECODER_MAX_FILE_BYTES) return Fail(out, "file too large");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return Fail(out, "cannot read file");
    return DecodeMemory(bytes.data(), bytes.size(), out);
}

bool AudioDecoder::DecodeMemory(const uint8_t* data, size_t size, Result& out) {
    if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0)
        return DecodeWav(data, size, out);
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0) return DecodeOgg(data, size, out);
    return Fail(out, "neither WAV nor Ogg Vorbis data");
}

bool AudioDecoder::DecodeWav(const uint8_t* data, size_t size, Result& out) {
    out = Result{};
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return Fail(out, "not a RIFF WAVE file");
    bool haveFormat = false;
    int format = 0, channels = 0, bits = 0;
    long rate = 0;
    const uint8_t* pcm = nullptr;
    size_t pcmBytes = 0;
    size_t pos = 12;
    // Walks the chunks, each an 8-byte header and a body, and mostly gathers facts; the format is
    // judged after the loop, so its chunk may come after the data.
    while (pos + 8 <= size) {
        const uint8_t* chunk = data + pos;
        size_t len = ReadU32(chunk + 4);
        size_t body = pos + 8;
        size_t avail = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (len < 16 || len > avail) return Fail(out, "truncated format chunk");
            haveFormat = true;
            format = ReadU16(chunk + 8);
            channels = ReadU16(chunk + 10);
            rate = long(ReadU32(chunk + 12));
            bits = ReadU16(chunk + 22);
            if (format == 0xFFFE) {  // extensible: the real format is in the sub-format GUID
                if (len < 40) return Fail(out, "truncated extensible format chunk");
                format = ReadU16(chunk + 8 + 24);
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            pcm = data + body;
            pcmBytes = std::min(len, avail);  // a short final chunk is common; keep what is there
        }
        if (len > avail) break;
        // Chunk bodies are padded to an even length: a chunk at 36 with 5 bytes has its body at
        // 44, and the next chunk starts at 50.
        pos = body + len + (len & 1);
    }
    if (!haveFormat) return Fail(out, "no format chunk");
    if (!pcm) return Fail(out, "no data chunk");
    if (channels < 1 || channels > 8) return Fail(out, "unsupported channel count " + std::to_string(channels));
    if (rate < DECODER_MIN_RATE || rate > DECODER_MAX_RATE) return Fail(out, "unsupported rate " + std::to_string(rate));
    bool isFloat = format == 3;
    if (!((format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) || (isFloat && bits == 32)))
        return Fail(out, "unsupported sample format " + std::to_string(format) + "/" + std::to_string(bits) + " bits");
    size_t bytesPerSample = size_t(bits) / 8;
    size_t frameBytes = bytesPerSample * size_t(channels);
    // Neither factor can be zero after the checks above. An incomplete last frame is dropped: 10
    // bytes of 16-bit stereo give 2 frames.
    size_t frames = pcmBytes / frameBytes;
    if (frames == 0) return Fail(out, "no samples");
    if (frames > DECODER_MAX_FRAMES) return Fail(out, "too long");
    out.samples.resize(frames * size_t(channels));
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const uint8_t* s = pcm + i * bytesPerSample;
        int16_t v;
        if (isFloat) {
            float f;
            uint32_t u = ReadU32(s);
            std::memcpy(&f, &u, 4);
            v = FloatToS16(f);
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512.
            v = static_cast<int16_t>((int(s[0]) - 128) * 256);
        } else {
            // The top 16 bits of 16-, 24- and 32-bit samples.
            v = static_cast<int16_t>(ReadU16(s + bytesPerSample - 2));
        }
        out.samples[i] = v;
    }
    out.channels = channels;
    out.frequency = int(rate);
    NarrowChannels(out.samples, out.channels);
    return true;
}

bool AudioDecoder::DecodeOgg(const uint8_t* data, size_t size, Result& out) {
    out = Result{};
    MemoryStream stream{data, size, 0};
    ov_callbacks cb{MemRead, MemSeek, nullptr, MemTell};
    OggVorbis_File vf;
    int rc = ov_open_callbacks(&stream, &vf, nullptr, 0, cb);
    if (rc < 0) return Fail(out, std::string("not a readable Ogg Vorbis file (") + VorbisError(rc) + ")");
    // Made only after a successful open, so each return below releases the decoder.
    struct Closer {
        OggVorbis_File* f;
        ~Closer() { ov_clear(f); }
    } closer{&vf};
    vorbis_info* info = ov_info(&vf, -1);
    if (!info) return Fail(out, "no Vorbis stream");
    if (info->channels < 1 || info->channels > 8) return Fail(out, "unsupported channel count");
    if (info->rate < DECODER_MIN_RATE || info->rate > DECODER_MAX_RATE) return Fail(out, "unsupported rate");
    int channels = info->channels;
    ogg_int64_t total = ov_pcm_total(&vf, -1);
    // The total only sizes the first allocation; the limit is enforced on the decoded samples in
    // the loop.
    if (total > 0 && size_t(total) <= DECODER_MAX_FRAMES) out.samples.reserve(size_t(total) * size_t(channels));
    char buf[16384];
    int section = 0;
    for (;;) {
        // Asks for little-endian, 2-byte, signed samples. The result n is in bytes: 4096 of them
        // are 1024 stereo frames.
        long n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section);
        if (n == 0) break;
        if (n == OV_HOLE) continue;  // a gap in the data; decoding goes on after it
        if (n < 0) return Fail(out, std::string("damaged Ogg Vorbis data (") + VorbisError(int(n)) + ")");
        vorbis_info* now = ov_info(&vf, section);
        // Chained streams may differ in layout, but the samples share one interleaved array with
        // one channel count.
        if (!now || now->channels != channels) return Fail(out, "channel count changes inside the stream");
        size_t count = size_t(n) / 2;
        size_t old = out.samples.size();
        out.samples.resize(old + count);
        std::memcpy(out.samples.data() + old, buf, count * 2);
        if (out.samples.size() / size_t(channels) > DECODER_MAX_FRAMES) return Fail(out, "too long");
    }
    out.samples.resize(out.samples.size() - out.samples.size() % size_t(channels));
    if (out.samples.empty()) return Fail(out, "no samples");
    out.channels = channels;
    out.frequency = int(info->rate);
    NarrowChannels(out.samples, out.channels);
    return true;
}

}  // namespace eng
