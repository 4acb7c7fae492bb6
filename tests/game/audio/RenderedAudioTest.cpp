// The audio the build renders from recipes and tunes: every effect the game's data plays exists
// as a real sound at the right level, and every looping sound and music part joins without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"

namespace fs = std::filesystem;
using eng::AudioClip;
using eng::AudioClipKind;

namespace {

const fs::path ASSETS = GLANCE_ASSETS_DIR;
const fs::path SOURCE = ASSETS.parent_path();

std::string ReadText(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Every "SFX/..." the game's data and code name, read from the files as they are now.
std::set<std::string> EffectNamesInUse() {
    static const std::regex quoted("\"(SFX/[A-Za-z0-9_]+)\"");
    std::set<std::string> names;
    for (const fs::path& dir : {ASSETS, SOURCE / "game", SOURCE / "app"}) {
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".json" && ext != ".cpp" && ext != ".h")) continue;
            const std::string text = ReadText(e.path());
            for (std::sregex_iterator m(text.begin(), text.end(), quoted), end; m != end; ++m) names.insert((*m)[1]);
        }
    }
    return names;
}

// Clips the prefabs play on a loop: any object with a "clip" and "loop": true.
void FindLoops(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        auto clip = j.find("clip"), loop = j.find("loop");
        if (clip != j.end() && clip->is_string() && loop != j.end() && loop->is_boolean() && loop->get<bool>())
            out.insert(clip->get<std::string>());
    }
    if (j.is_structured())
        for (const auto& v : j) FindLoops(v, out);
}

std::set<std::string> LoopingEffects() {
    std::set<std::string> loops;
    for (const auto& e : fs::recursive_directory_iterator(ASSETS / "prefabs"))
        if (e.is_regular_file() && e.path().extension() == ".json")
            FindLoops(nlohmann::json::parse(ReadText(e.path()), nullptr, false), loops);
    return loops;
}

double Db(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }

float Sample(const AudioClip& c, int frame, int ch) {
    return float(c.data()[size_t(frame) * size_t(c.channels()) + size_t(ch)]) / 32768.0f;
}

double PeakOf(const AudioClip& c) {
    int16_t m = 0;
    for (int16_t v : c.data()) m = std::max<int16_t>(m, int16_t(std::abs(std::max<int>(v, -32767))));
    return m / 32768.0;
}

double RmsOf(const AudioClip& c, int from, int to) {
    double sum = 0;
    int n = 0;
    for (int i = std::max(0, from); i < std::min(to, c.samples()); ++i)
        for (int ch = 0; ch < c.channels(); ++ch, ++n) sum += double(Sample(c, i, ch)) * Sample(c, i, ch);
    return n ? std::sqrt(sum / n) : 0;
}

// Going on from the last frame of `a` to the first of `b` is a click when that step is well beyond
// the biggest step the sound itself takes around the join (10 ms either side). Returns the ratio.
double SeamRatio(const AudioClip& a, const AudioClip& b) {
    const int around = a.frequency() / 100;
    double worst = 0, local = 1.0 / 32768;  // one LSB: silence on both sides is no click
    for (int ch = 0; ch < a.channels(); ++ch) {
        worst = std::max(worst, double(std::fabs(Sample(b, 0, ch) - Sample(a, a.samples() - 1, ch))));
        for (int i = std::max(1, a.samples() - around); i < a.samples(); ++i)
            local = std::max(local, double(std::fabs(Sample(a, i, ch) - Sample(a, i - 1, ch))));
        for (int i = 1; i < std::min(around, b.samples()); ++i)
            local = std::max(local, double(std::fabs(Sample(b, i, ch) - Sample(b, i - 1, ch))));
    }
    return worst / local;
}
constexpr double CLICK_RATIO = 2;

TEST(RenderedAudio, EveryEffectInUseHasARecipeAndRendersAtTheRightLevel) {
    const std::set<std::string> names = EffectNamesInUse();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fs::is_regular_file(ASSETS / "audio/sfx" / (name.substr(4) + ".sox")));
        auto clip = AudioClip::Load(name);
        ASSERT_FALSE(clip->isPlaceholder());
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 44100);
        // Normalised to -1 dBFS at the loudest, a little quieter for light effects; never silent.
        const double peak = Db(PeakOf(*clip));
        EXPECT_LE(peak, -0.9);
        EXPECT_GE(peak, -12.0);
    }
}

