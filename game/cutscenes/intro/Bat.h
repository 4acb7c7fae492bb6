#pragma once
// The witch's bat: it chases a point beside the object it follows with bounded acceleration and a
// speed cap per axis, so it overshoots and swings around that point, squeaking now and then. The
// intro's script calls it into a panic, an angry flutter and back to calm.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class Animator;
class AudioSource;
class GameObject;
class SpriteRenderer;
}  // namespace eng
class RumbleMaster;

class Bat : public eng::Behaviour {
public:
    static constexpr float VEL_CAP = 40.0f;
    static constexpr int SOUND_SQUEAK = 0;
    static constexpr int SOUND_ALARM = 1;
    static constexpr float SQUEAK_SHOWN = 0.2f;  // seconds the bubble shows
    static constexpr float SURPRISE_TIME = 1;
    static constexpr float PANIC_SQUEAK_TIME = 0.5f;
    static constexpr float CALM_SQUEAK_TIME = 1.5f;
    static constexpr float START_SQUEAK_TIME = 3;

    eng::Vector3 trackingOffset;
    eng::Vector3 destPos;
    eng::Vector3 vel;
    float accel = 100;
    eng::Ref<eng::GameObject> mama;
    std::vector<eng::Ref<eng::AudioSource>> sounds;
    float squeakTimer = 0;
    float squeakTime = 0;
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::Animator> squeakyAnim;
    eng::Ref<eng::SpriteRenderer> squeakyRend;
    eng::Ref<eng::GameObject> surpriseIcon;
    float surpriseTimer = 0;
    bool lockFacing = false;
    bool freakingOut = false;
    eng::Ref<RumbleMaster> rm;

    void Start() override;
    void Update() override;

    void GetAgitated();
    void GoFaster();
    void FlyUp();
    void Signal();
    void FollowAgain();
    eng::Routine SqueakAnim();

    // One step of the chase: the new velocity after moving from pos toward dest for dt.
    static eng::Vector3 Steer(eng::Vector3 pos, eng::Vector3 dest, eng::Vector3 vel, float accel, float dt);

private:
    void Sound(int which);
    void PlayBubble(const char* state);
};
