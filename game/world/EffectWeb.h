#pragma once
// The overlay shown on the ball while a web (or ice, or a bubble) holds it. Its object's name
// picks the look: "EffectWeb", "EffectIce" or "EffectBubble"; its states are that name followed
// by "_Stay", "_Break", "_ShakeRight" and "_ShakeLeft". Each escape swipe shakes it.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class SpriteRenderer;
}  // namespace eng

class Ball;

class EffectWeb : public eng::Behaviour {
public:
    static constexpr float SHAKE_TIME_HELD = 0.1f;
    static constexpr float SHAKE_TIME = 0.05f;

    eng::Ref<eng::SpriteRenderer> rend;
    eng::Ref<eng::SpriteRenderer> ballRend;
    eng::Ref<eng::Animator> anim;
    eng::Ref<Ball> ball;
    int dir = 1;  // which way the next shake goes
    int stopCountLastFrame = 0;
    float animTime = 0;
    std::string iceSound;       // clip names of the level data
    std::string iceBreakSound;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Activate();
    void Break();
    void SwitchToIce();
    void SwitchToBubble();

private:
    void FindBall();
    void Play(const std::string& suffix);
};
