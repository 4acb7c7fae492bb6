/*
 * Keeps one OpenAL source fed with a track's intro and its repeating loop. Play chooses where the
 * samples come from: both parts read from Ogg files as they sound, or both held in memory in one
 * format. CopyPart hides that choice from Fill, which cuts the track into chunks. Tick drives
 * everything afterwards: it steps the fades, takes back played buffers, refills them, and then
 * settles whether the source should be playing, paused or finished. Source and buffer ids hold
 * only while the stored generation equals the device's.
 */
#include "engine/audio/MusicPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <AL/al.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

constexpr float MUSIC_MIN_PITCH = 0.001f;
constexpr float MUSIC_MAX_PITCH = 100.0f;

// A clip's samples in another channel count and rate (linear interpolation).
std::vector<int16_t> Convert(const AudioClip& c, int channels, int rate) {
    // step is the distance in input frames between two output frames. From 22050 to 44100 Hz it is
    // 0.5, so 100 frames become 200, and output frame 3 lies at 1.5, halfway between input frames
    // 1 and 2.
    const auto& in = c.data();
    int inCh = c.channels();
    uint64_t inFrames = uint64_t(c.samples());
    if (inFrames == 0 || c.frequency() <= 0 || rate <= 0) return {};
    double step = double(c.frequency()) / rate;
    uint64_t outFrames = std::max<uint64_t>(1, uint64_t(std::llround(double(inFrames) / step)));
    std::vector<int16_t> out(outFrames * uint64_t(channels));
    auto sampleAt = [&](uint64_t frame, int ch) -> double {
        // Interpolation asks for the frame after the current one, which at the end lies past the
        // data; the last frame is repeated instead.
        frame = std::min(frame, inFrames - 1);
        if (inCh == channels) return in[frame * uint64_t(inCh) + uint64_t(ch)];
        if (inCh == 1) return in[frame];  // mono to both sides
        return 0.5 * (double(in[frame * 2]) + double(in[frame * 2 + 1]));  // stereo to mono
    };
    for (uint64_t f = 0; f < outFrames; ++f) {
        double pos = double(f) * step;
        uint64_t i = uint64_t(pos);
        double t = pos - double(i);
        for (int ch = 0; ch < channels; ++ch) {
            double v = sampleAt(i, ch) * (1 - t) + sampleAt(i + 1, ch) * t;
            out[f * uint64_t(channels) + uint64_t(ch)] = static_cast<int16_t>(std::lround(v));
        }
    }
    return out;
}

// Whether a part would be streamed from its file rather than decoded whole.
bool Streamable(const std::string& name) {
    // An absent part must not stop the other one from streaming. The test below is case-sensitive,
    // so a path ending in ".OGG" sends the track to be decoded whole.
    if (name.empty()) return true;
    std::string path = AudioClip::FindFile(name);
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
}

}  // namespace

// Moves value by rate * seconds towards target and lands on it exactly, so callers may compare the
// two for equality. A ramp from 1 to 0 over 2 seconds has rate 0.5, and a step of 0.1 s lowers it
// by 0.05.
bool MusicPlayer::Ramp::Step(double seconds) {
    if (rate <= 0 || value == target) {
        rate = 0;
        return false;
    }
    float d = static_cast<float>(rate * seconds);
    if (std::fabs(target - value) <= d) {
        value = target;
        rate = 0;
        return true;
    }
    value += value < target ? d : -d;
    return false;
}

void MusicPlayer::Ramp::To(float t, float seconds) {
    target = t;
    // Written as a negation so that a NaN duration also jumps straight to the target. A ramp that
    // is already there gets no rate, so Step will not report its arrival; Tick checks for that
    // case itself.
    if (!(seconds > 0) || value == t) {
        value = t;
        rate = 0;
        return;
    }
    rate = std::fabs(t - value) / seconds;
}

MusicPlayer& MusicPlayer::Instance() {
    // The device's state first, so it outlives the player at exit.
    AudioDevice::IsOpen();
    static MusicPlayer player;
    return player;
}

MusicPlayer::MusicPlayer() = default;


MusicPlayer::~MusicPlayer() { ReleaseDevice(); }

