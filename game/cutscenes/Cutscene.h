#pragma once
// The frame every story scene's controller stands on. A subclass writes its script as the
// timeline PlayCutscene, a routine of scaled waits:
//
//   eng::Routine CutsceneFoo::PlayCutscene() {
//       StartRoutine(FadeIn(1));                       // launched: the timeline goes on
//       co_await eng::WaitSeconds{1};
//       co_await TrackTo({300, 72, 0}, 6);            // awaited: the timeline waits for the glide
//       StartRoutine(ShakeScreen(0.5f));
//       co_await eng::WaitSeconds{2};
//       co_await FadeOut(1);
//       LoadNextScene();                               // the level, or OnOverrideLoadNext
//   }
//
// Start is the set-up step: it uses up the level's attached scene, then launches PlayCutscene,
// which runs up to its first wait inside that call; a subclass that overrides Start looks up
// what the first segment needs before calling Cutscene::Start. While the scene runs the pause
// input opens and closes the skip dialog, which holds scaled time at 0, so every wait, fade,
// glide and shake of the timeline stands still until it closes. A confirmed skip fades music
// and picture and leaves for the next scene half a second later.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/cutscenes/CutsceneCamera.h"
#include "game/cutscenes/CutsceneFader.h"

namespace eng {
class AudioSource;
class GameObject;
class SpriteRenderer;
}  // namespace eng
class ButtonMaster;
class MouseCursor;
class MusicMaster;
class OverMaster;

class Cutscene : public eng::Behaviour {
public:
    static constexpr float SKIP_MUSIC_FADE = 2;     // seconds
    static constexpr float SKIP_FADE_SPEED = 2;     // black in half a second
    static constexpr float SKIP_LOAD_DELAY = 0.5f;  // seconds from the confirm to the next scene

    eng::Ref<eng::SpriteRenderer> screenFader;  // "ScreenFader": black over the whole view
    int sceneLoadWhenFinished = 0;              // the level the scene leads into
    eng::Ref<OverMaster> om;
    eng::Ref<ButtonMaster> buttm;
    eng::Ref<MusicMaster> mm;
    eng::Ref<MouseCursor> mc;  // may be absent
    // Every sound source on this object, in component order.
    std::vector<eng::Ref<eng::AudioSource>> sounds;
    // The scene leads somewhere other than a level: its end goes to OnOverrideLoadNext and the
    // level records are left alone.
    bool overrideLoadNextScene = false;
    bool skippedCutscene = false;
    bool skipEnabled = true;
    eng::Ref<eng::GameObject> skipCutsceneDialog;  // absent where the scene cannot be skipped

    // The set-up step.
    void Start() override;
    // The pause input toggles the skip dialog. Subclasses that override it call it first.
    void Update() override;
    void OnDestroy() override;

    // The timeline. The base waits one frame and ends.
    virtual eng::Routine PlayCutscene();
    // Where a scene that does not lead into a level goes at its end: the title.
    virtual void OnOverrideLoadNext();
    // Shows or hides the skip dialog; shown, it holds the time scale at 0.
    virtual void ShowSkipDialog(bool value);

    // Moves the main camera toward dest (x and y; the camera keeps its z) at the speed that
    // covers the distance in time seconds; ends within 1 unit of dest, or at dest when a step
    // would carry it past.
    eng::Routine TrackTo(eng::Vector3 dest, float time);
    // Shakes the main camera for time seconds and rumbles; it ends where it began, and shakes
    // that overlap share that place.
    eng::Routine ShakeScreen(float time);
    // The fader from black to clear in 1/speed seconds; a skip ends it.
    eng::Routine FadeIn(float speed);
    // The fader from clear to black in 1/speed seconds.
    eng::Routine FadeOut(float speed);
    // The yes button's routine (started by the name "SkipCutscene").
    eng::Routine SkipCutscene();

    // The end of the scene: OnOverrideLoadNext, or the level in sceneLoadWhenFinished.
    void LoadNextScene();
    bool SkipDialogShown() const;
    // sounds[i], or null.
    eng::AudioSource* Sound(int i) const;

    CutsceneFader& Fader() { return fader; }
    CutsceneCamera& CameraMoves() { return cameraMoves; }

private:
    void FindSceneObjects();
    void UseUpAttachedScene();
    eng::Routine WaitForFader();

    CutsceneFader fader;
    CutsceneCamera cameraMoves;
};
