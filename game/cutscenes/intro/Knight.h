#pragma once
// The knight of the intro: runs in from the right, skids to a stop pulling out his bag, catches
// every item the witch throws over her shoulder, then ties the bag shut and runs off.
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

class Knight : public eng::Behaviour {
public:
    static constexpr int SOUND_SKID = 0;
    static constexpr int SOUND_CATCH = 1;
    static constexpr int SOUND_BAG = 3;
    static constexpr float RUN_SPEED = 80;
    static constexpr float STOP_X = 160;      // where he starts to skid
    static constexpr float SKID_BRAKE = 100;  // px/s²: a skid of 0.8 s
    static constexpr float BAG_SOUND_DELAY = 0.1f;

    eng::Vector3 vel;
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::Animator> bagOverlayAnim;
    eng::Ref<eng::SpriteRenderer> bagOverlayRend;
    eng::Ref<eng::GameObject> airPuff;  // a child until the skid lets it go
    std::vector<eng::Ref<eng::AudioSource>> sounds;
    int catches = 0;  // items caught so far

    void Start() override;
    void Update() override;

    eng::Routine GetGoing();
    eng::Routine TakeOff();
    void CatchItem();
    void EnableBagOverlay(bool enable);

private:
    void Sound(int which, float delay = 0);
};
