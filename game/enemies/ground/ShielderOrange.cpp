/*
 * Cycles between waiting, hiding and catching. Update turns the body and aims the shield while it
 * waits, and calls Throw once the ball is near enough. Throw hides the held shield and makes the
 * bearer breakable; it stays in that state until CatchShield is called from outside, which puts
 * the shield and the damage codes back. The catch then runs on stateTimer and leads back to
 * waiting. The angle to the ball drives both the damage direction and the shield picture.
 */
#include "game/enemies/ground/ShielderOrange.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(ShielderOrange, ShieldBearer) {
    r.Field("state", &ShielderOrange::state)
        .Field("stateTimer", &ShielderOrange::stateTimer)
        .Field("shieldSprite", &ShielderOrange::shieldSprite)
        .Field("shieldSprites", &ShielderOrange::shieldSprites)
        .Method("CatchShield", &ShielderOrange::CatchShield);
}

namespace {
const bool orangeAnims = eng::AnimatorRequirements::Declare(
    "ShielderOrange", {{"ShielderOrange_Wait"}, {"ShielderOrange_Turn"}, {"ShielderOrange_Throw"},
                       {"ShielderOrange_Catch"}, {"ShielderOrange_Die"}});
}

// The ranges are squared: 10000 is 100 px and 12500 is about 112 px.
ShielderOrange::ShielderOrange() { ATTACK_RANGE = {10000, 12500}; }

// With no ball the origin stands in, so the aiming and facing code needs no check of its own.
eng::Vector3 ShielderOrange::BallPosition() const { return ball ? ball->transform()->position() : eng::Vector3(); }

// 1 is the body as drawn, with the ball to its left, and -1 is mirrored; a bearer without a
// renderer counts as unmirrored.
float ShielderOrange::BodyScaleX() const {
    return rend ? rend->gameObject()->transform()->localScale().x : 1.0f;
}

void ShielderOrange::Start() {
    Enemy::Start();
    if (shieldSprite) shieldSpriteRend = shieldSprite->GetComponent<eng::SpriteRenderer>();
    HoldShieldLeft(ORANGE_CONE);
    damageCode = {DCODE_WIN, DCODE_WIN};
    walkOnBlocks = true;
    vel = {};
    facing = FACING_LEFT;
    state = ST_WAITING;
    stateTimer = 0;
    StandOnFeet();
    health = 1;
    // Comes last because it needs the sprite renderer found above and the position StandOnFeet
    // leaves.
    UpdateShield();
}

void ShielderOrange::PlaceShield(float degrees) {
    // Set before the early return, so the damage direction follows the ball even without a shield
    // sprite.
    damageVector = AngleAxis(degrees);
    if (!shieldSprite) return;
    const std::string body = rend ? rend->sprite : std::string();
    const float bob = static_cast<float>(ShieldBob(body));
    const eng::Vector3 p = transform()->position();
    const eng::Vector3 axis = AngleAxis(degrees);
    // Truncating toward zero keeps the offset in whole units and equal on both sides: 8 * 0.7 =
    // 5.6 gives 5, and -5.6 gives -5. The half unit in x changes sign with the body's mirroring,
    // and bob moves the shield with the body's current picture.
    shieldSprite->transform()->SetPosition({p.x + std::trunc(SHIELD_REACH * axis.x) - 0.5f * BodyScaleX(),
                                            p.y + std::trunc(SHIELD_REACH * axis.y) - 0.5f + bob, p.z});
    SetShieldSpriteAngle(ShieldPictureStep(degrees));
}

void ShielderOrange::SetShieldSpriteAngle(int step) {
    if (!shieldSprite) return;
    shieldSprite->transform()->SetLocalScale({ShieldPictureScaleX(step), 1, 1});
    // A negative index turns into a huge size_t and fails the size check below, so the shield
    // keeps its last picture.
    const size_t i = static_cast<size_t>(ShieldPictureIndex(step));
    if (shieldSpriteRend && i < shieldSprites.size()) shieldSpriteRend->sprite = shieldSprites[i];
}

void ShielderOrange::UpdateShield() {
    shieldCurAngle = BallAngle(transform()->position(), BallPosition());
    PlaceShield(shieldCurAngle);
}

void ShielderOrange::SpriteFaceBall() {
    if (!rend) return;
    rend->gameObject()->transform()->SetLocalScale({BallPosition().x < transform()->position().x ? 1.0f : -1.0f, 1, 1});
}

// Only starts the turn. The body is mirrored when turnTimer runs out in Update, so BodyScaleX
// reports the old side until then.
void ShielderOrange::CheckFacing() {
    const float side = transform()->position().x - BallPosition().x >= 0 ? 1.0f : -1.0f;
    if (side == BodyScaleX()) return;
    PlayStateAnimation("Turn");
    turnTimer = ORANGE_TURN_TIME;
}

void ShielderOrange::CatchShield() {
    PlaySound(SOUND_CATCH);
    if (shieldSprite) shieldSprite->SetActive(true);
    PlayStateAnimation("Catch");
    state = ST_CATCH;
    stateTimer = ORANGE_CATCH_TIME;
    damageCode = {DCODE_WIN, DCODE_WIN};
}

// Faces the ball at once and clears turnTimer, so a turn under way is cut short and cannot replace
// the throw animation later.
void ShielderOrange::Throw() {
    SpriteFaceBall();
    turnTimer = 0;
    FireProjectile({});
    PlayStateAnimation("Throw");
    if (shieldSprite) shieldSprite->SetActive(false);
    state = ST_HIDING;
    damageCode = {DCODE_LOSE, DCODE_LOSE};
}

void ShielderOrange::Update() {
    if (PausedOrAsleep(ORANGE_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;

    // Runs down in every state, but only the catch reads it, and CatchShield sets it afresh.
    stateTimer -= TimeKeeper::capDeltaTime;
    // At or below: a catch timer that lands exactly on 0 must end too.
    if (stateTimer <= 0 && state == ST_CATCH) {
        // Goes on into the waiting code below in the same frame, so a ball still in range draws a
        // new throw as soon as the catch ends.
        state = ST_WAITING;
        PlayStateAnimation("Wait");
    } else if (state == ST_HIDING || state == ST_CATCH) {
        // The cone keeps following the ball, though the codes make it moot.
        UpdateShield();
        return;
    } else if (state != ST_WAITING) {
        return;
    }

    if (turnTimer <= 0) {
        CheckFacing();
    } else {
        turnTimer -= TimeKeeper::capDeltaTime;
        // A short turn animation comes before every change of side.
        if (turnTimer <= 0) {
            SpriteFaceBall();
            PlayStateAnimation("Wait");
        }
    }
    UpdateShield();
    // Compares squared lengths and excludes the limit: a ball 60 across and 80 down gives 3600 +
    // 6400 = 10000 and draws no throw on normal.
    if ((transform()->position() - BallPosition()).sqrMagnitude() < ATTACK_RANGE[dif]) Throw();
}

void ShielderOrange::Die() {
    // Runs first, so the slide is added to whatever velocity it leaves.
    Enemy::Die();
    // Its facing stays left: the body drifts to the right.
    vel.x += -BEARER_DEATH_SLIDE * facing.x;
}
