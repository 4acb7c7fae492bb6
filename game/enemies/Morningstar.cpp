/*
 * Moves a target point, starDest, and lets the head chase it while the chain links are laid out
 * between pivot and head. The timed states only choose where the target goes: round a circle while
 * idle, or to a fixed point for the wind-up, throw and pull back. All these points are local to
 * the mirrored body, so positive x is left in the world. PlaceStar also records the head's
 * previous position, which MorningstarStar reads to tell an outward swing from a return. After
 * death the same pieces are cut loose and ChainFall moves them instead.
 */
#include "game/enemies/Morningstar.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/MorningstarStar.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(Morningstar, Enemy) {
    r.Field("state", &Morningstar::state)
        .Field("stateTimer", &Morningstar::stateTimer)
        .Field("mySprite", &Morningstar::mySprite)
        .Field("star", &Morningstar::star)
        .Field("chain", &Morningstar::chain)
        .Field("starDestAngle", &Morningstar::starDestAngle)
        .Field("starDestDist", &Morningstar::starDestDist)
        .Field("starSpeed", &Morningstar::starSpeed)
        .Field("activated", &Morningstar::activated)
        .Field("turnTimer", &Morningstar::turnTimer);
}

namespace {
[[maybe_unused]] const bool morningstarAnims = eng::AnimatorRequirements::Declare(
    "Morningstar", {{"Morningstar_Idle"}, {"Morningstar_Turn"}, {"Morningstar_Throw"}, {"Morningstar_Wait"},
                    {"Morningstar_Catch"}, {"Morningstar_Die"}});

constexpr float DEG2RAD = 3.14159265358979323846f / 180;

// a modulo m, in [0, m).
float Wrap(float a, float m) {
    float r = std::fmod(a, m);
    if (r < 0) r += m;
    // A tiny negative a plus m can round to m itself, which would break the half-open range, so
    // that case becomes 0. An ordinary one such as -30 with m 360 gives 330.
    return r >= m ? 0 : r;
}
}  // namespace

Morningstar::Morningstar() {
    NEAR_DIST = {30, 30};
    FAR_DIST = {40, 40};
    ATTACK_DIST = {80, 80};
    ROTATE_SPEED = {200, 300};
    CHANGE_RATE = {2, 1.5f};
}

void Morningstar::Start() {
    Enemy::Start();
    // The body's own sprite child draws it and plays its animations, not the head or a link.
    if (mySprite) {
        if (auto* r = mySprite->GetComponent<eng::SpriteRenderer>()) rend = r;
        if (auto* a = mySprite->GetComponent<eng::Animator>()) anim = a;
    }
    if (!starScript && star) starScript = star->GetComponent<MorningstarStar>();
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    damageVector = {-1, 0, 0};
    damageRange = 170;
    vel = {};
    walkOnBlocks = true;

    // The base step keeps the object's scale at facing: this holds it mirrored.
    facing = FACING_LEFT;
    transform()->SetLocalScale(FACING_LEFT);
    // A second mirror inside the mirrored body cancels the first, so the head is drawn the right
    // way round.
    if (star) star->transform()->SetLocalScale({-1, 1, 0});
    // One slot more than there are links: the last one belongs to the head.
    postDeathChainVel.assign(chain.size() + 1, eng::Vector3());

    GoToIdle();
    // CheckFacing reads this scale, not spriteFacing, so if the ball is on the right the first
    // idle frame starts a turn.
    if (mySprite) mySprite->transform()->SetLocalScale({1, 1, 0});
    health = 1;
    projectileLaunchOffset = {MORNINGSTAR_LAUNCH_X, 0, 0};
    transform()->Translate({0, MORNINGSTAR_RAISE, 0});

    starDest = CirclePoint();
    if (star) star->transform()->SetLocalPosition(starDest);
    // The head is already on its mark and does not move here; the call spreads the links along the
    // chain before the first frame.
    PlaceStar();
}

// A missing ball, or one exactly above or below, counts as being on the right and gives -1.
float Morningstar::BallSide() const {
    const float bx = ball ? ball->transform()->position().x : transform()->position().x;
    return bx < transform()->position().x ? 1.0f : -1.0f;
}

// Angle 0 is straight up and 90 is local +x. With the pivot at -4 and a distance of 40, angle 90
// gives x 36, which shows 36 units to the left in the world.
eng::Vector3 Morningstar::CirclePoint() const {
    const float a = starDestAngle * DEG2RAD;
    return projectileLaunchOffset + eng::Vector3{std::sin(a), std::cos(a), 0} * starDestDist;
}

void Morningstar::SetSpinPitch(float pitch) {
    if (sounds.size() > SOUND_SPIN && sounds[SOUND_SPIN]) sounds[SOUND_SPIN]->SetPitch(pitch);
}