float MusicPlayer::introLength() const { return rate > 0 ? float(double(introFrames) / rate) : 0; }
float MusicPlayer::loopLength() const { return rate > 0 ? float(double(loopFrames) / rate) : 0; }

// Makes sure there is a source and at least one buffer from the current device. Ids from another
// generation are forgotten without being deleted, since they mean nothing to this device. Fewer
// than MUSIC_CHUNKS buffers is accepted and just shortens the queue.
bool MusicPlayer::EnsureVoice() {
    if (source && generation == AudioDevice::Generation()) return true;
    source = 0;
    freeBuffers.clear();
    queued.clear();
    if (!AudioDevice::EnsureOpen()) return false;
    uint32_t s = AudioDevice::AcquireSource();
    if (!s) {
        Log::Once(LogLevel::Warning, "music-voice", "music player: no audio source available");
        return false;
    }
    generation = AudioDevice::Generation();
    for (int i = 0; i < MUSIC_CHUNKS; ++i) {
        uint32_t b = AudioDevice::GenBuffer();
        if (!b) break;
        freeBuffers.push_back(b);
    }
    if (freeBuffers.empty()) {
        AudioDevice::ReleaseSource(s, generation);
        return false;
    }
    source = s;
    // -1 marks gain and pitch as not sent yet, so the next Apply sets both on the new source.
    lastGain = lastPitch = -1;
    return true;
}

void MusicPlayer::ReleaseDevice() {
    if (source && generation == AudioDevice::Generation()) {
        // OpenAL refuses to delete a buffer that is still attached to a source, and to detach the
        // queue of one that is playing. Hence the order: stop, detach, then delete.
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        AudioDevice::ReleaseSource(source, generation);
        for (const Chunk& c : queued) AudioDevice::DeleteBuffer(c.buffer, generation);
        for (uint32_t b : freeBuffers) AudioDevice::DeleteBuffer(b, generation);
    }
    source = 0;
    queued.clear();
    freeBuffers.clear();
    active = paused = held = false;
    afterFade = AfterFade::Nothing;
    fade.Set(1);
}

void MusicPlayer::Preload(const std::string& intro, const std::string& loop) {
    // Streaming is all or nothing, so a single part that can't stream means both are decoded. The
    // list only holds references, newest first; Play doesn't read it but asks AudioClip::Load
    // again.
    if (Streamable(intro) && Streamable(loop)) return;
    auto i = intro.empty() ? nullptr : AudioClip::Load(intro, AudioClipKind::MusicIntro);
    auto l = loop.empty() ? nullptr : AudioClip::Load(loop, AudioClipKind::MusicLoop);
    preloaded.emplace_front(std::move(i), std::move(l));
    while (preloaded.size() > size_t(MUSIC_PRELOADS)) preloaded.pop_back();
}

bool MusicPlayer::Play(const std::string& intro, const std::string& loop, float fadeIn, float startTime) {
    StopNow();  // a new track replaces the old one, even when it cannot play
    if (intro.empty() && loop.empty()) {
        Log::Warning("music player: a track needs an intro or a loop");
        return false;
    }
    if (!EnsureVoice()) return false;
    introId = intro;
    loopId = loop;
    introClip = loopClip = nullptr;
    // Begin needs rate, channels and both frame counts. OpenStreams sets them when it succeeds;
    // otherwise the code below derives them from the decoded clips.
    if (OpenStreams(intro, loop)) return Begin(intro, loop, fadeIn, startTime);
    introClip = intro.empty() ? nullptr : AudioClip::Load(intro, AudioClipKind::MusicIntro);
    loopClip = loop.empty() ? nullptr : AudioClip::Load(loop, AudioClipKind::MusicLoop);
    // One stream format: the intro's rate, and stereo when either part is.
    rate = introClip ? introClip->frequency() : loopClip->frequency();
    // A mono 22050 Hz intro with a stereo 44100 Hz loop plays as 22050 Hz stereo, and both parts
    // are converted.
    channels = std::max(introClip ? introClip->channels() : 1, loopClip ? loopClip->channels() : 1);
    auto prepare = [&](const std::shared_ptr<AudioClip>& clip, std::vector<int16_t>& converted, const int16_t*& data,
                       uint64_t& frames) {
        converted.clear();
        data = nullptr;
        frames = 0;
        if (!clip) return;
        if (clip->channels() == channels && clip->frequency() == rate) {
            // The pointer refers to the clip's own samples, so introClip and loopClip must stay
            // set for as long as the track plays.
            data = clip->data().data();
            frames = uint64_t(clip->samples());
            return;
        }
        converted = Convert(*clip, channels, rate);
        data = converted.data();
        frames = converted.size() / uint64_t(channels);
    };
    prepare(introClip, introConverted, introData, introFrames);
    prepare(loopClip, loopConverted, loopData, loopFrames);
    return Begin(intro, loop, fadeIn, startTime);
}

