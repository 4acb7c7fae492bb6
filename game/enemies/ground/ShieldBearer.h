#pragma once
// What the shield bearers share: a shield whose cone hurts the ball and whose back side is open,
// feet that sense ledges and walls a little below a lifted body, and the geometry of a shield held
// toward the ball (the ball's angle, the sixteen picture steps drawn with nine mirrored pictures,
// the bob that follows the body's frames). Angles are degrees clockwise from straight up.
#include <string_view>

#include "engine/core/Math.h"
#include "game/enemies/Enemy.h"

class ShieldBearer : public Enemy {
public:
    static constexpr float BEARER_PROBE_HALF_Y = 10;
    static constexpr float BEARER_WALL_HEIGHT = 7;
    static constexpr float BEARER_LIFT = 2;
    // A dead bearer slides on this much faster than a plain body, the way it was going.
    static constexpr float BEARER_DEATH_SLIDE = 15;

    // Seen from an object at `from`, the ball's angle: 0 straight above, 90 level on the right,
    // -90 level on the left, +-180 straight below. A ball on the object, or on its vertical
    // through it, counts as left (0 or -180).
    static float BallAngle(eng::Vector3 from, eng::Vector3 ballPos);
    // The cone's axis for an angle.
    static eng::Vector3 AngleAxis(float degrees);
    // One of 16 picture steps of 22.5 degrees, 0 (up) to 16 (up again, from the left).
    static int ShieldPictureStep(float degrees);
    // The picture of nine (0 up, 4 sideways, 8 down, drawn for the right) that shows a step,
    // and the mirror that turns it to the left half.
    static int ShieldPictureIndex(int step) { return step > 8 ? 16 - step : step; }
    static float ShieldPictureScaleX(int step) { return step > 8 ? 1.0f : -1.0f; }
    // The shield rises and falls with the body: by the frame digit that ends the body's sprite
    // name, 0 -> -1, 1 -> 0, 2 -> +1, 3 -> 0, higher -> +1; a name without one keeps it still.
    static int ShieldBob(std::string_view bodySprite);

protected:
    // Holds the shield ahead on the left: inside `cone` the ball is hurt, outside the bearer.
    void HoldShieldLeft(float cone);
    // Feet probes as the bearers use them, and the body lifted off the floor.
    void StandOnFeet();
    // No ground under that foot, or a wall on that side.
    bool LeftBlocked() const;
    bool RightBlocked() const;
    // Dies without the death animation and plays "<Class>_LoseFooting" instead.
    void DieWithoutDeathAnimation(bool byLantern, eng::Vector3 lanternPos = {});
};
