/*
 * Plays a track made of an intro and a loop on a loopback device and compares the mix with the
 * samples of the two clips. The fixture loads both clips and starts the track on the shared
 * MusicPlayer, so each test begins with music already playing from its start. Tests then move on
 * by rendering, by Advance where only the playhead matters, or by frame steps for fades in real
 * time. The base fixture stops the player and restores its volume and pitch afterwards.
 */
#include "AudioTestSupport.h"
#include "engine/audio/PlaceholderSound.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace audiotest;
using eng::AudioClip;
using eng::AudioClipKind;
using eng::AudioDevice;
using eng::MusicPlayer;

namespace {

constexpr size_t Frames(double seconds) { return size_t(seconds * RATE + 0.5); }

// Generated tracks: the intro lasts 1 s and the loop 2 s.
class MusicTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only. Without this check
        // the track would be started even though no device was opened.
        if (HasFatalFailure()) return;
        intro = AudioClip::Load("Track/Intro", AudioClipKind::MusicIntro);
        loop = AudioClip::Load("Track/Loop", AudioClipKind::MusicLoop);
        ASSERT_TRUE(music.Play("Track/Intro", "Track/Loop"));
    }
    // The track as written: intro, then the loop over and over.
    float Written(size_t frame) const {
        size_t i = size_t(intro->samples());
        size_t l = size_t(loop->samples());
        // Past the intro the frame wraps around the loop: 3.5 s is 2.5 s after the 1 s intro,
        // which in a 2 s loop reads from 0.5 s. One value is read per frame, so this holds for
        // mono clips only.
        int16_t v = frame < i ? intro->data()[frame] : loop->data()[(frame - i) % l];
        return float(v) / 32767.0f;
    }
    // How far what sounded differs from the track as written from frame `from` on, after the
    // best gain: 0 for the same music, near 1 or more for other music.
    double Misfit(const std::vector<float>& out, size_t from, size_t begin = 0, size_t end = ~size_t(0)) const {
        end = std::min(end, out.size());
        double cross = 0, written = 0;
        // The range begin to end counts in the output, and `from` is the track frame that belongs
        // to its first sample, so out[k] is paired with frame from + k.
        for (size_t k = begin; k < end; ++k) {
            cross += double(out[k]) * Written(from + k);
            written += double(Written(from + k)) * Written(from + k);
        }
        // This is the least-squares gain, the scale that brings the written track closest to the
        // output, so the volume and panning of the mix do not count as a difference.
        double gain = written > 0 ? cross / written : 0;
        double err = 0, sig = 0;
        for (size_t k = begin; k < end; ++k) {
            err += std::pow(out[k] - gain * Written(from + k), 2);
            sig += double(out[k]) * out[k];
        }
        // The error is relative to the energy of the output. Silent output gives 1, a full misfit,
        // which also avoids dividing by 0.
        return sig > 0 ? err / sig : 1;
    }
    MusicPlayer& music = MusicPlayer::Instance();
    std::shared_ptr<AudioClip> intro, loop;
};

TEST_F(MusicTest, IntroRunsIntoTheLoopWithoutAGapAndTheLoopRepeats) {
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.introLength(), 1.0f);
    EXPECT_FLOAT_EQ(music.loopLength(), 2.0f);
    // 3.6 s is the 1 s intro, one 2 s pass of the loop and 0.6 s of the second, which is why the
    // two passes are compared over 0.6 s at the end.
    auto left = Channel(Render(3.6), 0);
    const size_t seam = Frames(1.0), loopFrames = Frames(2.0);
    EXPECT_LT(LongestSilentRun(left, 16, left.size()), 8u);
    // What sounds is the track as written, at one gain, right across the seam and the wrap.
    EXPECT_LT(Misfit(left, 0, seam - 2000, seam + 2000), 1e-4);
    EXPECT_LT(Misfit(left, 0, seam + loopFrames - 2000, seam + loopFrames + 2000), 1e-4);
    // The intro plays once: the second pass of the loop equals the first.
    float worst = 0;
    for (size_t k = 0; k < Frames(0.6); ++k) worst = std::max(worst, std::fabs(left[seam + k] - left[seam + loopFrames + k]));
    EXPECT_LT(worst, 1e-5f);
}