// Opens every named part as a stream or none at all. On failure both streams are reset, which
// makes CopyPart read from memory, and rate and channels are left for Play to set. At least one
// name must be non-empty, which Play has checked.
bool MusicPlayer::OpenStreams(const std::string& intro, const std::string& loop) {
    introStream.reset();
    loopStream.reset();
    if (!Streamable(intro) || !Streamable(loop)) return false;
    auto open = [](const std::string& name, std::unique_ptr<AudioStream>& out) {
        if (name.empty()) return true;
        out = std::make_unique<AudioStream>();
        std::string error;
        if (out->Open(AudioClip::FindFile(name), error)) return true;
        out.reset();
        return false;
    };
    bool ok = open(intro, introStream) && open(loop, loopStream);
    // Parts of different formats are converted whole into one.
    if (ok && introStream && loopStream &&
        (introStream->frequency() != loopStream->frequency() || introStream->channels() != loopStream->channels()))
        ok = false;
    if (!ok) {
        introStream.reset();
        loopStream.reset();
        return false;
    }
    const AudioStream& first = introStream ? *introStream : *loopStream;
    rate = first.frequency();
    channels = first.channels();
    introConverted.clear();
    loopConverted.clear();
    introData = loopData = nullptr;
    introFrames = introStream ? introStream->frames() : 0;
    loopFrames = loopStream ? loopStream->frames() : 0;
    return true;
}

// Copies count frames of one part, starting at frame `at` of that part. The range must lie inside
// the part, as the memory branch has no bounds check; Fill limits each request to what is left of
// it.
void MusicPlayer::CopyPart(bool intro, uint64_t at, int16_t* out, uint64_t count) {
    AudioStream* stream = intro ? introStream.get() : loopStream.get();
    const size_t ch = size_t(channels);
    if (!stream) {
        std::memcpy(out, (intro ? introData : loopData) + at * ch, count * ch * sizeof(int16_t));
        return;
    }
    uint64_t got = stream->Read(at, out, count);
    // Damaged data plays as silence rather than stopping the track.
    if (got < count) std::memset(out + got * ch, 0, (count - got) * ch * sizeof(int16_t));
}

bool MusicPlayer::Begin(const std::string& intro, const std::string& loop, float fadeIn, float startTime) {
    if (introFrames + loopFrames == 0 || rate <= 0) {
        Log::Warning("music player: track '" + intro + "' / '" + loop + "' has no samples");
        return false;
    }
    active = true;
    paused = false;
    held = false;
    afterFade = AfterFade::Nothing;
    // The starting level is set before Restart, whose Apply sends it before the source plays. A
    // fade-in therefore begins silent, with no burst at full level.
    fade.Set(fadeIn > 0 ? 0.0f : 1.0f);
    if (fadeIn > 0) fade.To(1, fadeIn);
    Restart(FrameAt(startTime));
    AudioDevice::RecordPlay({intro + "|" + loop, "BGM", vol.value, Time::frameCount, true, false});
    return true;
}

uint64_t MusicPlayer::FrameAt(float seconds) const {
    if (std::isnan(seconds) || seconds <= 0 || rate <= 0) return 0;
    return Fold(uint64_t(std::llround(double(seconds) * rate)));
}

// Maps an ever-growing stream frame to a place in intro + loop. With an intro of 100 frames and a
// loop of 50, frame 149 stays 149, 150 becomes 100 and 230 becomes 130. With no loop, the result
// stops at the intro's end.
uint64_t MusicPlayer::Fold(uint64_t frame) const {
    if (frame < introFrames || loopFrames == 0) return std::min(frame, introFrames);
    return introFrames + (frame - introFrames) % loopFrames;
}

