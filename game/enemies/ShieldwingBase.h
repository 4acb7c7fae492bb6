#pragma once
// What the winged shield bearers share: a body (a child with its own sprite and animation) that
// circles a point, a shield (another child) that rides an ellipse about it on the ball's side with
// the damage cone on it, a turn overlay shown while the body turns about, and the loose shield that
// tumbles away on death. Each kind decides how its shield turns and how it flies.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/enemies/Enemy.h"

namespace eng {
class SpriteRenderer;
}

class ShieldwingBase : public Enemy {
public:
    static constexpr float SHIELDWING_CONE = 100;  // a touch within 50 degrees of the shield hurts the ball
    static constexpr float SHIELDWING_START_ANGLE = 270;  // the shield starts on the left
    static constexpr float SHIELD_RING_X = 10, SHIELD_RING_Y = 8;  // the ellipse the shield rides
    static constexpr float SHIELD_STEP = 22.5f;                    // one shield picture
    static constexpr float TURN_TIME = 0.2f;
    static constexpr float TURN_FLIP_AT = 0.1f;  // the body flips half-way through its turn
    static constexpr float DEAD_SHIELD_FALL = 300;
    static constexpr float DEAD_SHIELD_STEP_TIME = 0.02f;
    static constexpr int DEAD_SHIELD_STEPS = 16;

    float posTimer = 0;  // the flight phase, radians; levels may stagger it
    eng::Vector3 basePos, lastPos;
    float shieldDestAngle = 0, shieldCurAngle = 0;
    eng::Ref<eng::GameObject> mySprite;     // the body
    eng::Ref<eng::GameObject> shieldSprite;  // the shield, a child until death
    std::vector<std::string> shieldSprites;
    eng::Ref<eng::GameObject> turnOverlay;
    eng::Ref<eng::SpriteRenderer> shieldSpriteRend;
    int spriteNumOffset = 11;
    float turnTimer = 0;
    eng::Vector3 shieldVelDead;
    float shieldAngleDead = 0;
    float shieldDeadTimer = 0;
    // The side the body is drawn to: 1 as drawn (looking left), -1 mirrored.
    float bodyScaleX = 1;

    eng::Vector3 GetVel() override;
    virtual void DoLogic() {}

    // Degrees clockwise from up of the ball as seen from at (0 up, 90 right, -90 left, 180 down).
    static float BallAngleFrom(eng::Vector3 ballPos, eng::Vector3 at);
    // Brings cur into 0..360 and dest into (0, 360], and answers dest - cur the short way round
    // (a difference of exactly -180 is left as it is).
    static float WrappedDiff(float& cur, float& dest);
    // The picture step of an angle: 0..16, each 22.5 degrees wide and centred on its angle.
    static int ShieldStep(float angle);
    // The wing beat's lift of the shield and overlay for a frame digit: 2, 4, 5, 3, 1 for 0..4;
    // 0 for any other frame, a letter or a name too short.
    static float FrameLift(const std::string& spriteName, int index);

protected:
    // The shared set-up: body and shield found, cone on the shield at the left, one hit point,
    // placed on its circle of radius.
    void SetUpShieldwing(float radius);
    float BallAngle() const;
    eng::Vector3 BallPosition() const;
    // The frame name the body shows now (the part after the sheet's folder).
    std::string BodyFrame() const;
    float CurrentLift() const { return FrameLift(BodyFrame(), spriteNumOffset); }
    // The cone and shield at angle a, with the shield picked from nine pictures mirrored to the right.
    void PlaceShieldMirrored(float a);
    void SetShieldSpriteMirrored(int i);
    // The loose shield's tumble: one picture step each 0.02 s, falling.
    void TumbleLooseShield();
    // The body's look: bodyScaleX, drawn through the object's own mirroring.
    void ApplyBodyScale();
    // The 0.2 s turn about with the overlay, started when the ball crosses to the other side.
    // True when a turn is running (or began) this frame.
    bool RunTurnAbout();
    void ShowOverlay(bool on);
    void PlaceOverlay();
    // The shield comes loose: thrown at vel, its angle kept as picture steps.
    void LoosenShield(eng::Vector3 vel);
    // The shield's offset from the body before it comes loose.
    eng::Vector3 ShieldLocal() const;
    // Mirrors the shield to the world side sx (1 as drawn).
    void SetShieldScale(float sx);
    bool shieldLoose = false;
};
