/*
 * Carries the mechanics the winged bearers call on: angle arithmetic, set-up of the child body and
 * shield, shield placing, the turn about and the loose shield. An angle runs clockwise from up and
 * becomes both the cone's direction and a picture step. The root's mirroring by facing is
 * cancelled in the children's scales, so bodyScaleX and the shield's side hold in the world.
 * LoosenShield ends that for the shield, and TumbleLooseShield then moves it one frame per call.
 */
#include "game/enemies/ShieldwingBase.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/SpriteNameDigit.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(ShieldwingBase, Enemy) {
    r.Field("posTimer", &ShieldwingBase::posTimer)
        .Field("mySprite", &ShieldwingBase::mySprite)
        .Field("shieldSprite", &ShieldwingBase::shieldSprite)
        .Field("shieldSprites", &ShieldwingBase::shieldSprites)
        .Field("turnOverlay", &ShieldwingBase::turnOverlay)
        .Field("shieldCurAngle", &ShieldwingBase::shieldCurAngle)
        .Field("turnTimer", &ShieldwingBase::turnTimer);
}

namespace {
constexpr float DEG = 3.14159265358979f / 180;
constexpr float LIFTS[] = {2, 4, 5, 3, 1};
}  // namespace

float ShieldwingBase::BallAngleFrom(eng::Vector3 ballPos, eng::Vector3 at) {
    const eng::Vector2 away{at.x - ballPos.x, at.y - ballPos.y};
    const float angle = eng::Vector2::Angle({0, -1}, away);
    // The measured angle has no sign, so the ball's side supplies it: a ball level on the right
    // gives 90, on the left -90, and one straight below -180.
    return ballPos.x > at.x ? angle : -angle;
}

float ShieldwingBase::WrappedDiff(float& cur, float& dest) {
    // Each bound is corrected by one turn at most, so callers must stay within a turn of the
    // range. Both angles are written back: with cur 350 and dest 10, dest goes to 370 and back to
    // 10, and the difference of -340 becomes 20.
    if (cur > 360) cur -= 360;
    if (cur < 0) cur += 360;
    dest += 360;
    if (dest > 360) dest -= 360;
    float diff = dest - cur;
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    return diff;
}

int ShieldwingBase::ShieldStep(float angle) {
    float a = angle < 0 ? angle + 360 : angle;
    // Half a step is added so that the cut rounds to the nearest picture: 270 becomes 281.25 and
    // gives 12, while 350 wraps to 1.25 and gives 0. Exactly 348.75 lands on 360, which is not
    // wrapped, and gives 16.
    a += SHIELD_STEP / 2;
    if (a > 360) a -= 360;
    return static_cast<int>(a / SHIELD_STEP);
}

float ShieldwingBase::FrameLift(const std::string& spriteName, int index) {
    if (index < 0) return 0;
    const auto d = SpriteNameDigit(spriteName, static_cast<size_t>(index));
    if (!d || *d > 4) return 0;
    return LIFTS[*d];
}

eng::Vector3 ShieldwingBase::GetVel() { return transform()->position() - lastPos; }

eng::Vector3 ShieldwingBase::BallPosition() const { return ball ? ball->transform()->position() : eng::Vector3(); }

float ShieldwingBase::BallAngle() const { return BallAngleFrom(BallPosition(), transform()->position()); }

