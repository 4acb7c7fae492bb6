#pragma once
// One icon of the unlock screen: a button face that waits frozen until Unlock plays its
// animation and sound.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class AudioSource;
class SpriteRenderer;
}  // namespace eng
class OverMaster;

class UIButtonUnlockAnim : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::SpriteRenderer> faceRend;
    eng::Ref<eng::AudioSource> sound;
    eng::Ref<OverMaster> om;

    void Start() override;
    void SetButtonSprite(int sp2);
    void Unlock();
};
