// Build-time helper for the audio pipeline: what sox and the shell cannot work out.
//
//   audiotool midi-frames <in.mid> <rate>
//       Prints the tune's musical length in frames: the end of its last track, with the few
//       ticks abc2midi adds after the final bar dropped (floored to a sixteenth note).
//   audiotool sfx-loop <in.wav> <frames> <out.wav>
//       Keeps the first <frames> frames and crossfades what follows them onto the start
//       (equal power), so a noise bed runs on from its last sample into its first.
//   audiotool music-loop <in.wav> <frames> <rms-dB> <out.wav> <gain-file>
//       Cuts a render to the loop's length and adds everything that rang on past the end
//       back onto the start, as it sounds on the second time round; then scales it to the
//       common loudness and writes the gain it used.
//   audiotool music-intro <in.wav> <frames> <loop.wav> <gain-file|-> <rms-dB> <out.wav>
//       Cuts an intro to its length with the loop's gain (or its own when there is no gain
//       file), and blends its last few milliseconds into the loop's last ones, which are known
//       to run on into the loop's start.
//
// WAV in: 16-bit PCM or 32-bit float; WAV out: 32-bit float.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::cerr << "audiotool: " << what << "\n";
    std::exit(1);
}

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) Fail("cannot read " + path);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

uint32_t Le(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}
uint32_t Be(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

struct Audio {
    int rate = 0;
    int channels = 0;
    std::vector<float> s;  // interleaved
    size_t frames() const { return channels ? s.size() / size_t(channels) : 0; }
};

Audio ReadWav(const std::string& path) {
    std::vector<uint8_t> b = ReadAll(path);
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4))
        Fail(path + ": not a WAV file");
    Audio a;
    int format = 0, bits = 0;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        uint32_t len = Le(&b[pos + 4], 4);
        const uint8_t* body = &b[pos + 8];
        size_t avail = std::min<size_t>(len, b.size() - pos - 8);
        if (!std::memcmp(&b[pos], "fmt ", 4) && avail >= 16) {
            format = int(Le(body, 2));
            a.channels = int(Le(body + 2, 2));
            a.rate = int(Le(body + 4, 4));
            bits = int(Le(body + 14, 2));
            if (format == 0xFFFE && avail >= 26) format = int(Le(body + 24, 2));
        } else if (!std::memcmp(&b[pos], "data", 4)) {
            if (a.channels <= 0) Fail(path + ": data before format");
            if (format == 1 && bits == 16) {
                for (size_t i = 0; i + 1 < avail; i += 2) a.s.push_back(float(int16_t(Le(body + i, 2))) / 32768.0f);
            } else if (format == 3 && bits == 32) {
                for (size_t i = 0; i + 3 < avail; i += 4) {
                    float v;
                    std::memcpy(&v, body + i, 4);
                    a.s.push_back(v);
                }
            } else {
                Fail(path + ": unsupported sample format");
            }
            a.s.resize(a.s.size() - a.s.size() % size_t(a.channels));
            return a;
        }
        pos += 8 + len + (len & 1);
    }
    Fail(path + ": no data chunk");
}

void Put(std::string& o, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) o.push_back(char((v >> (8 * i)) & 0xFF));
}

void WriteWav(const std::string& path, const Audio& a) {
    std::string o = "RIFF";
    uint32_t data = uint32_t(a.s.size() * 4);
    Put(o, 36 + data, 4);
    o += "WAVEfmt ";
    Put(o, 16, 4);
    Put(o, 3, 2);
    Put(o, uint32_t(a.channels), 2);
    Put(o, uint32_t(a.rate), 4);
    Put(o, uint32_t(a.rate * a.channels * 4), 4);
    Put(o, uint32_t(a.channels * 4), 2);
    Put(o, 32, 2);
    o += "data";
    Put(o, data, 4);
    size_t head = o.size();
    o.resize(head + data);
    std::memcpy(o.data() + head, a.s.data(), data);
    std::ofstream f(path, std::ios::binary);
    if (!(f.write(o.data(), long(o.size())))) Fail("cannot write " + path);
}

size_t Frames(const char* text) {
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (!end || *end || v <= 0) Fail(std::string("bad frame count: ") + text);
    return size_t(v);
}

// --- MIDI ---

uint32_t Vlq(const std::vector<uint8_t>& b, size_t& p, size_t end) {
    uint32_t v = 0;
    for (int i = 0; i < 4 && p < end; ++i) {
        uint8_t c = b[p++];
        v = (v << 7) | (c & 0x7F);
        if (!(c & 0x80)) return v;
    }
    return v;
}

