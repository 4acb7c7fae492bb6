/*
 * Feeds the audio decoder WAV images built byte by byte in memory, then loads clips from files and
 * by resource name out of a scratch folder. The helpers build the bytes, the fixture writes them
 * to disk and points the static asset root at that folder for one test. Decoding reports failure
 * through a result with an error text, while loading by name falls back to a generated
 * placeholder, so those tests look at the captured log to see what went wrong.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/PlaceholderSound.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using eng::AudioClip;
using eng::AudioClipKind;
using eng::AudioDecoder;

namespace {

// A scratch asset folder for the test, restored to the real one afterwards.
class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = AudioClip::AssetRoot();
        // The process id and the test name together keep test processes that run at the same time
        // out of each other's folders.
        root = fs::temp_directory_path() / ("glance-audio-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root);
        AudioClip::SetAssetRoot(root.string());
    }
    void TearDown() override {
        AudioClip::SetAssetRoot(previousRoot);
        // With an error code, remove_all does not throw, so a failed cleanup cannot fail the test.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Write(const fs::path& p, const std::vector<uint8_t>& bytes) {
        fs::create_directories(p.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the test loads the file.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }
    // Fresh on every run, so lines logged once per name show again under --gtest_repeat.
    std::string UniqueName(const std::string& stem) {
        static int counter = 0;
        return stem + "-" + std::to_string(++counter);
    }
    fs::path root;
    std::string previousRoot;
};

// WAV numbers are little-endian, so the low byte goes first: 0x1234 is stored as 34 12.
void Put16(std::vector<uint8_t>& b, unsigned v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(tag[i]));  // insert() trips a false g++ 12 overflow warning at -O2
}

// A WAV file with one format and one data chunk; dataLength may lie about the data.
std::vector<uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<uint8_t>& data,
                         uint32_t dataLength = ~0u) {
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    // 36 is what follows this field besides the samples: 4 bytes for the WAVE tag, 24 for the
    // whole format chunk and 8 for the data header. It uses the true data size even when
    // dataLength does not.
    Put32(b, uint32_t(36 + data.size()));
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, unsigned(format));
    Put16(b, unsigned(channels));
    Put32(b, uint32_t(rate));
    Put32(b, uint32_t(rate * channels * bits / 8));
    Put16(b, unsigned(channels * bits / 8));
    Put16(b, unsigned(bits));
    PutTag(b, "data");
    // All bits set stands for "use the real size". Any other value goes into the header unchanged,
    // which is how a test gets a data chunk that claims more than it holds.
    Put32(b, dataLength == ~0u ? uint32_t(data.size()) : dataLength);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

std::vector<uint8_t> Pcm16(std::initializer_list<int16_t> v) {
    std::vector<uint8_t> b;
    // The cast keeps the bit pattern of negative samples: -32768 becomes 0x8000 and is stored as
    // 00 80.
    for (int16_t s : v) Put16(b, uint16_t(s));
    return b;
}

TEST_F(AudioClipTest, WavSampleFormatsDecodeTo16Bit) {
    float half = 0.5f, minusOne = -1.0f;
    std::vector<uint8_t> floats(8);
    std::memcpy(floats.data(), &half, 4);
    std::memcpy(floats.data() + 4, &minusOne, 4);
    // 8-bit samples are centred on 128, so 255 becomes 127 << 8. 24-bit samples keep their upper
    // 16 bits: 00 34 12 reads as 0x123400 and gives 0x1234. Floats are scaled by 32767 and
    // rounded, so 0.5 gives 16384 and -1 gives -32767. The last file claims 1000 bytes but has 4,
    // and decodes to the two samples that exist.
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int channels;
        std::vector<int16_t> expected;
    } cases[] = {
        {"16-bit mono", Wav(1, 1, 22050, 16, Pcm16({0, 1000, -32768})), 1, {0, 1000, -32768}},
        {"16-bit stereo", Wav(1, 2, 22050, 16, Pcm16({1, -1, 2, -2})), 2, {1, -1, 2, -2}},
        {"8-bit unsigned", Wav(1, 1, 8000, 8, {128, 255, 0}), 1, {0, 127 << 8, -32768}},
        {"24-bit", Wav(1, 1, 8000, 24, {0x00, 0x34, 0x12, 0x00, 0x00, 0x80}), 1, {0x1234, -32768}},
        {"32-bit float", Wav(3, 1, 8000, 32, floats), 1, {16384, -32767}},
        {"short final data chunk", Wav(1, 1, 8000, 16, Pcm16({5, 6}), 1000), 1, {5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AudioDecoder::Result r;
        ASSERT_TRUE(AudioDecoder::DecodeMemory(c.file.data(), c.file.size(), r)) << r.error;
        EXPECT_EQ(r.channels, c.channels);
        EXPECT_EQ(r.samples, c.expected);
    }
}

TEST_F(AudioClipTest, BrokenWavFilesAreRefusedWithAReason) {
    std::vector<uint8_t> noFmt;
    PutTag(noFmt, "RIFF");
    Put32(noFmt, 4);
    PutTag(noFmt, "WAVE");
    // Each file has one fault. In the "no samples" case a stereo 16-bit frame needs 4 bytes and
    // only 2 are there, so not a single frame is complete.
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        const char* reason;
    } cases[] = {
        {"no format chunk", noFmt, "no format chunk"},
        {"12-bit samples", Wav(1, 1, 8000, 12, {1, 2, 3}), "unsupported sample format"},
        {"no channels", Wav(1, 0, 8000, 16, Pcm16({1})), "unsupported channel count"},
        {"absurd rate", Wav(1, 1, 5, 16, Pcm16({1})), "unsupported rate"},
        {"no samples", Wav(1, 2, 8000, 16, {1, 2}), "no samples"},
        {"not audio", {'h', 'e', 'l', 'l', 'o'}, "neither WAV nor Ogg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AudioDecoder::Result r;
        EXPECT_FALSE(AudioDecoder::DecodeMemory(c.file.data(), c.file.size(), r));
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        EXPECT_TRUE(r.samples.empty());
    }
}

TEST_F(AudioClipTest, OggVorbisFileDecodes) {
    auto clip = AudioClip::FromFile(std::string(GLANCE_TEST_DATA) + "/audio/tone-stereo.ogg");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "tone-stereo");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 0.25f, 0.01f);
    // 440 Hz on the left, 660 Hz on the right: count rising zero crossings in the middle.
    auto crossings = [&](int ch) {
        int n = 0;
        const auto& d = clip->data();
        // Samples are interleaved, so channel ch of frame i is at i * 2 + ch. The window of 2000
        // frames lies away from both ends of the clip. At 22050 Hz it holds about 40 periods of
        // the left tone and 60 of the right, so swapped or mixed channels would miss the tolerance
        // of 2.
        for (int i = 2000; i < 4000; ++i)
            if (d[size_t(i - 1) * 2 + size_t(ch)] < 0 && d[size_t(i) * 2 + size_t(ch)] >= 0) ++n;
        return n;
    };
    EXPECT_NEAR(crossings(0), 440 * 2000 / 22050, 2);
    EXPECT_NEAR(crossings(1), 660 * 2000 / 22050, 2);
}

TEST_F(AudioClipTest, MalformedOggIsOneClearLineAndNoCrash) {
    // The correct Ogg signature gets the file past format detection, so the failure has to come
    // from the Vorbis decoder and not from the "neither WAV nor Ogg" check.
    std::vector<uint8_t> junk = {'O', 'g', 'g', 'S'};
    for (int i = 0; i < 300; ++i) junk.push_back(uint8_t(i * 37));
    fs::path bad = root / "Broken.ogg";
    Write(bad, junk);
    {
        eng::LogCapture log;
        EXPECT_EQ(AudioClip::FromFile(bad.string()), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(bad.string()));
        EXPECT_TRUE(log.Contains("Ogg Vorbis"));
    }
    // Through a resource name: the placeholder stands in, said in the same single line.
    std::string name = UniqueName("Broken");
    fs::copy_file(bad, root / (name + ".ogg"));
    eng::LogCapture log;
    auto clip = AudioClip::Load(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->isPlaceholder());
    EXPECT_GT(clip->samples(), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("placeholder"));
    EXPECT_TRUE(log.Contains("Ogg Vorbis"));
}

TEST_F(AudioClipTest, ResourceNamesFindOggThenWavUnderTheRoot) {
    // No .ogg of this name exists, so the load has to go on to the .wav file. A name that already
    // carries its extension works too.
    Write(root / "SFX" / "Beep.wav", Wav(1, 1, 11025, 16, Pcm16({1, 2, 3, 4})));
    auto clip = AudioClip::Load("SFX/Beep");
    EXPECT_FALSE(clip->isPlaceholder());
    EXPECT_EQ(clip->frequency(), 11025);
    EXPECT_EQ(clip->samples(), 4);
    EXPECT_EQ(AudioClip::Load("SFX/Beep"), clip);  // effects stay cached
    EXPECT_EQ(AudioClip::Load("SFX/Beep.wav")->samples(), 4);
}

TEST_F(AudioClipTest, NamesCannotReachOutsideTheRoot) {
    Write(root / "inner" / "x.wav", Wav(1, 1, 11025, 16, Pcm16({1, 2})));
    // This file really exists and can be decoded. A placeholder for it therefore means that the
    // name was refused, not that nothing was found.
    Write(root / "secret.wav", Wav(1, 1, 11025, 16, Pcm16({1, 2})));
    AudioClip::SetAssetRoot((root / "inner").string());
    eng::LogCapture log;
    EXPECT_FALSE(AudioClip::Load("x")->isPlaceholder());
    EXPECT_TRUE(AudioClip::Load("../secret")->isPlaceholder());
    EXPECT_TRUE(AudioClip::Load("/" + (root / "secret").string())->isPlaceholder());
}

TEST_F(AudioClipTest, MissingClipIsAGeneratedPlaceholderLoggedOnce) {
    std::string name = UniqueName("NoSuchClip");
    eng::LogCapture log;
    auto a = AudioClip::Load(name);
    // Dropping the cache makes the second Load build a new clip, hence two different pointers with
    // equal samples. The log still has one line, so the memory of reported names must outlive the
    // cache.
    AudioClip::ClearCache();
    auto b = AudioClip::Load(name);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(name));
    ASSERT_TRUE(a->isPlaceholder());
    EXPECT_NE(a, b);
    EXPECT_EQ(a->data(), b->data());  // the same name always sounds the same
    EXPECT_GE(a->length(), 0.08f);
    EXPECT_LE(a->length(), 0.41f);
    EXPECT_NE(AudioClip::Load(name + "x")->data(), a->data());
}

TEST_F(AudioClipTest, PlaceholderMusicPartsJoinWithoutAJump) {
    // The loop follows the intro and itself: each part starts and ends on a zero crossing.
    for (auto kind : {AudioClipKind::MusicIntro, AudioClipKind::MusicLoop}) {
        auto clip = eng::PlaceholderSound::Make("Theme", kind);
        ASSERT_GT(clip->samples(), 1000);
        const auto& d = clip->data();
        EXPECT_EQ(d.front(), 0);
        // Going on from the last sample to a part's first (0) is no bigger than a usual step.
        int jump = std::abs(d.back());
        int step = std::abs(d.back() - d[d.size() - 2]);
        // The allowance is a quarter above the last step plus 1 for rounding: with a last step of
        // 40, a jump of up to 51 passes.
        EXPECT_LE(jump, step + step / 4 + 1);
        EXPECT_NEAR(clip->length(), kind == AudioClipKind::MusicIntro ? eng::PLACEHOLDER_INTRO_SECONDS
                                                                      : eng::PLACEHOLDER_LOOP_SECONDS, 1e-3f);
    }
    // Music parts of the same name live while something holds them, and no longer.
    std::string song = UniqueName("Song");
    auto held = AudioClip::Load(song, AudioClipKind::MusicLoop);
    EXPECT_EQ(AudioClip::Load(song, AudioClipKind::MusicLoop), held);
    std::weak_ptr<AudioClip> weak = held;
    // The clip from the comparison above was a temporary and is already gone, so held is the last
    // owner in this test. The weak pointer can only expire if the cache keeps no owning reference
    // to music, unlike the effects, which stay cached.
    held.reset();
    EXPECT_TRUE(weak.expired());
}

}  // namespace
