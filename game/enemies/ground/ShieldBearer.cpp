/*
 * Geometry and set-up that the shield bearers call from their own code. BallAngle turns two
 * positions into degrees, which AngleAxis turns into a direction and ShieldPictureStep into a
 * picture; the protected methods write the damage, probe and death settings of Enemy.
 */
#include "game/enemies/ground/ShieldBearer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/enemies/SpriteNameDigit.h"

GLANCE_COMPONENT(ShieldBearer, Enemy) {}

namespace {
constexpr double BEARER_PI = 3.14159265358979323846;
constexpr float PICTURE_STEP = 22.5f;
}  // namespace

float ShieldBearer::BallAngle(eng::Vector3 from, eng::Vector3 ballPos) {
    // Between straight down and the way from the ball to the object.
    const double vx = from.x - ballPos.x, vy = from.y - ballPos.y;
    const double len = std::sqrt(vx * vx + vy * vy);
    double a = 0;
    // The clamp keeps rounding from pushing the cosine past 1, where acos gives NaN. A ball level
    // on the right gives cosine 0 and so 90.
    if (len > 1e-15) a = std::acos(std::clamp(-vy / len, -1.0, 1.0)) * 180.0 / BEARER_PI;
    return static_cast<float>(ballPos.x > from.x ? a : -a);
}

eng::Vector3 ShieldBearer::AngleAxis(float degrees) {
    const double r = degrees * BEARER_PI / 180.0;
    return {static_cast<float>(std::sin(r)), static_cast<float>(std::cos(r)), 0};
}

int ShieldBearer::ShieldPictureStep(float degrees) {
    float a = degrees < 0 ? degrees + 360 : degrees;
    // Half a step makes the division round to the nearest picture: 350 becomes 361.25, wraps to
    // 1.25 and gives step 0.
    a += PICTURE_STEP / 2;
    if (a > 360) a -= 360;
    return std::clamp(static_cast<int>(a / PICTURE_STEP), 0, 16);
}

int ShieldBearer::ShieldBob(std::string_view bodySprite) {
    const std::optional<int> d = SpriteNameDigit(bodySprite, bodySprite.empty() ? 0 : bodySprite.size() - 1);
    if (!d || *d == 3) return 0;
    return std::min(*d, 2) - 1;
}

void ShieldBearer::HoldShieldLeft(float cone) {
    damageRange = cone;
    damageVector = {-1, 0, 0};
    damageCode = {DCODE_WIN, DCODE_LOSE};
}

// The lift is added to the current position, so a second call would raise the body again.
void ShieldBearer::StandOnFeet() {
    onGroundTestSizeY = BEARER_PROBE_HALF_Y;
    wallTestHeight = {BEARER_WALL_HEIGHT, BEARER_WALL_HEIGHT};
    transform()->Translate({0, BEARER_LIFT, 0});
}

bool ShieldBearer::LeftBlocked() const { return !onGround[ONGROUND_LEFT] || touchingWall[TOUCHINGWALL_LEFT]; }

bool ShieldBearer::RightBlocked() const { return !onGround[ONGROUND_RIGHT] || touchingWall[TOUCHINGWALL_RIGHT]; }

// The base versions are named outright: a virtual call would come back through an override such as
// Shielder::LoseFooting and never end.
void ShieldBearer::DieWithoutDeathAnimation(bool byLantern, eng::Vector3 lanternPos) {
    dontPlayDeathAnimation = true;
    if (byLantern)
        Enemy::OnHitByVidavazezazud(lanternPos);
    else
        Enemy::LoseFooting();
    PlayStateAnimation("LoseFooting");
}