// Starts the stream over at a frame of intro + loop.
void MusicPlayer::Restart(uint64_t frame) {
    // Stopping and detaching frees the whole queue at once, played or not, so all of its buffers
    // can be filled again from the new position.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    for (const Chunk& c : queued) freeBuffers.push_back(c.buffer);
    queued.clear();
    streamPos = frame;
    ended = false;
    lastGain = lastPitch = -1;
    Fill();
    Apply();
    // Nothing is queued when an intro without a loop is started at its very end; the track is then
    // over.
    if (queued.empty()) {
        active = false;
        return;
    }
    alSourcePlay(source);
    held = false;
    // The source is started even when it must be held, because Tick resumes only from AL_PAUSED. A
    // source never started would look to Tick like a queue that ran dry.
    if (Hold()) {
        alSourcePause(source);
        held = true;
    }
}

// Ends the track but keeps the source and buffers for the next Play. The fade goes back to 1 while
// vol is left alone, so the chosen volume carries over to the next track.
void MusicPlayer::StopNow() {
    if (source && generation == AudioDevice::Generation()) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        for (const Chunk& c : queued) freeBuffers.push_back(c.buffer);
    }
    queued.clear();
    active = paused = held = false;
    afterFade = AfterFade::Nothing;
    fade.Set(1);
}

void MusicPlayer::Stop(float fadeOut) {
    if (!active) return;
    if (!(fadeOut > 0)) {
        StopNow();
        return;
    }
    fade.To(0, fadeOut);
    afterFade = AfterFade::Stop;
}

void MusicPlayer::Pause(float fadeSeconds) {
    if (!active || paused) return;
    if (fadeSeconds > 0) {
        // paused stays false while the level falls; Tick sets it once the fade has arrived.
        fade.To(0, fadeSeconds);
        afterFade = AfterFade::Pause;
        return;
    }
    afterFade = AfterFade::Nothing;
    paused = true;
    Tick(0);
}

void MusicPlayer::Resume(float fadeSeconds) {
    if (!active) return;
    if (afterFade == AfterFade::Pause) afterFade = AfterFade::Nothing;
    // A pause without a fade leaves the level at 1, so it is dropped to 0 first to give the ramp
    // something to climb. If a fade towards a pause is still under way, the level rises from where
    // it is.
    if (paused && fadeSeconds > 0) fade.Set(0);
    paused = false;
    fade.To(1, fadeSeconds);
    Tick(0);
}

void MusicPlayer::FadeTo(float targetVolume, float seconds) {
    vol.To(std::isnan(targetVolume) ? 0.0f : Mathf::Clamp(targetVolume, 0.0f, 1.0f), seconds);
}

void MusicPlayer::SetVolume(float v) { vol.Set(std::isnan(v) ? 0.0f : Mathf::Clamp(v, 0.0f, 1.0f)); }

void MusicPlayer::SetPitch(float p) {
    pit = std::isnan(p) ? 1.0f : Mathf::Clamp(p, 0.0f, MUSIC_MAX_PITCH);
    // A zero-length tick applies the pitch at once, and with it the hold or release that crossing
    // MUSIC_MIN_PITCH brings.
    if (active) Tick(0);
}

float MusicPlayer::playhead() const {
    if (!active || rate <= 0 || !source || generation != AudioDevice::Generation()) return 0;
    if (queued.empty()) return float(double(Fold(streamPos)) / rate);
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    // OpenAL counts the offset from the head of its queue, which matches queued.front() because
    // Reclaim shortens both together. A front chunk starting at 8192 with an offset of 500 gives
    // stream frame 8692, which is then folded.
    return float(double(Fold(queued.front().start + uint64_t(std::max(offset, 0)))) / rate);
}

void MusicPlayer::SetPlayhead(float seconds) {
    if (!active || !EnsureVoice()) return;
    Restart(FrameAt(seconds));
}

// OpenAL needs a pitch above zero, so a pitch of 0 is played as a hold, while Apply keeps the
// value sent at MUSIC_MIN_PITCH or more.
bool MusicPlayer::Hold() const { return paused || AudioListener::pause || pit < MUSIC_MIN_PITCH; }