int MidiFrames(const std::string& path, int rate) {
    std::vector<uint8_t> b = ReadAll(path);
    if (b.size() < 14 || std::memcmp(b.data(), "MThd", 4)) Fail(path + ": not a MIDI file");
    const uint32_t division = Be(&b[12], 2);
    if (division & 0x8000) Fail(path + ": SMPTE time is not supported");
    std::map<uint64_t, uint32_t> tempo{{0, 500000}};  // tick -> microseconds per quarter
    uint64_t last = 0;
    size_t pos = 8 + Be(&b[4], 4);
    while (pos + 8 <= b.size()) {
        const size_t len = Be(&b[pos + 4], 4);
        size_t p = pos + 8, end = std::min(b.size(), p + len);
        if (!std::memcmp(&b[pos], "MTrk", 4)) {
            uint64_t tick = 0;
            uint8_t status = 0;
            while (p < end) {
                tick += Vlq(b, p, end);
                if (p >= end) break;
                if (b[p] & 0x80) status = b[p++];
                if (status == 0xFF) {
                    uint8_t type = p < end ? b[p++] : 0;
                    uint32_t n = Vlq(b, p, end);
                    if (type == 0x51 && n == 3 && p + 3 <= end) tempo[tick] = Be(&b[p], 3);
                    p += n;
                    if (type == 0x2F) break;
                } else if (status == 0xF0 || status == 0xF7) {
                    p += Vlq(b, p, end);
                } else {
                    const uint8_t kind = status & 0xF0;
                    p += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
                }
            }
            last = std::max(last, tick);
        }
        pos += 8 + len;
    }
    const uint64_t grid = std::max<uint64_t>(1, division / 4);
    const uint64_t endTick = last / grid * grid;
    double seconds = 0;
    for (auto it = tempo.begin(); it != tempo.end() && it->first < endTick; ++it) {
        auto next = std::next(it);
        const uint64_t until = next == tempo.end() ? endTick : std::min(endTick, next->first);
        seconds += double(until - it->first) * it->second / 1e6 / division;
    }
    if (endTick == 0) Fail(path + ": no music in the file");
    return int(std::lround(seconds * rate));
}

// --- Processing ---

double RmsDb(const Audio& a) {
    double sum = 0;
    for (float v : a.s) sum += double(v) * v;
    const double rms = a.s.empty() ? 0 : std::sqrt(sum / double(a.s.size()));
    return rms > 0 ? 20 * std::log10(rms) : -200;
}

// Scales the track and rounds off the rare peak past -3 dBFS smoothly, so one loudness never clips.
void ApplyGain(Audio& a, double gainDb) {
    const double g = std::pow(10.0, gainDb / 20);
    constexpr double knee = 0.708, room = 0.891 - knee;  // -3 dBFS, up to -1 dBFS
    for (float& v : a.s) {
        double x = v * g, m = std::fabs(x);
        if (m > knee) m = knee + room * std::tanh((m - knee) / room);
        v = float(std::copysign(m, x));
    }
}

double ReadGain(const std::string& path) {
    std::ifstream f(path);
    double g = 0;
    if (!(f >> g)) Fail("cannot read gain from " + path);
    return g;
}

void Cut(Audio& a, size_t frames) {
    a.s.resize(frames * size_t(a.channels), 0.0f);
}

int SfxLoop(const std::string& in, size_t frames, const std::string& out) {
    Audio a = ReadWav(in);
    if (a.frames() <= frames) Fail(in + ": a loop needs a longer render than its length, to crossfade");
    const size_t fade = std::min(a.frames() - frames, frames), ch = size_t(a.channels);
    for (size_t i = 0; i < fade; ++i) {
        const double t = (double(i) + 0.5) / double(fade);
        const double in_ = std::sin(t * std::numbers::pi / 2), out_ = std::cos(t * std::numbers::pi / 2);
        for (size_t c = 0; c < ch; ++c)
            a.s[i * ch + c] = float(a.s[i * ch + c] * in_ + a.s[(frames + i) * ch + c] * out_);
    }
    Cut(a, frames);
    WriteWav(out, a);
    return 0;
}

int MusicLoop(const std::string& in, size_t frames, double rmsDb, const std::string& out, const std::string& gainFile) {
    Audio a = ReadWav(in);
    const size_t ch = size_t(a.channels);
    Audio loop = a;
    Cut(loop, frames);
    // Whatever rang past the end sounds again over the start, and over the start of the pass after.
    for (size_t i = frames * ch; i < a.s.size(); ++i) loop.s[i % (frames * ch)] += a.s[i];
    const double gain = rmsDb - RmsDb(loop);
    ApplyGain(loop, gain);
    WriteWav(out, loop);
    std::ofstream g(gainFile);
    g << gain << "\n";
    return g ? 0 : 1;
}

int MusicIntro(const std::string& in, size_t frames, const std::string& loopPath, const std::string& gainFile,
               double rmsDb, const std::string& out) {
    Audio a = ReadWav(in);
    Cut(a, frames);
    ApplyGain(a, gainFile == "-" ? rmsDb - RmsDb(a) : ReadGain(gainFile));
    if (loopPath != "-") {
        Audio loop = ReadWav(loopPath);
        if (loop.channels != a.channels || loop.rate != a.rate) Fail(in + ": intro and loop differ in format");
        const size_t ch = size_t(a.channels);
        const size_t blend = std::min({size_t(a.rate / 50), frames, loop.frames()});  // 20 ms
        for (size_t i = 0; i < blend; ++i) {
            const double w = (double(i) + 1) / double(blend);
            for (size_t c = 0; c < ch; ++c) {
                float& v = a.s[(frames - blend + i) * ch + c];
                v = float(v * (1 - w) + loop.s[(loop.frames() - blend + i) * ch + c] * w);
            }
        }
    }
    WriteWav(out, a);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "midi-frames" && argc == 4) {
        std::cout << MidiFrames(argv[2], std::atoi(argv[3])) << "\n";
        return 0;
    }
    if (cmd == "sfx-loop" && argc == 5) return SfxLoop(argv[2], Frames(argv[3]), argv[4]);
    if (cmd == "music-loop" && argc == 7) return MusicLoop(argv[2], Frames(argv[3]), std::atof(argv[4]), argv[5], argv[6]);
    if (cmd == "music-intro" && argc == 8)
        return MusicIntro(argv[2], Frames(argv[3]), argv[4], argv[5], std::atof(argv[6]), argv[7]);
    std::cerr << "usage: audiotool midi-frames|sfx-loop|music-loop|music-intro ... (see the source)\n";
    return 2;
}
