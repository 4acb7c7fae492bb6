/*
 * Circles its centre and turns the shield at a fixed rate toward an angle chosen afresh in each
 * DoLogic: the ball's own while it rests, otherwise the side opposite its launch. The body takes
 * the ball's side at once, without the base's timed turn. Shield placing is its own too, with
 * unrounded offsets and pictures rotated by quarter turns, and PlaceShieldDead goes on using those
 * pictures after Die.
 */
#include "game/enemies/ShieldwingBlue.h"

#include <cmath>

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/SpriteNameDigit.h"
#include "game/state/TimeKeeper.h"
#include "game/world/Ball.h"

GLANCE_COMPONENT(ShieldwingBlue, ShieldwingBase) {}

namespace {
const bool shieldwingBlueAnims =
    eng::AnimatorRequirements::Declare("ShieldwingBlue", {{"ShieldwingBlue_Fly"}, {"ShieldwingBlue_Die"}});
constexpr float DEG = 3.14159265358979f / 180;
constexpr int QUARTER_PICTURES = 4;
}  // namespace

ShieldwingBlue::ShieldwingBlue() { spriteNumOffset = 16; }

float ShieldwingBlue::FrameDrop(const std::string& spriteName, int index) {
    if (index < 0) return 0;
    const auto d = SpriteNameDigit(spriteName, static_cast<size_t>(index));
    if (!d) return 0;
    // PlaceShield subtracts this from the height, so digit 1 gives -2 and sets the shield 2
    // higher, while 4 gives 1 and sets it 1 lower.
    return *d == 5 ? -1.0f : static_cast<float>(*d - 3);
}

void ShieldwingBlue::Start() {
    Enemy::Start();
    // The root stays unmirrored; the body and the shield pick their own sides.
    facing = FACING_RIGHT;
    SetUpShieldwing(RADIUS_FLY);
    PlaceShield(SHIELDWING_START_ANGLE);
}

void ShieldwingBlue::PlaceShield(float a) {
    damageVector = {std::sin(a * DEG), std::cos(a * DEG), 0};
    const float c = FrameDrop(BodyFrame(), spriteNumOffset);
    if (shieldSprite)
        shieldSprite->transform()->SetPosition(transform()->position() +
                                               eng::Vector3{SHIELD_RING_X * std::sin(a * DEG),
                                                            SHIELD_RING_Y * std::cos(a * DEG) - c, 0});
    SetShieldSpriteAngle(ShieldStep(a));
}

void ShieldwingBlue::SetShieldSpriteAngle(int i) {
    if (!shieldSprite) return;
    // The division picks the quarter and the remainder picks the picture: step 13 is turned by
    // -270 degrees and shows picture 1.
    shieldSprite->transform()->SetLocalRotation(-90.0f * static_cast<float>(i / QUARTER_PICTURES));
    const int pic = i % QUARTER_PICTURES;
    if (shieldSpriteRend && pic < static_cast<int>(shieldSprites.size()))
        shieldSpriteRend->sprite = shieldSprites[static_cast<size_t>(pic)];
}

void ShieldwingBlue::Update() {
    if (PausedOrAsleep(BLUE_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) {
        PlaceShieldDead();
        return;
    }
    bodyScaleX = BallPosition().x < transform()->position().x ? 1.0f : -1.0f;
    ApplyBodyScale();
    DoLogic();
}

void ShieldwingBlue::DoLogic() {
    const float dt = TimeKeeper::capDeltaTime;
    posTimer += SPEED_FLY * dt;
    lastPos = transform()->position();
    // The root moves before the shield, which is aimed and placed from the new position.
    transform()->SetPosition(basePos + eng::Vector3{std::sin(posTimer), std::cos(posTimer), 0} * RADIUS_FLY);

    const Ball* b = ball ? ball->GetComponent<Ball>() : nullptr;
    if (!b || b->vel.sqrMagnitude() < BALL_REST_SQR) {
        shieldDestAngle = BallAngle();
    } else {
        // Against the launch: a ball sent to the right meets a shield on the left.
        const float angle = eng::Vector2::Angle({0, -1}, {b->initialVel.x, b->initialVel.y});
        // A launch straight to the right measures 90 and becomes -90, which WrappedDiff turns into
        // 270, the left. One straight up gives 180, so the shield goes below.
        shieldDestAngle = b->initialVel.x < 0 ? angle : -angle;
    }
    const float diff = WrappedDiff(shieldCurAngle, shieldDestAngle);
    // The band keeps the shield from trembling about its goal: at 60 frames a second a step is 12
    // degrees, so from 9 away it passes by 3 and then snaps.
    if (std::fabs(diff) > SHIELD_SNAP_BAND)
        shieldCurAngle += (diff >= 0 ? 1.0f : -1.0f) * SPEED_SHIELD * dt;
    else
        shieldCurAngle = shieldDestAngle;
    PlaceShield(shieldCurAngle);
}

void ShieldwingBlue::Die() {
    Enemy::Die();
    // Read while the shield is still a child. The throw grows with this offset, so the shield
    // flies roughly outward from where it was held.
    const eng::Vector3 local = ShieldLocal();
    LoosenShield({facing.x * DEAD_SHIELD_THROW_X * local.x, DEAD_SHIELD_THROW_Y * local.y, 0});
}

void ShieldwingBlue::PlaceShieldDead() {
    const float dt = TimeKeeper::capDeltaTime;
    SetShieldSpriteAngle(static_cast<int>(shieldAngleDead));
    // One picture step a frame; the picture and turn wrap by themselves.
    shieldAngleDead += 1;
    if (shieldSprite) shieldSprite->transform()->Translate(shieldVelDead * dt);
    shieldVelDead.y -= DEAD_SHIELD_FALL * dt;
}