void Morningstar::PlaySpinIfNear() {
    if (ScreenDistH() < MORNINGSTAR_HEAR_RANGE) PlaySound(SOUND_SPIN);
}

void Morningstar::GoToIdle() {
    // Has to come first: it sets the spriteFacing that gives starSpeed its sign below.
    SpriteFaceBall();
    PlayStateAnimation("Idle");
    state = ST_IDLEFAR;
    starDestDist = FAR_DIST[dif];
    // Opposite the ball: the wide circle starts on the far side.
    const eng::Vector3 p = transform()->position();
    const eng::Vector3 b = ball ? ball->transform()->position() : p;
    const eng::Vector3 d = b - p;
    float u = 180;
    // The clamp keeps rounding from pushing the ratio past 1, where acos gives NaN. A ball
    // straight above gives u 0 and a start angle of 180, straight down. With no ball, or one at
    // the flail's own position, u stays 180 and the angle wraps to 0.
    if (d.x != 0 || d.y != 0) u = std::acos(std::clamp(d.y / std::hypot(d.x, d.y), -1.0f, 1.0f)) / DEG2RAD;
    starDestAngle = Wrap(u + 180, 360);
    // The sign follows the ball's side, so the head comes over the top towards the ball whichever
    // side that is.
    starSpeed = ROTATE_SPEED[dif] * spriteFacing.x;
    stateTimer = CHANGE_RATE[dif];
    SetSpinPitch(MORNINGSTAR_PITCH_FAR);
}

void Morningstar::SpriteFaceBall() {
    spriteFacing = {BallSide(), 1, spriteFacing.z};
    if (mySprite) mySprite->transform()->SetLocalScale(spriteFacing);
    // The pivot changes sides with the sprite, staying 4 units from the centre on the side away
    // from the ball.
    projectileLaunchOffset = {MORNINGSTAR_LAUNCH_X * spriteFacing.x, 0, 0};
}

void Morningstar::CheckFacing() {
    // Judged by the same rule SpriteFaceBall turns by, so a ball straight above cannot start a
    // turn that never settles.
    const float shown = mySprite ? mySprite->transform()->localScale().x : spriteFacing.x;
    if (BallSide() != (shown >= 0 ? 1.0f : -1.0f)) {
        PlayStateAnimation("Turn");
        turnTimer = MORNINGSTAR_TURN_TIME;
    }
}

// While a turn is running the facing is not checked again, so the animation starts once per turn.
// The side is read afresh when the timer ends, in case the ball has crossed back.
void Morningstar::HandleTurn() {
    if (turnTimer <= 0) {
        CheckFacing();
        return;
    }
    if (RunStateTimer(turnTimer)) SpriteFaceBall();
}

void Morningstar::SpinStar() {
    const float next = starDestAngle + starSpeed * TimeKeeper::capDeltaTime;
    const float before = Wrap(starDestAngle, 180);
    const float after = Wrap(next, 180);
    // Passing straight above or below the pivot: the half-turn position wraps the way it travels.
    const bool passed = starSpeed > 0 ? after < before : starSpeed < 0 ? after > before : false;
    if (passed) PlaySpinIfNear();
    starDestAngle = Wrap(next, 360);
    starDest = CirclePoint();
}

void Morningstar::PlaceStar() {
    if (!star) return;
    eng::Transform* t = star->transform();
    // Must be saved before the head moves, or MorningstarStar::MovingOutward would compare the
    // position with itself.
    if (starScript) starScript->lastPos = t->localPosition();
    // At 1/60 s the head covers a sixth of the remaining gap. The upper clamp stops it from
    // overshooting its mark on a frame longer than 0.1 s.
    const float k = std::clamp(MORNINGSTAR_FOLLOW * TimeKeeper::capDeltaTime, 0.0f, 1.0f);
    const eng::Vector3 head = t->localPosition() + (starDest - t->localPosition()) * k;
    t->SetLocalPosition(head);
    const float n = static_cast<float>(chain.size());
    for (size_t i = 0; i < chain.size(); ++i) {
        if (!chain[i]) continue;
        // Leaves a gap at both ends: four links sit at 0.25, 0.42, 0.58 and 0.75 of the way from
        // pivot to head.
        const float f = (static_cast<float>(i) + 1.5f) / (n + 2);
        chain[i]->transform()->SetLocalPosition(projectileLaunchOffset + (head - projectileLaunchOffset) * f);
    }
}