TEST(RenderedAudio, LoopingEffectsJoinWithoutAClickAtAnEvenLevel) {
    const std::set<std::string> loops = LoopingEffects();
    ASSERT_FALSE(loops.empty());
    for (const std::string& name : loops) {
        SCOPED_TRACE(name);
        auto clip = AudioClip::Load(name);
        ASSERT_FALSE(clip->isPlaceholder());
        EXPECT_LE(SeamRatio(*clip, *clip), CLICK_RATIO);
        // A bed of sound: its last and first 50 ms are about as loud, so the loop does not pulse.
        const int span = clip->frequency() / 20;
        const double head = RmsOf(*clip, 0, span), tail = RmsOf(*clip, clip->samples() - span, clip->samples());
        EXPECT_NEAR(Db(head), Db(tail), 4.0);
        EXPECT_GT(Db(head), -40.0);
    }
}

// One rendered track: its loop, and its intro when it has one.
struct Track {
    std::string name;
    std::shared_ptr<AudioClip> intro, loop;
};

// The game's tracks (by resource name, as the game loads them) and the tests' own tune.
std::vector<Track> RenderedTracks() {
    std::vector<Track> tracks;
    const fs::path music = ASSETS / "audio/music";
    if (fs::is_directory(music)) {
        for (const auto& e : fs::directory_iterator(music)) {
            // Every tune but an intro is a loop: "<Name>-Loop", or a loop of its own ("Map-World1").
            const std::string file = e.path().stem().string();
            if (e.path().extension() != ".abc" || file.ends_with("-Intro")) continue;
            const std::string track = file.ends_with("-Loop") ? file.substr(0, file.size() - 5) : file;
            Track t{track, nullptr, AudioClip::Load("Music/" + file, AudioClipKind::MusicLoop)};
            if (fs::exists(music / (track + "-Intro.abc")))
                t.intro = AudioClip::Load("Music/" + track + "-Intro", AudioClipKind::MusicIntro);
            tracks.push_back(t);
        }
    }
    const std::string test = std::string(GLANCE_TEST_AUDIO_DIR) + "/Music/TestTune";
    tracks.push_back({"TestTune", AudioClip::FromFile(test + "-Intro.ogg"), AudioClip::FromFile(test + "-Loop.ogg")});
    return tracks;
}

TEST(RenderedAudio, MusicLoopsJoinThemselvesAndTheirIntrosWithoutAClick) {
    std::vector<double> loudness;
    for (const Track& t : RenderedTracks()) {
        SCOPED_TRACE(t.name);
        ASSERT_TRUE(t.loop);
        ASSERT_FALSE(t.loop->isPlaceholder());
        EXPECT_LE(SeamRatio(*t.loop, *t.loop), CLICK_RATIO);
        if (t.intro) {
            ASSERT_FALSE(t.intro->isPlaceholder());
            ASSERT_EQ(t.intro->channels(), t.loop->channels());
            ASSERT_EQ(t.intro->frequency(), t.loop->frequency());
            EXPECT_LE(SeamRatio(*t.intro, *t.loop), CLICK_RATIO);
        }
        loudness.push_back(Db(RmsOf(*t.loop, 0, t.loop->samples())));
    }
    // One loudness for every track, so the music level means the same for each.
    auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LT(*loudest - *quietest, 1.0);
}

TEST(RenderedAudio, MusicPartsLastExactlyTheirBars) {
    // The test tune: a two-bar intro and a two-bar loop in 4/4 at 150 crotchets a minute. Any
    // render tail kept, or a bar cut short, shows as a different length.
    const std::string test = std::string(GLANCE_TEST_AUDIO_DIR) + "/Music/TestTune";
    const int frames = 2 * 4 * 44100 * 60 / 150;
    for (const char* part : {"-Intro.ogg", "-Loop.ogg"}) {
        SCOPED_TRACE(part);
        auto clip = AudioClip::FromFile(test + part);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->samples(), frames);
    }
}

}  // namespace