TEST_F(MusicTest, BGMVolumeSetsTheMusicLevel) {
    double reference = Rms(Channel(Render(0.2), 0));
    // Music follows BGMVolume and the master, so SFXVolume at -80 leaves the factor at 1. The
    // others are 10^(dB/20): -14 dB gives 0.1995.
    struct {
        const char* parameter;
        float db;
        double factor;
    } cases[] = {{"BGMVolume", -6, 0.501}, {"BGMVolume", -14, 0.1995}, {"BGMVolume", 0, 1},
                 {"SFXVolume", -80, 1},    {"BGMVolume", -80, 0},      {"MasterVolume", -80, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.parameter) + " " + std::to_string(c.db));
        eng::AudioMixer::Main().Reset();
        eng::AudioMixer::Main().SetFloat(c.parameter, c.db);
        music.Play("Track/Intro", "Track/Loop");  // same stretch of the intro each time
        auto out = Render(0.2);
        EXPECT_NEAR(Rms(Channel(out, 0)) / reference, c.factor, 0.005);
        if (c.factor == 0) {
            EXPECT_EQ(Peak(out), 0.0f);
        }
    }
}

TEST_F(MusicTest, PlayheadIsTheIntroThenThePlaceInTheLoop) {
    // In the loop the playhead is the intro's 1 s plus the place in the loop, so it stays below 3.
    // After 5.25 s the loop has run for 4.25 s, which is 0.25 s into its third pass, hence 1.25.
    struct {
        double played, playhead;
    } cases[] = {{0.5, 0.5}, {1.5, 1.5}, {3.5, 1.5}, {5.25, 1.25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.played);
        music.Play("Track/Intro", "Track/Loop");
        AudioDevice::Advance(c.played);
        EXPECT_NEAR(music.playhead(), c.playhead, 1e-3);
    }
}

TEST_F(MusicTest, PlayFromAPlayheadResumesThere) {
    AudioDevice::Advance(2.3);
    float at = music.playhead();
    music.Pause();  // what losing focus does
    music.Play("Track/Intro", "Track/Loop", 0, at);
    EXPECT_NEAR(music.playhead(), at, 1e-3);
    EXPECT_LT(Misfit(Channel(Render(0.2), 0), Frames(at)), 1e-4);  // the same music, not the intro again
    // A starting point past the end folds into the loop.
    music.Play("Track/Intro", "Track/Loop", 0, 7.5f);
    EXPECT_NEAR(music.playhead(), 1.5f, 1e-3f);
}

TEST_F(MusicTest, PauseAndResumeKeepThePlayhead) {
    AudioDevice::Advance(0.5);
    music.Pause();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(music.isPaused());
    float held = music.playhead();
    EXPECT_EQ(Peak(Render(0.3)), 0.0f);
    EXPECT_FLOAT_EQ(music.playhead(), held);
    music.Resume();
    EXPECT_TRUE(music.isPlaying());
    auto left = Channel(Render(0.2), 0);
    EXPECT_LT(LongestSilentRun(left, 16, left.size()), 8u);
    EXPECT_NEAR(music.playhead(), held + 0.2f, 1e-3f);
}

TEST_F(MusicTest, StopWithAFadeLowersToSilenceThenStops) {
    Render(0.2);
    music.Stop(0.5f);
    EXPECT_TRUE(music.isPlaying());  // still sounding while it fades
    auto left = Channel(Render(0.6), 0);
    // The late window lies inside the 0.5 s fade but close to its end, so it must be much quieter
    // than the start and yet not silent. A stop that cut the sound at once would fail here.
    double early = Rms(left, 0, Frames(0.1)), late = Rms(left, Frames(0.35), Frames(0.45));
    EXPECT_GT(early, 2 * late);
    EXPECT_GT(late, 0.0);
    EXPECT_EQ(Peak(left, Frames(0.51), left.size()), 0.0f);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(music.playhead(), 0.0f);

    music.Stop();
    // The third argument is a fade-in time, so the first 0.1 s must be well below the level
    // reached once 0.5 s have passed.
    music.Play("Track/Intro", "Track/Loop", 0.5f);
    auto rising = Channel(Render(0.6), 0);
    EXPECT_LT(Rms(rising, 0, Frames(0.1)), 0.5 * Rms(rising, Frames(0.5), Frames(0.6)));
}