void Morningstar::Update() {
    CheckPauseStatus();
    if (paused) return;
    if (health > 0) {
        if (ScreenDistH() > MORNINGSTAR_WINDOW && !activated) return;
        activated = true;
    } else {
        activated = true;
        // A dead flail skips the distance test, so its pieces go on falling wherever the screen
        // is.
        ChainFall();
    }
    Enemy::Update();
    if (health <= 0) return;

    // On normal one round lasts 2 + 1 + 0.3 + 0.5 + 0.25 = 4.05 s; the wind-up is the one step
    // that does not scale with CHANGE_RATE.
    if (RunStateTimer(stateTimer)) {
        switch (state) {
            case ST_IDLEFAR:
                state = ST_IDLENEAR;
                starDestDist = NEAR_DIST[dif];
                stateTimer = MORNINGSTAR_NEAR_SHARE * CHANGE_RATE[dif];
                starSpeed = 2 * ROTATE_SPEED[dif] * (starSpeed < 0 ? -1.0f : 1.0f);
                SetSpinPitch(MORNINGSTAR_PITCH_NEAR);
                break;
            case ST_IDLENEAR:
                state = ST_PRETHROW;
                SpriteFaceBall();
                // Drops a half-finished turn, since the sprite has just been faced; left running,
                // it would resume at the next idle.
                turnTimer = 0;
                PlayStateAnimation("Throw");
                starDest = {MORNINGSTAR_WINDUP_X * spriteFacing.x, MORNINGSTAR_WINDUP_Y, 0};
                stateTimer = MORNINGSTAR_PRETHROW_TIME;
                SetSpinPitch(MORNINGSTAR_PITCH_THROW);
                PlaySpinIfNear();
                break;
            case ST_PRETHROW: {
                state = ST_THROW;
                PlayStateAnimation("Wait");
                const eng::Vector3 p = transform()->position();
                eng::Vector3 d = (ball ? ball->transform()->position() : p) - p;
                d = d.sqrMagnitude() > 0 ? d.normalized() : eng::Vector3();
                // x negated for the mirrored frame: the head flies at the ball.
                starDest = eng::Vector3{-d.x, d.y, d.z} * ATTACK_DIST[dif];
                stateTimer = MORNINGSTAR_THROW_SHARE * CHANGE_RATE[dif];
                PlaySpinIfNear();
                break;
            }
            case ST_THROW:
                state = ST_WAIT;
                PlayStateAnimation("Catch");
                starDest = {MORNINGSTAR_WINDUP_X * spriteFacing.x, MORNINGSTAR_WINDUP_Y, 0};
                stateTimer = MORNINGSTAR_WAIT_SHARE * CHANGE_RATE[dif];
                break;
            case ST_WAIT:
            default:
                GoToIdle();
                break;
        }
    }
    // Tested after the switch, so a wind-up begun this frame keeps its target instead of having it
    // overwritten by the circle, and a return to idle gets its circle point at once.
    if (state == ST_IDLEFAR || state == ST_IDLENEAR) {
        HandleTurn();
        SpinStar();
    }
    PlaceStar();
}

void Morningstar::Die() {
    Enemy::Die();
    if (sounds.size() > SOUND_CHAINBREAK && sounds[SOUND_CHAINBREAK]) {
        sounds[SOUND_CHAINBREAK]->SetPitch(eng::Random::Range(MORNINGSTAR_BREAK_PITCH_LOW, MORNINGSTAR_BREAK_PITCH_HIGH));
        sounds[SOUND_CHAINBREAK]->Play();
    }
    if (starScript && starScript->coll) starScript->coll->SetEnabled(false);
    postDeathChainVel.resize(chain.size() + 1);
    for (auto& v : postDeathChainVel) {
        const float a = static_cast<float>(eng::Random::Range(-MORNINGSTAR_BURST_SPREAD, MORNINGSTAR_BURST_SPREAD)) * DEG2RAD;
        // Up turned by a (counter-clockwise for positive a).
        v = eng::Vector3{-std::sin(a), std::cos(a), 0} * MORNINGSTAR_BURST_SPEED;
    }
    for (auto& link : chain)
        if (link) link->transform()->SetParent(nullptr, true);
    // Off the body, the pieces no longer move with it. A head without a parent also makes
    // MorningstarStar::Update keep the collider off, which would otherwise come back on.
    if (star) star->transform()->SetParent(nullptr, true);
}

void Morningstar::ChainFall() {
    const float dt = TimeKeeper::capDeltaTime;
    // The smaller size guards the indexing should the two lists differ in length.
    const size_t n = std::min(chain.size(), postDeathChainVel.size());
    for (size_t i = 0; i < n; ++i)
        if (chain[i]) chain[i]->transform()->Translate(postDeathChainVel[i] * dt);
    if (star && postDeathChainVel.size() > chain.size())
        star->transform()->Translate(postDeathChainVel[chain.size()] * dt);
    for (auto& v : postDeathChainVel) v.y -= MORNINGSTAR_PIECE_GRAVITY * dt;
}
