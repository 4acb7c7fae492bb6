#pragma once
// The map's cursor, drawn as the player's ball: it rolls toward its destination, stretched
// along the way it goes.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class AudioSource;
class SpriteRenderer;
}  // namespace eng

class BallCursor : public eng::Behaviour {
public:
    static constexpr float EASE = 10;
    static constexpr float ARRIVED_SQR = 10;

    eng::Vector3 dest, lastPos;
    bool visible = false;
    eng::Ref<eng::SpriteRenderer> rend;
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::AudioSource> sound;

    void Awake() override;
    void Update() override;
    void SetPosHidden(eng::Vector3 pos);
    void SetDest(eng::Vector3 pos);
    // Sixteen 22.5-degree sectors to eight stretch animations, opposite ways sharing one.
    static int GetStretchAngle(eng::Vector3 vec, bool squash);
    const std::string& lastAnim() const { return playing; }

private:
    void PlayAnim(const std::string& name, bool fromStart);
    std::string playing;
};