TEST_F(MusicTest, FadeToMovesTheVolumeInRealTime) {
    eng::Time::timeScale = 0;  // a paused game still fades its music
    music.FadeTo(0.25f, 0.5f);
    // 15 steps of 1/60 s make 0.25 s, half of the fade from 1 to 0.25, so the volume is 1 - 0.75 /
    // 2 = 0.625. The 20 steps after that run past the end, where the volume must rest on the
    // target.
    for (int i = 0; i < 15; ++i) {
        Step();
        AudioDevice::Update();
    }
    EXPECT_NEAR(music.volume(), 0.625f, 0.01f);
    for (int i = 0; i < 20; ++i) {
        Step();
        AudioDevice::Update();
    }
    EXPECT_FLOAT_EQ(music.volume(), 0.25f);
    // The time scale is global, so it is put back before the test ends.
    eng::Time::timeScale = 1;
    music.SetVolume(3);
    EXPECT_FLOAT_EQ(music.volume(), 1);
}

TEST_F(MusicTest, PitchSpeedsTheTrackAndZeroHoldsIt) {
    music.SetPitch(2);
    AudioDevice::Advance(0.25);
    EXPECT_NEAR(music.playhead(), 0.5f, 2e-3f);
    // Pitch 0 freezes the playhead in silence, but unlike Pause it leaves isPlaying true; a later
    // non-zero pitch carries on from the held place.
    music.SetPitch(0);
    EXPECT_TRUE(music.isPlaying());
    float held = music.playhead();
    EXPECT_EQ(Peak(Render(0.2)), 0.0f);
    EXPECT_FLOAT_EQ(music.playhead(), held);
    music.SetPitch(1);
    EXPECT_GT(Rms(Channel(Render(0.1), 0)), 0.01);
    EXPECT_NEAR(music.playhead(), held + 0.1f, 2e-3f);
}

TEST_F(MusicTest, AnIntroWithoutALoopEndsTheTrack) {
    ASSERT_TRUE(music.Play("Track/Intro", ""));
    auto left = Channel(Render(1.3), 0);
    EXPECT_NEAR(double(EndOfSound(left)), double(Frames(1.0)), 4);
    EXPECT_FALSE(music.isPlaying());

    ASSERT_TRUE(music.Play("", "Track/Loop"));
    AudioDevice::Advance(2.5);
    // Without an intro the playhead counts from the start of the loop, so 2.5 s into a 2 s loop is
    // 0.5.
    EXPECT_NEAR(music.playhead(), 0.5f, 1e-3f);

    eng::LogCapture log;
    EXPECT_FALSE(music.Play("", ""));
    EXPECT_EQ(log.Lines().size(), 1u);
    // The refused call also ends the loop that was playing before it.
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(MusicTest, PreloadDecodesTheTrackAhead) {
    music.Stop();
    intro.reset();
    loop.reset();
    std::string a = Fresh("Preloaded/Intro"), b = Fresh("Preloaded/Loop");
    eng::LogCapture log;
    music.Preload(a, b);
    EXPECT_EQ(log.Lines().size(), 2u);  // both parts made (they are placeholders) now
    log.Clear();
    auto before = AudioClip::Load(a, AudioClipKind::MusicIntro);
    ASSERT_TRUE(music.Play(a, b));
    // The same pointer before and after Play shows that the player did not replace the clip with a
    // second one.
    EXPECT_EQ(AudioClip::Load(a, AudioClipKind::MusicIntro), before);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MusicTest, PartsOfDifferentFormatsPlayAsOneStream) {
    // The asset root is shared by all clip loading, so it is saved here and restored at the end.
    std::string root = AudioClip::AssetRoot();
    AudioClip::SetAssetRoot(std::string(GLANCE_TEST_DATA) + "/audio");
    // A generated mono 44.1 kHz intro and a stereo 22.05 kHz loop.
    ASSERT_TRUE(music.Play("Mixed/Intro", "tone-stereo"));
    EXPECT_NEAR(music.loopLength(), 0.25f, 0.01f);
    auto left = Channel(Render(1.8), 0);
    EXPECT_LT(LongestSilentRun(left, 16, left.size()), 8u);
    // This stretch lies just after the 1 s intro, within the loop. Reading 440 Hz shows that the
    // 22.05 kHz part is converted to the stream's rate; played unconverted at 44.1 kHz it would
    // sound an octave higher.
    EXPECT_NEAR(ToneHz(left, Frames(1.1), Frames(1.2)), 440, 10);
    // 0.8 s of loop has been heard, more than three passes of about 0.25 s, so only the remainder
    // is added to the intro's 1 s.
    EXPECT_NEAR(music.playhead(), 1.0f + std::fmod(0.8f, music.loopLength()), 2e-3f);
    music.Stop();
    AudioClip::SetAssetRoot(root);
}

}  // namespace
