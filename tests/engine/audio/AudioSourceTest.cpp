/*
 * Plays sine clips through AudioSource components on a loopback device and measures the mixed
 * samples: level, frequency, where sound starts and ends, and the balance between left and right.
 * Render mixes the asked time at once and returns interleaved stereo, so playback moves on as a
 * test renders or updates the device, and positions can be checked to within a few frames. The
 * mixer, the listener's position and pause, and the device are shared by all sources; the fixture
 * sets them up afresh for each test.
 */
#include <nlohmann/json.hpp>

#include "AudioTestSupport.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

using namespace audiotest;
using eng::AudioDevice;
using eng::AudioSource;

namespace {

// Adding a half before the cast rounds to the nearest frame. A product such as 0.3 * RATE can fall
// just below a whole number, and a bare cast would then lose a frame.
constexpr size_t Frames(double seconds) { return size_t(seconds * RATE + 0.5); }

TEST_F(AudioTest, LoopbackMixesAPlayingClipForItsLength) {
    AudioSource* s = MakeSource(Sine("tone", 441, 0.2));
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    auto out = Render(0.3);
    ASSERT_EQ(out.size(), Frames(0.3) * 2);
    auto left = Channel(out, 0);
    EXPECT_GT(Rms(left, 0, Frames(0.2)), 0.05);
    EXPECT_NEAR(ToneHz(left, 0, Frames(0.2)), 441, 5);
    // The end is found by a loudness threshold, and the last samples of a sine can lie under it,
    // hence the few frames of tolerance.
    EXPECT_NEAR(double(EndOfSound(left)), double(Frames(0.2)), 4);
    EXPECT_FALSE(s->isPlaying());
    // Captured returns the latest 0.3 s of the mix, which here is exactly what Render just gave.
    EXPECT_EQ(AudioDevice::Captured(0.3), out);
    ASSERT_FALSE(AudioDevice::History().empty());
    EXPECT_EQ(AudioDevice::History().back().clip, "tone");
}

TEST_F(AudioTest, FramesOfPlayAdvanceTheMixByTheirDuration) {
    AudioSource* s = MakeSource(Sine("tone", 441, 0.25));
    s->Play();
    for (int i = 0; i < 12; ++i) {  // 0.2 s at 60 frames per second
        Step();
        AudioDevice::Update();
    }
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-3f);
    // Six more frames bring the total to 0.3 s, past the end of the 0.25 s clip.
    for (int i = 0; i < 6; ++i) {
        Step();
        AudioDevice::Update();
    }
    EXPECT_FALSE(s->isPlaying());
    // The captured 0.3 s spans all 18 frames run above, so the sound must end 0.05 s before its
    // end, at 0.25 s.
    EXPECT_NEAR(double(EndOfSound(Channel(AudioDevice::Captured(0.3), 0))), double(Frames(0.3 - 0.05)), 4);
}

