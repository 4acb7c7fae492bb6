#pragma once
// The witch on the title: after the wipe she runs in from the left, skids to a crouch, quivers,
// leaps in a half-sine to the centre of the view, bursts in a puff and, as a floating eye,
// zigzags up out of view.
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
class OverMaster;

class TitleVuvez : public eng::Behaviour {
public:
    static constexpr int SOUND_POOF = 0;
    static constexpr int SOUND_JUMP = 1;
    static constexpr float RUN_SPEED = 60;
    static constexpr float DUCK_OFFSET = 48;  // she crouches this far left of the centre
    static constexpr float SKID_BRAKE = 300;
    static constexpr float SKID_STOP = 10;
    static constexpr float QUIVER_TIME = 0.4f;
    static constexpr float LEAP_SPEED = 60;
    static constexpr float PUFF_WAIT = 0.02f;
    static constexpr float EYE_DROP = 10;
    static constexpr float RISE_SPEED = 40;
    static constexpr float RISE_END = 444;
    static constexpr float ANIM_STILL_Y = 300;

    eng::Ref<eng::Animator> anim;
    eng::Vector3 vel;
    eng::Ref<eng::SpriteRenderer> rend;
    eng::Ref<eng::GameObject> explosion;
    std::vector<eng::Ref<eng::AudioSource>> sounds;
    eng::Ref<OverMaster> om;
    // Where the routine is, for the curious (tests, the title's own checks).
    int phase = 0;

    void Start() override;
    void Update() override;

    eng::Routine ChaseAndTransform();

private:
    void Play(const char* state);
    void Sound(int which);
};
