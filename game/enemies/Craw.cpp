/*
 * Runs an ambush as a cycle of states: lure, short tell, hide, snap up, wait, sink back, lure
 * again. EndState makes the changes that depend on stateTimer, and StateStep those that depend on
 * the ball's distance or on its own height. The collider is on only from the snap until it has
 * sunk, and damageCode is switched along the way to say what a touch does. OnHitBall takes the
 * ball, and each way of letting it go passes through ReleaseBall.
 */
#include "game/enemies/Craw.h"

#include <cmath>

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/world/Ball.h"

GLANCE_COMPONENT(Craw, Enemy) {
    r.Field("state", &Craw::state).Field("stateTimer", &Craw::stateTimer).Field("holdingBall", &Craw::holdingBall);
}

namespace {
const bool crawAnims = eng::AnimatorRequirements::Declare(
    "Craw", {{"Craw_Lure"}, {"Craw_Hide"}, {"Craw_OpenEye"}, {"Craw_Release"}, {"Craw_Die"}});
}  // namespace

Craw::Craw() {
    UPSPEED = {120, 120};
    DOWNSPEED = {100, 100};
}

void Craw::Start() {
    Enemy::Start();
    if (ball) ballRend = ball->GetComponent<eng::SpriteRenderer>();
    transform()->SetPosition(transform()->position() + eng::Vector3{0, CRAW_RAISE, 0});
    damageRange = CRAW_CONE;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_NEUTRAL, DCODE_NEUTRAL};
    health = 1;
    facing = FACING_LEFT;
    walkOnBlocks = false;
    state = ST_LURING;
    stateTimer = 0;
    vel = {};
    downPos = transform()->position();
    upPos = downPos + eng::Vector3{0, CRAW_SNAP_HEIGHT, 0};
    boxColl = GetComponent<eng::BoxCollider2D>();
    if (coll) coll->SetEnabled(false);
}

// Reports the full rising speed for the whole of ST_SNAPPING, even once it has stopped at the top.
// The 16 px rise at 120 px/s takes about 0.13 s of the 0.3 s state.
eng::Vector3 Craw::GetVel() { return state == ST_SNAPPING ? eng::Vector3{0, UPSPEED[dif], 0} : eng::Vector3(); }

void Craw::OnHitBall() {
    // One bite per catch: a second touch of the jaws while it holds the ball changes nothing.
    if (holdingBall) return;
    if (gm) gm->SetHitStun(0);
    Ball* b = ball ? ball->GetComponent<Ball>() : nullptr;
    if (b) b->SetStatus(Ball::STATUS_CAPTURE);
    holdingBall = true;
    if (ball) ball->transform()->SetPosition(upPos);
    // Lengthens the snap state from 0.3 to 0.5 s in total, so with CRAW_SPIT_DELAY the ball is
    // spat out about 0.6 s after the snap began, however early or late in the rise it was caught.
    stateTimer += CRAW_HOLD_EXTRA;
    if (ballRend) ballRend->sortingOrder = CRAW_BALL_IN_MOUTH_ORDER;
}

void Craw::ReleaseBall(bool spit) {
    // Death, switching off and destruction can follow one another, and each calls this. The flag
    // lets only the first call act, so a ball already free keeps its status and drawing order.
    if (!holdingBall) return;
    holdingBall = false;
    if (ball)
        if (Ball* b = ball->GetComponent<Ball>()) {
            b->SetStatus(Ball::STATUS_NORMAL);
            if (spit) b->SetVel({0, CRAW_SPIT_SPEED, 0}, false, false, false);
        }
    if (ballRend) ballRend->sortingOrder = CRAW_BALL_ORDER;
}

void Craw::Die() {
    Enemy::Die();
    ReleaseBall(false);
    vel = {};
    if (rend) rend->sortingOrder = CRAW_DEAD_ORDER;
}

void Craw::OnDisable() { ReleaseBall(false); }

void Craw::OnDestroy() { ReleaseBall(false); }

// Without a ball both distances are huge, so it counts as far away: the lure is never set off and
// a sunken Craw comes up again.
float Craw::BallDX() const { return ball ? ball->transform()->position().x - transform()->position().x : 1e9f; }
float Craw::BallDY() const { return ball ? ball->transform()->position().y - transform()->position().y : 1e9f; }

