/*
 * Plays the scene of the crowd before the wall as one long timeline that switches on rocks,
 * animators and sounds at set moments. Shakes, fades and the glide are launched and not awaited,
 * so the WaitSeconds calls alone set the pace. The small helpers skip empty slots and indexes out
 * of range, so a missing object costs its own effect and the timing stays the same.
 */
#include "game/cutscenes/CutsceneKS17.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(CutsceneKS17, Cutscene) {
    r.Field("wsAnim", &CutsceneKS17::wsAnim)
        .Field("ks17EyesAnim", &CutsceneKS17::ks17EyesAnim)
        .Field("ks17WallAnim", &CutsceneKS17::ks17WallAnim)
        .Field("rockBombs", &CutsceneKS17::rockBombs);
}

namespace {
const bool shielderAnims = eng::AnimatorRequirements::Declare(
    "WorshipfulShielder",
    {{"WorshipfulShielder-Pause"}, {"WorshipfulShielder-Leery"}, {"WorshipfulShielder-Freakout"}});
}

void CutsceneKS17::Start() {
    // The base call already runs the timeline up to its first wait, so the chant, fade and glide
    // have been launched when it returns.
    Cutscene::Start();
    // The eyes stay dark through the glide, whatever the scene says.
    if (ks17EyesAnim) ks17EyesAnim->SetEnabled(false);
    sounds.clear();
    for (eng::AudioSource* s : gameObject()->GetComponents<eng::AudioSource>()) sounds.emplace_back(s);
}

void CutsceneKS17::WSAnim(const std::string& name) {
    // The whole crowd changes animation in the same frame; the name must match a state declared
    // above.
    for (auto& a : wsAnim)
        if (a) a->Play(name);
}

void CutsceneKS17::Bomb(int which) {
    // Slots that are unset or beyond the list are passed over, so the timeline's indexes 0 to 12
    // need not all be filled.
    if (which >= 0 && which < static_cast<int>(rockBombs.size()) && rockBombs[static_cast<size_t>(which)])
        rockBombs[static_cast<size_t>(which)]->SetActive(true);
}

// Launched, not awaited. A tremor that comes while another still runs lengthens it rather than
// adding a second swing.
void CutsceneKS17::Shake() { StartRoutine(ShakeScreen(SHAKE_TIME)); }

void CutsceneKS17::PlaySoundAt(int which) {
    if (eng::AudioSource* s = Sound(which)) s->Play();
}

void CutsceneKS17::StopSoundAt(int which) {
    if (eng::AudioSource* s = Sound(which)) s->Stop();
}

eng::Routine CutsceneKS17::PlayCutscene() {
    // The opening glide over the bowing crowd.
    PlaySoundAt(SOUND_CHANT);
    StartRoutine(FadeIn(0.5f));
    // The glide takes 8 of the 11 seconds waited below, so the camera rests for about 3 before the
    // first bomb. Glide keeps the camera's own z, so the -10 has no effect.
    StartRoutine(TrackTo({401, 72, -10}, 8));
    co_await eng::WaitSeconds{11};
    StopSoundAt(SOUND_CHANT);
    Bomb(0);
    Shake();
    PlaySoundAt(SOUND_SHAKE);
    WSAnim("WorshipfulShielder-Pause");
    co_await eng::WaitSeconds{0.5f};
    Bomb(1);
    co_await eng::WaitSeconds{0.5f};
    WSAnim("WorshipfulShielder-Leery");
    // With the 6 seconds after the chant returns, this puts the eyes at about 26.25 seconds: 11 +
    // 0.5 + 0.5 + 8.25 + 6.
    co_await eng::WaitSeconds{8.25f};
    PlaySoundAt(SOUND_CHANT);
    co_await eng::WaitSeconds{6};

    // The eyes.
    if (ks17EyesAnim) ks17EyesAnim->SetEnabled(true);
    co_await eng::WaitSeconds{0.15f};
    PlaySoundAt(SOUND_EYES);
    co_await eng::WaitSeconds{2};
    StopSoundAt(SOUND_CHANT);
    Shake();
    PlaySoundAt(SOUND_ROAR);
    PlaySoundAt(SOUND_SHAKE);
    WSAnim("WorshipfulShielder-Pause");
    co_await eng::WaitSeconds{1};
    WSAnim("WorshipfulShielder-Leery");
    co_await eng::WaitSeconds{0.5f};

    // The wall wakes, the crowd panics, and the rocks come down on every other tremor.
    if (ks17WallAnim) ks17WallAnim->SetEnabled(true);
    Shake();
    WSAnim("WorshipfulShielder-Freakout");
    PlaySoundAt(SOUND_SHAKE);
    co_await eng::WaitSeconds{BEAT};
    Shake();
    co_await eng::WaitSeconds{BEAT};
    // Steps 11 to 23: a bomb on every odd step, a plain tremor on every even one.
    for (int bomb = 2; bomb <= 7; ++bomb) {
        // Each pass lasts two beats, one with a bomb and one without, so bombs 2 to 7 fill twelve
        // beats.
        Bomb(bomb);
        PlaySoundAt(SOUND_BOMB);
        Shake();
        // The strong rumble comes back with the sixth bomb and after the third.
        if (bomb == 6) PlaySoundAt(SOUND_SHAKE);
        co_await eng::WaitSeconds{BEAT};
        Shake();
        if (bomb == 3) PlaySoundAt(SOUND_SHAKE);
        co_await eng::WaitSeconds{BEAT};
    }
    // From here rocks fall in pairs, 8 with 9 and then 10 with 11, before the single last one.
    Bomb(8);
    Bomb(9);
    PlaySoundAt(SOUND_BOMB);
    Shake();
    co_await eng::WaitSeconds{BEAT};
    Shake();
    PlaySoundAt(SOUND_SHAKE);
    // At speed 0.4 the fade needs 2.5 seconds and is not awaited. The five beats left before
    // LoadNextScene must last at least that long, or the scene would leave before the view is
    // black; check this when changing BEAT or the speed.
    StartRoutine(FadeOut(0.4f));
    co_await eng::WaitSeconds{BEAT};
    Bomb(10);
    Bomb(11);
    PlaySoundAt(SOUND_BOMB);
    Shake();
    co_await eng::WaitSeconds{BEAT};
    Shake();
    Bomb(12);
    co_await eng::WaitSeconds{BEAT};
    Shake();
    PlaySoundAt(SOUND_BOMB);
    co_await eng::WaitSeconds{BEAT};
    // A last beat with no new effect, which gives the fade and the final bomb sound time before
    // the scene leaves.
    co_await eng::WaitSeconds{BEAT};
    LoadNextScene();
    co_await eng::WaitNextFrame{};
}
