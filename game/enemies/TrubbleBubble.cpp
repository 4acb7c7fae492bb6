/*
 * Rises in a zigzag, catches the ball on a touch and carries it until the bubble pops. OnHit makes
 * the catch; from then on Update watches the ball's state, the terrain overhead and the top limit,
 * and pops through SetPop(true). A popped bubble goes on rising, and once past the top it is moved
 * down and made ready again by SetPop(false). ballCaught says whether the ball still hangs on this
 * bubble.
 */
#include "game/enemies/TrubbleBubble.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/Ball.h"
#include "game/world/BallTarget.h"

GLANCE_COMPONENT(TrubbleBubble, Enemy) { r.Field("ballCaught", &TrubbleBubble::ballCaught); }

namespace {
const bool trubbleBubbleAnims =
    eng::AnimatorRequirements::Declare("TrubbleBubble", {{"TrubbleBubble_Move"}, {"TrubbleBubble_Pop"}});
}  // namespace

TrubbleBubble::TrubbleBubble() {
    SPEED_X = {15, 15};
    SPEED_Y = {30, 50};
}

void TrubbleBubble::Start() {
    overrideDefaultSFX = true;
    dontAddToEnemyList = true;
    Enemy::Start();
    projectileLaunchOffset = {0, TRUBBLEBUBBLE_LAUNCH_DROP, 0};
    health = 1;
    baseX = transform()->position().x;
    walkOnBlocks = true;
    facing = FACING_LEFT;
    vel = {-SPEED_X[dif], SPEED_Y[dif], 0};
}

eng::Collider2D* TrubbleBubble::Overhead() {
    const eng::Vector3 p = transform()->position();
    eng::Collider2D* c = eng::Physics2D::OverlapPoint({p.x, p.y + TRUBBLEBUBBLE_HEAD_ROOM}, TRUBBLEBUBBLE_TERRAIN_MASK);
    collCheck = c;
    return c;
}

// A slot past the end or left empty stays silent; the slot must not be negative.
void TrubbleBubble::PlaySlot(int slot) {
    if (slot < static_cast<int>(sounds.size()) && sounds[static_cast<size_t>(slot)])
        sounds[static_cast<size_t>(slot)]->Play();
}

void TrubbleBubble::ShowWhole(bool on) {
    if (rend) rend->SetEnabled(on);
    if (anim) anim->SetEnabled(on);
}

void TrubbleBubble::OnHit() {
    // The touch never reaches the damage rule: it either pops or catches.
    if (Overhead()) {
        SetPop(true);
        return;
    }
    Ball* b = ball ? ball->GetComponent<Ball>() : nullptr;
    if (b) b->SetStatus(Ball::STATUS_BUBBLE);
    if (ball) {
        ball->transform()->SetParent(transform());
        ball->transform()->SetLocalPosition({});
    }
    // Update takes invincibility on a carried ball as a sign that it was hurt, so time left over
    // from before the catch would pop the bubble at once.
    if (b) b->TurnOffInvincibility();
    ballCaught = true;
    // No further touches while it carries; SetPop(false) turns the collider on again after the
    // wrap.
    if (coll) coll->SetEnabled(false);
    // The ball's own bubble overlay shows instead.
    ShowWhole(false);
    PlaySlot(SOUND_CATCH);
}

void TrubbleBubble::DetachBall() {
    if (ball) ball->transform()->SetParent(nullptr);
    ballCaught = false;
}

void TrubbleBubble::SetPop(bool pop) {
    if (pop) {
        ShowWhole(true);
        PlayStateAnimation("Pop");
        // A caller that has already used DetachBall skips this drop, and the ball keeps its own
        // status and velocity.
        if (ballCaught) {
            DetachBall();
            if (Ball* b = ball ? ball->GetComponent<Ball>() : nullptr) {
                b->SetStatus(Ball::STATUS_NORMAL);
                b->SetVel({0, -TRUBBLEBUBBLE_DROP_SPEED, 0}, false, true, false);
            }
        }
        PlaySlot(SOUND_POP);
    } else {
        PlayStateAnimation("Move");
        if (coll) coll->SetEnabled(true);
    }
    ballCaught = false;
}

void TrubbleBubble::Update() {
    CheckPauseStatus();
    if (paused) return;
    Enemy::Update();
    if (ballCaught) {
        Ball* b = ball ? ball->GetComponent<Ball>() : nullptr;
        const bool out = !b || b->status != Ball::STATUS_BUBBLE || b->invincTime > 0;
        if (out) {
            // Swiped out: it just lets go. Hurt: the pop drops it.
            if (!b || b->invincTime == 0) DetachBall();
            SetPop(true);
        } else {
            // Pins the ball to the centre again each frame, undoing any movement of its own.
            ball->transform()->SetLocalPosition({});
            if (eng::Collider2D* c = Overhead()) {
                // The tag may sit on the collider's object or on its parent. The damage is dealt
                // before the pop, while the ball is still held.
                if (c->gameObject()->CompareTag("Damage") ||
                    (c->transform()->parent() && c->transform()->parent()->gameObject()->CompareTag("Damage")))
                    if (BallTarget* t = ballTarget()) t->TakeDamage({}, {}, BallTarget::DCODE_NORMAL);
                SetPop(true);
            }
        }
    }

    const eng::Vector3 p = transform()->position();
    // The side of baseX picks the direction, so it swings between the two sway limits while it
    // rises.
    if (p.x < baseX - TRUBBLEBUBBLE_SWAY)
        vel = {SPEED_X[dif], SPEED_Y[dif], 0};
    else if (p.x > baseX + TRUBBLEBUBBLE_SWAY)
        vel = {-SPEED_X[dif], SPEED_Y[dif], 0};

    if (p.y > TRUBBLEBUBBLE_TOP) {
        // Lets the ball go before the move below, which would otherwise carry it down along with
        // the bubble.
        if (ballCaught) SetPop(true);
        transform()->SetPosition(p - eng::Vector3{0, TRUBBLEBUBBLE_WRAP, 0});
        SetPop(false);
    }
}