void Craw::Update() {
    if (PausedOrAsleep(CRAW_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    if (RunStateTimerEveryFrame(stateTimer)) EndState();
    StateStep();
    HardShots();
}

// ST_LURING and ST_RETRACTING have no case here, because StateStep ends them; a timer that has run
// out does nothing to them.
void Craw::EndState() {
    switch (state) {
        case ST_ABOUTTOATTACK:
            state = ST_HIDING;
            PlayStateAnimation("Hide");
            stateTimer = CRAW_HIDE_TIME;
            if (boxColl) boxColl->SetSize(CRAW_BITE_SIZE);
            break;
        case ST_HIDING:
            state = ST_SNAPPING;
            if (coll) coll->SetEnabled(true);
            vel = {0, UPSPEED[dif], 0};
            // Both entries are set, so while it rises the jaws bite from any side, not just within
            // the cone above.
            damageCode = {DCODE_WIN, DCODE_WIN};
            stateTimer = CRAW_SNAP_TIME;
            break;
        case ST_SNAPPING:
            state = ST_ABOUTTORETRACT;
            if (boxColl) boxColl->SetSize(CRAW_BITE_SIZE);
            damageCode = {DCODE_NEUTRAL, DCODE_NEUTRAL};
            if (holdingBall) {
                stateTimer = CRAW_SPIT_DELAY;
            } else {
                stateTimer = CRAW_EYE_OPEN_TIME;
                PlayStateAnimation("OpenEye");
                // Neutral from above, vulnerable from everywhere else.
                damageCode = {DCODE_NEUTRAL, DCODE_LOSE};
                if (dif == 1) shotTimer = CRAW_SHOT_DELAY;
            }
            break;
        case ST_ABOUTTORETRACT:
            state = ST_RETRACTING;
            if (holdingBall) {
                ReleaseBall(true);
                PlayStateAnimation("Release");
            }
            vel = {0, -DOWNSPEED[dif], 0};
            break;
        case ST_ABOUTTOLURE:
            // It surfaces only once the ball is out of reach, and otherwise looks again every 0.1
            // s. StateStep runs later in the same frame, so luring under a near ball would start
            // the next attack at once.
            if (std::fabs(BallDX()) > CRAW_REACH_X || BallDY() > CRAW_REACH_Y) {
                PlayStateAnimation("Lure");
                state = ST_LURING;
                stateTimer = 0;
                transform()->SetPosition(downPos);
            } else {
                stateTimer = CRAW_LURE_RETRY;
            }
            break;
        default:
            break;
    }
}

void Craw::StateStep() {
    const float y = transform()->position().y;
    switch (state) {
        case ST_LURING:
            // A ball below it counts too.
            if (std::fabs(BallDX()) < CRAW_REACH_X && BallDY() < CRAW_REACH_Y) {
                state = ST_ABOUTTOATTACK;
                stateTimer = CRAW_TELL_TIME;
            }
            break;
        case ST_SNAPPING:
            // The test is strict, so after the position is set to upPos it fails on later frames
            // and the thud sounds once.
            if (y > upPos.y) {
                transform()->SetPosition(upPos);
                vel = {};
                PlaySound(SOUND_THUD);
                // The jaws hurt only while they rise.
                damageCode = {DCODE_NEUTRAL, DCODE_NEUTRAL};
            }
            break;
        case ST_RETRACTING:
            // It sinks 8 px below home, so from the top the way down is 24 px, about 0.24 s at 100
            // px/s. The lure later restores downPos.
            if (y < downPos.y - CRAW_SINK_DEPTH) {
                transform()->SetPosition(downPos - eng::Vector3{0, CRAW_SINK_DEPTH, 0});
                vel = {};
                state = ST_ABOUTTOLURE;
                stateTimer = CRAW_LURE_DELAY;
                if (coll) coll->SetEnabled(false);
                // Sunk out of reach: a bite the ball has not yet left must not switch it back on.
                disableUntilBallLeaves = false;
                damageCode = {DCODE_NEUTRAL, DCODE_NEUTRAL};
            }
            break;
        default:
            break;
    }
}

// EndState sets shotTimer only after a miss on hard, so the pair leaves 0.2 s into the second with
// the eye open. The offset is shared by both shots and must be mirrored between them; Start faces
// it left, which matches the negative offset of the first.
void Craw::HardShots() {
    if (!RunStateTimer(shotTimer)) return;
    projectileLaunchOffset = {-CRAW_SHOT_OFFSET_X, CRAW_SHOT_OFFSET_Y, 0};
    FireProjectile({facing.x, 0, 0});
    projectileLaunchOffset = {CRAW_SHOT_OFFSET_X, CRAW_SHOT_OFFSET_Y, 0};
    FireProjectile({-facing.x, 0, 0});
}