void MusicPlayer::Reclaim() {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    // Buffers leave the OpenAL queue in the order they were added, so the id handed back belongs
    // to the front chunk.
    while (processed-- > 0 && !queued.empty()) {
        ALuint b = 0;
        alSourceUnqueueBuffers(source, 1, &b);
        queued.pop_front();
        freeBuffers.push_back(b);
    }
}

// Turns free buffers into queued chunks until none is left or the track ends. A chunk may span
// parts, which is what makes the joins seamless: with an intro of 5000 frames, the second chunk
// takes its last 904 frames and then 3192 of the loop. A loop shorter than a chunk is copied
// several times over.
void MusicPlayer::Fill() {
    std::vector<int16_t> pcm;
    while (!ended && !freeBuffers.empty()) {
        pcm.resize(size_t(MUSIC_CHUNK_FRAMES) * size_t(channels));
        uint64_t start = streamPos;
        uint64_t produced = 0;
        while (produced < uint64_t(MUSIC_CHUNK_FRAMES)) {
            uint64_t take;
            int16_t* to = pcm.data() + produced * uint64_t(channels);
            if (streamPos < introFrames) {
                take = std::min(uint64_t(MUSIC_CHUNK_FRAMES) - produced, introFrames - streamPos);
                CopyPart(true, streamPos, to, take);
            } else if (loopFrames > 0) {
                uint64_t at = (streamPos - introFrames) % loopFrames;
                take = std::min(uint64_t(MUSIC_CHUNK_FRAMES) - produced, loopFrames - at);
                CopyPart(false, at, to, take);
            } else {
                ended = true;  // an intro with no loop: the track ends
                break;
            }
            streamPos += take;
            produced += take;
        }
        // An intro whose end falls exactly on a chunk boundary leaves nothing to queue. The buffer
        // has not been taken yet, so it stays in the free list.
        if (produced == 0) break;
        ALuint b = freeBuffers.back();
        freeBuffers.pop_back();
        // alBufferData copies the samples, so pcm can be reused for the next chunk.
        alBufferData(b, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(produced * uint64_t(channels) * sizeof(int16_t)), rate);
        alSourceQueueBuffers(source, 1, &b);
        queued.push_back({b, start, int(produced)});
    }
}

void MusicPlayer::Apply() {
    float gain = vol.value * fade.value * AudioMixer::Main().GroupGain("BGM");
    if (gain != lastGain) {
        alSourcef(source, AL_GAIN, gain);
        lastGain = gain;
    }
    float p = std::max(pit, MUSIC_MIN_PITCH);
    if (p != lastPitch) {
        alSourcef(source, AL_PITCH, p);
        lastPitch = p;
    }
}

void MusicPlayer::Tick(double seconds) {
    if (!active) return;
    if (!source || generation != AudioDevice::Generation()) {
        active = false;
        return;
    }
    vol.Step(seconds);
    // The second test catches a fade that had no distance to go. After a faded pause the level is
    // already 0, so Stop(2) starts no ramp and Step returns false, yet the stop must still happen.
    if (fade.Step(seconds) || (afterFade != AfterFade::Nothing && fade.value == fade.target)) {
        if (afterFade == AfterFade::Stop) {
            StopNow();
            return;
        }
        if (afterFade == AfterFade::Pause) paused = true;
        afterFade = AfterFade::Nothing;
    }
    // Reclaim comes first so that Fill has buffers to use, and so that a source which ran dry does
    // not replay old chunks when it is started again below.
    Reclaim();
    Fill();
    Apply();
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    bool hold = Hold();
    if (hold) {
        if (!held && state == AL_PLAYING) alSourcePause(source);
        held = true;
        // Returning here keeps a held track from being taken for a finished one.
        return;
    }
    if (held) {
        held = false;
        if (state == AL_PAUSED) {
            alSourcePlay(source);
            // state was read before this play call and still says AL_PAUSED, so going on would
            // report a dry queue.
            return;
        }
    }
    if (state != AL_PLAYING) {
        if (queued.empty()) {
            active = false;  // the track ran to its end
        } else {
            // The queue ran dry (a long stall): carry on from where the data is.
            Log::Once(LogLevel::Warning, "music-underrun", "music player: stream ran dry; playback resumed");
            alSourcePlay(source);
        }
    }
}

}  // namespace eng