TEST_F(AudioTest, VolumeIsClampedAndScalesTheLevel) {
    AudioSource* s = MakeSource(Sine("tone", 441, 0.1));
    s->Play();
    // The level at the volume a new source starts with is the reference for every case. If it were
    // silent, each comparison below would be 0 against 0 and pass, so it is asserted to be audible
    // first.
    double full = Rms(Channel(Render(0.1), 0));
    ASSERT_GT(full, 0.05);
    struct {
        float set, stored;
    } cases[] = {{-1, 0}, {0.25f, 0.25f}, {1, 1}, {3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        s->SetVolume(c.set);
        EXPECT_FLOAT_EQ(s->volume(), c.stored);
        s->Play();
        EXPECT_NEAR(Rms(Channel(Render(0.1), 0)), full * c.stored, full * 0.01);
    }
}

TEST_F(AudioTest, PitchChangesFrequencyAndDuration) {
    for (float pitch : {0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(pitch);
        AudioSource* s = MakeSource(Sine("tone", 441, 0.2));
        s->SetPitch(pitch);
        s->Play();
        auto left = Channel(Render(0.5), 0);
        size_t end = EndOfSound(left);
        // At pitch 0.5 the 0.2 s clip lasts 0.4 s and sounds at 220.5 Hz; at pitch 2 it lasts 0.1
        // s at 882 Hz. The 0.5 s render is long enough for the slowest case, so no source is still
        // sounding when the next one starts.
        EXPECT_NEAR(double(end), 0.2 / pitch * RATE, 8);
        EXPECT_NEAR(ToneHz(left, 0, end), 441 * pitch, 441 * pitch * 0.01);
    }
}

TEST_F(AudioTest, PlayOneShotMixesOverTheClip) {
    AudioSource* s = MakeSource(Sine("low", 300, 0.2));
    auto chirp = Sine("high", 700, 0.1, 0.3);
    s->SetVolume(0.5f);
    s->Play();
    // The 0.25 s render outlasts both the 0.2 s clip and the 0.1 s one-shot, so nothing left over
    // from one render reaches the next.
    auto clipAlone = Render(0.25);
    s->PlayOneShot(chirp, 0.5f);
    EXPECT_FALSE(s->isPlaying());  // a one-shot is not the source's clip
    EXPECT_EQ(s->oneShotCount(), 1);
    auto shotAlone = Render(0.25);
    EXPECT_EQ(s->oneShotCount(), 0);
    s->Play();
    s->PlayOneShot(chirp, 0.5f);
    auto both = Render(0.25);
    ASSERT_EQ(both.size(), clipAlone.size());
    float worst = 0;
    // Mixing is a plain sum, so taking the two separate renders away from the combined one must
    // leave almost nothing at every sample. The peaks, 0.5 * 0.5 for the clip and 0.3 * 0.25 for
    // the one-shot, add up to 0.325 at most, well below full scale.
    for (size_t i = 0; i < both.size(); ++i) worst = std::max(worst, std::fabs(both[i] - clipAlone[i] - shotAlone[i]));
    EXPECT_LT(worst, 1e-4f);
    // The one-shot plays at the source volume times its own scale.
    auto shotLeft = Channel(shotAlone, 0);
    AudioSource* plain = MakeSource(chirp);
    plain->Play();
    // The source volume of 0.5 times the one-shot's scale of 0.5 gives the factor 0.25 against the
    // same clip played plainly.
    EXPECT_NEAR(Rms(shotLeft), Rms(Channel(Render(0.25), 0)) * 0.25, 1e-3);
}

TEST_F(AudioTest, PlayDelayedStartsAfterTheDelay) {
    AudioSource* s = MakeSource(Sine("tone", 441, 0.1));
    s->PlayDelayed(0.1f);
    EXPECT_TRUE(s->isPlaying());
    // A delayed source already counts as playing, but its playhead waits at 0 until the delay is
    // over.
    EXPECT_EQ(s->time(), 0.0f);
    auto left = Channel(Render(0.3), 0);
    size_t start = FirstSounding(left);
    EXPECT_GE(start, Frames(0.1));
    // The first sample of a sine is 0 and so under the threshold, which makes the sound show up
    // slightly after the delay ends.
    EXPECT_LE(start, Frames(0.1) + 2);
    EXPECT_NEAR(double(EndOfSound(left)), double(Frames(0.2)), 4);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PauseHoldsThePlayheadUntilUnPause) {
    AudioSource* s = MakeSource(Sine("tone", 441, 0.3));
    s->Play();
    Render(0.1);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    float held = s->time();
    EXPECT_NEAR(held, 0.1f, 1e-3f);
    EXPECT_EQ(Peak(Render(0.2)), 0.0f);
    EXPECT_FLOAT_EQ(s->time(), held);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    auto left = Channel(Render(0.3), 0);
    EXPECT_LT(FirstSounding(left), 3u);
    // 0.1 s was heard before the pause, so 0.2 s of the 0.3 s clip is left. Had the playhead run
    // on during the silent 0.2 s render, the sound would end much sooner.
    EXPECT_NEAR(double(EndOfSound(left)), double(Frames(0.2)), 4);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, TimeSetBeforePlayIsWhereItStarts) {
    AudioSource* s = MakeSource(Sine("tone", 441, 0.3));
    // Starting 0.25 s into a 0.3 s clip leaves 0.05 s to be heard.
    s->SetTime(0.25f);
    s->Play();
    EXPECT_NEAR(double(EndOfSound(Channel(Render(0.3), 0))), double(Frames(0.05)), 4);
    s->Play();
    // The second Play does not reuse the 0.25 s start: from there this render would run off the
    // end of the clip. The seek to 0.2 s then moves the sound while it plays, leaving 0.1 s.
    Render(0.1);
    s->SetTime(0.2f);
    EXPECT_NEAR(s->time(), 0.2f, 1e-3f);
    EXPECT_NEAR(double(EndOfSound(Channel(Render(0.3), 0))), double(Frames(0.1)), 4);
}

TEST_F(AudioTest, PanAndPositionPlaceTheSoundBetweenTheSpeakers) {
    enum Side { LEFT, CENTRE, RIGHT };
    // The listener is at the origin, so a positive x in the position is to the right. The first
    // case sits 300 to the right and still expects the centre, because at blend 0 the position
    // must not count. The half 3D case sets a slight left pan against a position on the right, and
    // the position has to win.
    struct Case {
        const char* what;
        float pan, blend;
        eng::Vector3 at;
        int channels;
        Side side;
    } cases[] = {
        {"2D centre", 0, 0, {300, 0, 0}, 1, CENTRE},      {"2D hard left", -1, 0, {0, 0, 0}, 1, LEFT},
        {"2D hard right", 1, 0, {0, 0, 0}, 1, RIGHT},     {"2D half right", 0.5f, 0, {0, 0, 0}, 1, RIGHT},
        {"3D to the right", 0, 1, {50, 0, 0}, 1, RIGHT},  {"3D to the left", 0, 1, {-50, 5, 0}, 1, LEFT},
        {"3D straight ahead", 0, 1, {0, 0, 10}, 1, CENTRE}, {"half 3D right", -0.2f, 0.5f, {50, 0, 0}, 1, RIGHT},
        {"stereo clip panned right", 1, 0, {0, 0, 0}, 2, RIGHT},
        {"stereo clip unpanned", 0, 0, {0, 0, 0}, 2, CENTRE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource* s = MakeSource(Sine("tone", 441, 0.1, 0.5, c.channels), c.at);
        s->SetPanStereo(c.pan);
        s->SetSpatialBlend(c.blend);
        s->Play();
        auto out = Render(0.1);
        double l = Rms(Channel(out, 0)), r = Rms(Channel(out, 1));
        // Silence would pass the centre cases, since 0 equals 0, so some sound is required first.
        ASSERT_GT(l + r, 1e-4);
        if (c.side == CENTRE) {
            EXPECT_NEAR(l, r, 1e-4);
        }
        if (c.side == RIGHT) {
            // The factor only settles which side is louder; it is loose enough to hold for a half
            // pan as well as a hard one, and does not fix the exact pan curve.
            EXPECT_GT(r, 1.5 * l);
        }
        if (c.side == LEFT) {
            EXPECT_GT(l, 1.5 * r);
        }
        eng::GameObject::Destroy(s->gameObject());
    }
}

TEST_F(AudioTest, SpatialSoundFallsOffWithDistanceFromTheListener) {
    AudioDevice::SetListenerPosition({100, 0, -10});  // a camera 10 in front of the plane
    AudioSource* near = MakeSource(Sine("tone", 441, 0.1), {100, 0, -9});
    near->SetSpatialBlend(1);
    near->Play();
    double reference = Rms(Channel(Render(0.1), 0));
    // Levels are relative to the source 1 away and fall as 1/distance, so 10 away gives 0.1. A
    // blend of 0.5 mixes both kinds: 0.5 * 1 + 0.5 * 0.1 = 0.55. The source at z = 1990 is 2000
    // from the listener but expects 1/500, because the fall-off stops at a distance of 500. Every
    // source is straight ahead, so panning does not disturb the left channel measured here.
    struct {
        const char* what;
        eng::Vector3 at;
        float blend;
        double factor;
    } cases[] = {
        {"on the plane, 10 away", {100, 0, 0}, 1, 0.1},
        {"half 3D, 10 away", {100, 0, 0}, 0.5f, 0.55},
        {"beyond max distance", {100, 0, 1990}, 1, 1.0 / 500},
        {"2D ignores distance", {100, 0, 1990}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource* s = MakeSource(Sine("tone", 441, 0.1), c.at);
        s->SetSpatialBlend(c.blend);
        s->Play();
        // The tolerance is 2% of the factor itself, so the faint 1/500 case is held as tightly as
        // the loud ones.
        EXPECT_NEAR(Rms(Channel(Render(0.1), 0)) / reference, c.factor, c.factor * 0.02);
        eng::GameObject::Destroy(s->gameObject());
    }
}

TEST_F(AudioTest, ListenerComponentOnTheCameraGivesThePosition) {
    eng::GameObject* cam = eng::GameObject::Create("Main Camera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<eng::AudioListener>();
    AudioDevice::SetListenerPosition({1000, 0, 0});  // ignored while a listener is active
    EXPECT_EQ(AudioDevice::ListenerPosition(), eng::Vector3(0, 0, -10));
    // Moving the camera after the listener was added shows that the mix follows the object's
    // current position, not the one it had at first.
    cam->transform()->SetPosition({-50, 0, -10});
    AudioSource* s = MakeSource(Sine("tone", 441, 0.1), {0, 0, 0});
    s->SetSpatialBlend(1);
    s->Play();
    auto out = Render(0.1);
    EXPECT_GT(Rms(Channel(out, 1)), 1.5 * Rms(Channel(out, 0)));  // the camera is left of it
    cam->SetActive(false);
    // The position set by hand was kept while the listener overrode it, and counts again once the
    // camera is inactive.
    EXPECT_EQ(AudioDevice::ListenerPosition(), eng::Vector3(1000, 0, 0));
}

TEST_F(AudioTest, MixerGroupsSetTheSourceLevel) {
    // Each factor is the expected level against the same source before any group or level is set.
    // SFXVolume at -80 leaves a BGM source at 1, because one group's level does not reach another,
    // while MasterVolume at -80 silences an SFX source, because the master multiplies into every
    // group.
    struct {
        const char* group;
        const char* parameter;
        float db;
        double factor;
    } cases[] = {
        {"SFX", "SFXVolume", -6, 0.501}, {"SFX", "SFXVolume", -80, 0},   {"BGM", "BGMVolume", -20, 0.1},
        {"BGM", "SFXVolume", -80, 1},    {"Master", "MasterVolume", -6, 0.501}, {"SFX", "MasterVolume", -80, 0},
    };
    AudioSource* s = MakeSource(Sine("tone", 441, 0.1));
    s->Play();
    double reference = Rms(Channel(Render(0.1), 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " " + c.parameter + " " + std::to_string(c.db));
        // Levels from earlier rows would otherwise multiply in: the -6 dB on MasterVolume would
        // still be there for the row after it.
        eng::AudioMixer::Main().Reset();
        ASSERT_TRUE(eng::AudioMixer::Main().SetFloat(c.parameter, c.db));
        s->SetOutputAudioMixerGroup(c.group);
        s->Play();
        auto out = Render(0.1);
        EXPECT_NEAR(Rms(Channel(out, 0)) / reference, c.factor, 0.005);
        // A gain of 0 must be true silence on both channels, not merely a level within the 0.005
        // tolerance.
        if (c.factor == 0) {
            EXPECT_EQ(Peak(out), 0.0f);
        }
    }
}

TEST_F(AudioTest, LevelChangesApplyToAPlayingSound) {
    AudioSource* s = MakeSource(Sine("tone", 441, 0.5));
    s->SetOutputAudioMixerGroup("SFX");
    s->Play();
    double before = Rms(Channel(Render(0.1), 0));
    // OpenAL eases a level change in over one mixing step, against clicks.
    eng::AudioMixer::Main().SetFloat("SFXVolume", -6);
    // This output is thrown away so that the measurement starts after the change has settled;
    // samples from the ramp would raise the result above 0.501.
    Render(0.03);
    EXPECT_NEAR(Rms(Channel(Render(0.1), 0)) / before, 0.501, 0.005);
    s->SetMute(true);
    Render(0.03);
    EXPECT_EQ(Peak(Render(0.1)), 0.0f);
    EXPECT_TRUE(s->isPlaying());  // muted, still running
}

TEST_F(AudioTest, LoopRepeatsUntilStopped) {
    AudioSource* s = MakeSource(Sine("tone", 441, 0.1));
    s->SetLoop(true);
    s->Play();
    // 0.35 s holds three whole passes of the 0.1 s clip and half of a fourth, so three wraps are
    // covered.
    auto left = Channel(Render(0.35), 0);
    EXPECT_EQ(EndOfSound(left), left.size());
    // A sine is near zero only for a moment at each crossing, so a quiet run of 4 samples or more
    // would mean a gap where the loop wraps.
    EXPECT_LT(LongestSilentRun(left, 10, left.size()), 4u);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Peak(Render(0.1)), 0.0f);
}

TEST_F(AudioTest, SourcesStopWhenTheirObjectIsDeactivatedOrDestroyed) {
    AudioSource* s = MakeSource(Sine("tone", 441, 0.1));
    s->gameObject()->name = Fresh("Speaker");  // the refusal below is logged once per object name
    s->SetLoop(true);
    s->Play();
    s->PlayOneShot(Sine("shot", 700, 0.2));
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_EQ(Peak(Render(0.1)), 0.0f);
    {
        eng::LogCapture log;
        s->Play();  // refused while inactive
        EXPECT_FALSE(s->isPlaying());
        EXPECT_TRUE(log.Contains("inactive"));
    }
    // playOnAwake plays again when the object comes back.
    s->SetPlayOnAwake(true);
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GT(Peak(Render(0.05)), 0.0f);
    // Looping is still on, so the clip cannot simply run out; silence in the last render has to
    // come from the destruction.
    eng::GameObject::Destroy(s->gameObject());
    Step();
    EXPECT_EQ(Peak(Render(0.1)), 0.0f);
}

TEST_F(AudioTest, ListenerPauseHoldsEverySourceThatDoesNotIgnoreIt) {
    AudioSource* menu = MakeSource(Sine("menu", 441, 0.5));
    // Panning the two sources hard left and hard right gives each a channel of its own, so one
    // render shows both at once.
    menu->SetPanStereo(-1);
    menu->SetIgnoreListenerPause(true);
    AudioSource* game = MakeSource(Sine("game", 441, 0.5));
    game->SetPanStereo(1);
    menu->Play();
    game->Play();
    eng::AudioListener::pause = true;
    auto out = Render(0.1);
    EXPECT_GT(Rms(Channel(out, 0)), 0.05);
    EXPECT_EQ(Peak(Channel(out, 1)), 0.0f);
    EXPECT_TRUE(game->isPlaying());  // held, not stopped
    float held = game->time();
    eng::AudioListener::pause = false;
    EXPECT_GT(Rms(Channel(Render(0.1), 1)), 0.05);
    // Exactly the rendered 0.1 s is added to the held position, so the time spent paused was not
    // skipped over.
    EXPECT_NEAR(game->time(), held + 0.1f, 1e-3f);
}

TEST_F(AudioTest, MissingClipPlaysAPlaceholderLoggedOnce) {
    std::string name = Fresh("Missing/Clip");
    eng::LogCapture log;
    AudioSource* s = MakeSource(nullptr);
    s->SetClip(name);
    s->Play();
    EXPECT_GT(Peak(Render(0.1)), 0.01f);
    s->Play();
    s->PlayOneShot(name);
    Render(0.1);
    int mentions = 0;
    // Each line that holds the name adds 1. Counting these rather than all lines keeps unrelated
    // log output from mattering.
    for (const auto& line : log.Lines()) mentions += line.find(name) != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

TEST_F(AudioTest, ReverbGivesEffectsATailUnderWater) {
    if (!AudioDevice::HasReverb()) GTEST_SKIP() << "no EFX on this OpenAL";
    auto click = Sine("click", 600, 0.03);
    // Plays a 0.03 s click through the group and returns the level from 0.05 s onwards. The dry
    // click is over by then, so whatever is measured is reverb, and without reverb the result is
    // exactly 0.
    auto tailAfter = [&](const std::string& group) {
        AudioSource* s = MakeSource(click);
        s->SetOutputAudioMixerGroup(group);
        s->Play();
        auto left = Channel(Render(0.4), 0);
        eng::GameObject::Destroy(s->gameObject());
        return Rms(left, Frames(0.05), left.size());
    };
    EXPECT_EQ(tailAfter("SFX"), 0.0);
    eng::GameObject* cam = eng::GameObject::Create("Main Camera");
    auto* zone = cam->AddComponent<eng::AudioReverbZone>();
    EXPECT_TRUE(AudioDevice::ReverbOn());
    EXPECT_EQ(tailAfter("BGM"), 0.0);  // only effects are sent to the reverb
    EXPECT_GT(tailAfter("SFX"), 1e-3);
    zone->SetEnabled(false);  // the tail ends with it
    EXPECT_FALSE(AudioDevice::ReverbOn());
    EXPECT_EQ(tailAfter("SFX"), 0.0);
    // Reverb can also be switched on directly, with no enabled zone in the world.
    AudioDevice::SetReverb(true);
    EXPECT_GT(tailAfter("SFX"), 1e-3);
    AudioDevice::SetReverb(false);
}

TEST_F(AudioTest, SourcesPlayAgainOnAReopenedDevice) {
    AudioSource* s = MakeSource(Sine("tone", 441, 0.5));
    s->Play();
    Render(0.05);
    AudioDevice::Close();
    EXPECT_FALSE(s->isPlaying());
    // Stop is called while no device is open and must cope with that; the same source then has to
    // play on the new device.
    s->Stop();
    // The argument asks for the loopback device again, as in the fixture, which the render below
    // relies on.
    ASSERT_TRUE(AudioDevice::Open(true));
    s->Play();
    EXPECT_GT(Rms(Channel(Render(0.1), 0)), 0.05);
}

TEST_F(AudioTest, SceneDataFieldsAreBroughtIntoRange) {
    eng::GameObject* go = eng::GameObject::Create("Data");
    // While the object is inactive its Awake does not run, so all the data is in place before
    // activation brings the values into range.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    const eng::ClassInfo* info = s->classInfo();
    ASSERT_NE(info, nullptr);
    // None of the fields set here refers to another object, so the resolver can ignore every
    // request.
    struct NoRefs : eng::RefResolver {
        void Defer(eng::Component&, const std::string&, std::function<void(eng::GameObject*)>) override {}
    } refs;
    // Sets a field by its name through the class info, as data does, instead of calling the
    // source's setters.
    auto set = [&](const char* field, eng::Json v) {
        const eng::FieldInfo* f = info->FindField(field);
        // A failed assertion returns from this lambda only, so the test is marked as failed but
        // the remaining fields are still set.
        ASSERT_NE(f, nullptr) << field;
        f->apply(*s, v, refs);
    };
    set("volume", 4.0);
    set("spatialBlend", -1.0);
    set("panStereo", 9.0);
    set("outputAudioMixerGroup", "SFX");
    set("clip", "SFX/Whatever");
    set("playOnAwake", false);
    go->SetActive(true);  // Awake
    // Each value lands on the nearest bound: volume 4 becomes 1, blend -1 becomes 0 and pan 9
    // becomes 1.
    EXPECT_FLOAT_EQ(s->volume(), 1);
    EXPECT_FLOAT_EQ(s->spatialBlend(), 0);
    EXPECT_FLOAT_EQ(s->panStereo(), 1);
    EXPECT_EQ(s->outputAudioMixerGroup(), "SFX");
    EXPECT_EQ(s->clip(), "SFX/Whatever");
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, InstantiatedCopiesKeepTheSettingsAndClipButNotThePlay) {
    AudioSource* s = MakeSource(Sine("tone", 441, 0.3));
    s->SetVolume(0.5f);
    s->SetPanStereo(-1);
    s->SetOutputAudioMixerGroup("SFX");
    s->Play();
    eng::GameObject* copy = eng::GameObject::Instantiate(s->gameObject());
    auto* c = copy->GetComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_FLOAT_EQ(c->volume(), 0.5f);
    EXPECT_EQ(c->outputAudioMixerGroup(), "SFX");
    // With the original stopped, what is rendered next comes from the copy alone.
    s->Stop();
    c->Play();
    auto out = Render(0.2);
    EXPECT_EQ(Peak(Channel(out, 1)), 0.0f);  // hard left
    EXPECT_NEAR(ToneHz(Channel(out, 0), 0, out.size() / 2), 441, 5);  // the same clip, not a stand-in
}

}  // namespace
