// Music parts streamed from their files give the samples a whole decode gives, read in order,
// after a seek back to the loop's start, and at the end of the file.
#include "engine/audio/AudioStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioDecoder.h"

namespace {

struct StreamCase {
    const char* name;
    std::string path;
    uint64_t chunk;  // frames asked for per read
};

std::vector<StreamCase> Cases() {
    std::vector<StreamCase> cases = {
        {"ToneSmallReads", std::string(GLANCE_TEST_DATA) + "/audio/tone-stereo.ogg", 333},
        {"ToneLargeReads", std::string(GLANCE_TEST_DATA) + "/audio/tone-stereo.ogg", 4096},
    };
    // The build's rendered test tune, when it is there: real music, several Ogg pages long.
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(GLANCE_TEST_AUDIO_DIR, ec))
        if (e.path().extension() == ".ogg" && cases.size() < 4) cases.push_back({"RenderedTune", e.path().string(), 4096});
    return cases;
}

// The case's file decoded whole, and opened as a stream.
class AudioStreamTest : public ::testing::TestWithParam<StreamCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(eng::AudioDecoder::DecodeFile(GetParam().path, whole)) << whole.error;
        std::string error;
        ASSERT_TRUE(stream.Open(GetParam().path, error)) << error;
    }
    eng::AudioDecoder::Result whole;
    eng::AudioStream stream;
};

TEST_P(AudioStreamTest, GivesTheSamplesOfAWholeDecode) {
    const StreamCase& c = GetParam();
    const uint64_t ch = uint64_t(stream.channels());
    EXPECT_EQ(stream.channels(), whole.channels);
    EXPECT_EQ(stream.frequency(), whole.frequency);
    ASSERT_EQ(stream.frames() * ch, whole.samples.size());

    // In order, to the end, then once more from the start as a loop does.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<int16_t> got;
        std::vector<int16_t> buf(c.chunk * ch);
        for (uint64_t at = 0; at < stream.frames();) {
            uint64_t n = stream.Read(at, buf.data(), c.chunk);
            ASSERT_GT(n, 0u) << "at frame " << at;
            got.insert(got.end(), buf.begin(), buf.begin() + long(n * ch));
            at += n;
        }
        ASSERT_EQ(got.size(), whole.samples.size()) << "pass " << pass;
        EXPECT_TRUE(got == whole.samples) << "pass " << pass;
    }
}

TEST_P(AudioStreamTest, SeeksToAnyFrameAndStopsAtTheEnd) {
    const StreamCase& c = GetParam();
    const uint64_t ch = uint64_t(stream.channels()), frames = stream.frames();
    std::vector<int16_t> buf(c.chunk * ch);
    for (uint64_t at : {frames / 2, uint64_t(1), frames - 7, frames / 3}) {
        uint64_t n = stream.Read(at, buf.data(), c.chunk);
        EXPECT_EQ(n, std::min(c.chunk, frames - at)) << "at " << at;
        EXPECT_TRUE(std::equal(buf.begin(), buf.begin() + long(n * ch), whole.samples.begin() + long(at * ch)))
            << "at " << at;
    }
    EXPECT_EQ(stream.Read(frames, buf.data(), c.chunk), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, AudioStreamTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name) + std::to_string(info.index); });

TEST(AudioStream, RefusesWhatIsNotAnOggFile) {
    eng::AudioStream stream;
    std::string error;
    EXPECT_FALSE(stream.Open(std::string(GLANCE_TEST_DATA) + "/audio/no-such-file.ogg", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(stream.Open(std::string(GLANCE_TEST_DATA) + "/audio/music/TestTune-Intro.abc", error));
    EXPECT_FALSE(stream.isOpen());
}

}  // namespace
