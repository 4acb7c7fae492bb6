#pragma once
// A hint panel hung on the camera: it rises from below the view, overshoots by 64 and settles,
// on the side of the screen away from the ball. Subclasses decide when it enters and leaves.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class AudioSource;
class GameObject;
}  // namespace eng
class OverMaster;

class TutorialPanel : public eng::Behaviour {
public:
    static constexpr float MOVE_RATE = 10;
    static constexpr float BOUNCE_HEIGHT = 64;
    static constexpr float BOUNCE_FALL = 300;

    eng::Vector3 LOWPOS{72, -192, 10};
    eng::Vector3 HIGHPOS{72, -36, 10};
    eng::Vector3 destPos, bouncePos;
    eng::Ref<eng::Animator> anim;
    eng::Ref<OverMaster> om;
    eng::Ref<eng::AudioSource> dingSound;
    eng::Ref<eng::GameObject> ballObj;

    void Start() override;
    void Update() override;

    void Enter();
    void Exit();
    void ThumbsUp();
};
