#pragma once
// What the javelin throwers share: the raised-javelin overlay drawn over the body, the set-up of
// their cone (a front shield on hard that bounces the ball, none on normal), the timed flip of the
// hoppers and retreaters, and the death that lets a raised javelin drop away harmlessly.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/enemies/Enemy.h"

namespace eng {
class Animator;
class SpriteRenderer;
}  // namespace eng

class JavelinThrower : public Enemy {
public:
    static constexpr int ST_WALKING = 0;
    static constexpr int ST_CHARGING = 1;
    static constexpr int ST_FIRING = 2;  // never entered

    static constexpr float CHARGE_TIME = 0.5f;
    static constexpr float TURN_FLIP_TIME = 0.128f;
    static constexpr float THROW_WAIT = 0.001f;  // a throw held back looks again next frame
    static constexpr float SHIELD_CONE = 120, BARE_CONE = 90;
    static constexpr float LAUNCH_AHEAD = 4;
    static constexpr float DEATH_KNOCKBACK_GAIN = 1.5f;
    static constexpr float LIFT = 1.5f;
    static constexpr float OVERLAY_SLIDE_RATE = 20;
    static constexpr float OVERLAY_X = -3, OVERLAY_Y = -3.5f, OVERLAY_TRAVEL = 3;
    static inline const std::string OVERLAY_APPEAR = "LangstonJavelinOverlay_Appear";

    float TIME_TURN = 0.75f;  // how long the ball stays behind a shield bearer before it turns

    int state = ST_WALKING;
    float stateTimer = 0;
    float turnTimer = 0;
    float turnDelayTimer = 0;
    eng::Vector3 basePos;
    eng::Ref<eng::Animator> javelinOverlayAnim;
    eng::Ref<eng::SpriteRenderer> javelinOverlayRend;
    std::string startSprite;  // the shielded body's picture

    void Die() override;

    // The body animation for this difficulty: "<Class>Shield_<name>" on hard, "<Class>_<name>".
    std::string BodyAnimation(const std::string& name) const;
    void PlayBody(const std::string& name);
    bool OverlayShown() const;
    // Called by the animation data when a turn or a shove has played out: the body goes back to
    // what it was doing (there are no transitions in the animation data to do it).
    void ResumeBodyAnimation();
    virtual std::string RestAnimation() const { return "Walk"; }

protected:
    // The shared set-up after the base one: body look, cone, death knock, one hit point, lifted
    // and posted. coneFacing is the side the shield first covers.
    void SetUpThrower(float coneFacing);
    // The overlay plays its raising from the start and shows.
    void RaiseJavelin();
    void LowerJavelin();
    // The overlay eases back to its place beside the body.
    void SlideOverlayHome();
    // While flipping: the raised javelin slides across the body as timeLeft runs to 0.
    void SlideOverlayAcross(float timeLeft);
    void SetOverlayPosition(eng::Vector3 p);
    // The flip of the hoppers and retreaters: the state machine keeps running meanwhile.
    void RunTimedFlip(const std::string& turnAnimation);
    // A raised javelin, loosed by the thrower's death.
    void DropRaisedJavelin();
};