std::string ShieldwingBase::BodyFrame() const {
    if (!rend) return {};
    const std::string& name = rend->sprite;
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

void ShieldwingBase::SetUpShieldwing(float radius) {
    // The body is a child with its own sprite and animation; the root only flies.
    if (mySprite) {
        if (auto* r = mySprite->GetComponent<eng::SpriteRenderer>()) rend = r;
        if (auto* a = mySprite->GetComponent<eng::Animator>()) anim = a;
    }
    if (shieldSprite) shieldSpriteRend = shieldSprite->GetComponent<eng::SpriteRenderer>();
    ShowOverlay(false);
    damageRange = SHIELDWING_CONE;
    damageVector = {-1, 0, 0};
    damageCode = {DCODE_WIN, DCODE_LOSE};
    health = 1;
    // The position at set-up is the circle's centre, so it must be read before the root moves out
    // to its phase on the ring.
    basePos = transform()->position();
    lastPos = basePos;
    shieldDestAngle = shieldCurAngle = SHIELDWING_START_ANGLE;
    bodyScaleX = 1;
    ApplyBodyScale();
    transform()->SetPosition(basePos + eng::Vector3{std::sin(posTimer), std::cos(posTimer), 0} * radius);
}

void ShieldwingBase::ApplyBodyScale() {
    // The object itself is mirrored by facing; the body undoes that while the bearer lives.
    if (mySprite) mySprite->transform()->SetLocalScale({bodyScaleX * facing.x, 1, 1});
}

void ShieldwingBase::SetShieldScale(float sx) {
    if (!shieldSprite) return;
    const float parentX = shieldLoose ? 1.0f : facing.x;
    shieldSprite->transform()->SetLocalScale({sx * parentX, 1, 1});
}

void ShieldwingBase::ShowOverlay(bool on) {
    if (turnOverlay) turnOverlay->SetActive(on);
}

void ShieldwingBase::PlaceOverlay() {
    if (turnOverlay) turnOverlay->transform()->SetLocalPosition({0, CurrentLift(), 0});
}

void ShieldwingBase::PlaceShieldMirrored(float a) {
    damageVector = {std::sin(a * DEG), std::cos(a * DEG), 0};
    const float lift = CurrentLift();
    PlaceOverlay();
    if (shieldSprite) {
        const eng::Vector3 p = transform()->position();
        // World coordinates keep the root's mirroring out of it. Truncation holds the ring offset
        // to whole pixels: at 45 degrees 7.07 and 5.66 become 7 and 5.
        shieldSprite->transform()->SetPosition({p.x + std::trunc(SHIELD_RING_X * std::sin(a * DEG)) - 0.5f * bodyScaleX,
                                                p.y + std::trunc(SHIELD_RING_Y * std::cos(a * DEG)) - 0.5f + lift, p.z});
    }
    SetShieldSpriteMirrored(ShieldStep(a));
}

void ShieldwingBase::SetShieldSpriteMirrored(int i) {
    // The pictures are drawn on the left; the right side is their mirror.
    SetShieldScale(i > 8 ? 1.0f : -1.0f);
    // Steps 9 to 16 count back down through the same pictures: 12 (left) and 4 (right) both show
    // picture 4, with opposite scales.
    const int pic = i > 8 ? 16 - i : i;
    if (shieldSpriteRend && pic >= 0 && pic < static_cast<int>(shieldSprites.size()))
        shieldSpriteRend->sprite = shieldSprites[static_cast<size_t>(pic)];
}

void ShieldwingBase::TumbleLooseShield() {
    const float dt = TimeKeeper::capDeltaTime;
    SetShieldSpriteMirrored(static_cast<int>(shieldAngleDead));
    shieldDeadTimer -= dt;
    if (shieldDeadTimer < 0) {
        // Adding the step time keeps the overshoot, so the pace holds over uneven frames, though a
        // frame takes one step at most.
        shieldDeadTimer += DEAD_SHIELD_STEP_TIME;
        shieldAngleDead = std::fmod(shieldAngleDead + 1, static_cast<float>(DEAD_SHIELD_STEPS));
    }
    if (shieldSprite) shieldSprite->transform()->Translate(shieldVelDead * dt);
    shieldVelDead.y -= DEAD_SHIELD_FALL * dt;
}

bool ShieldwingBase::RunTurnAbout() {
    const float ballX = BallPosition().x;
    const float x = transform()->position().x;
    const float side = x - ballX >= 0 ? 1.0f : -1.0f;
    // The end of a turn resets the timer to exactly 0, which is what lets another begin. A ball
    // that crosses back during a turn does not restart it; the side is read anew in the second
    // half, so the body ends facing where the ball is then.
    if (side != bodyScaleX && turnTimer == 0) {
        ShowOverlay(true);
        turnTimer = TURN_TIME;
    } else if (turnTimer <= 0) {
        return false;
    }
    turnTimer -= TimeKeeper::capDeltaTime;
    if (turnTimer < TURN_FLIP_AT) {
        // The same rule as the test above, so a ball straight overhead starts no second turn.
        bodyScaleX = side;
        ApplyBodyScale();
    }
    PlaceOverlay();
    if (turnTimer <= 0) {
        turnTimer = 0;
        ShowOverlay(false);
    }
    return true;
}

eng::Vector3 ShieldwingBase::ShieldLocal() const {
    return shieldSprite && !shieldLoose ? shieldSprite->transform()->localPosition() : eng::Vector3();
}

void ShieldwingBase::LoosenShield(eng::Vector3 vel0) {
    // An angle of 270 is kept as step 12, the unit TumbleLooseShield counts in.
    shieldAngleDead = shieldCurAngle / SHIELD_STEP;
    shieldVelDead = vel0;
    if (shieldSprite) {
        // The world scale is read while the parent still mirrors it, so the shield keeps its look
        // once detached.
        const eng::Vector3 s = shieldSprite->transform()->lossyScale();
        shieldSprite->transform()->SetParent(nullptr, true);
        shieldSprite->transform()->SetLocalScale({s.x < 0 ? -1.0f : 1.0f, 1, 1});
    }
    shieldLoose = true;
    ShowOverlay(false);
}
