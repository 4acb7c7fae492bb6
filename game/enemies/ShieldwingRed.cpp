/*
 * Runs a timed cycle of circling, wind-up, dash and glide, with a feint before the dash on hard.
 * EndState picks the next state, its duration and any new velocity, and Update acts on that state
 * in the same frame. Circling sets the position directly from posTimer, while the attack leaves
 * movement to vel. Cone and shield are re-aimed while circling, winding up and feinting, and keep
 * their angle through the dash and the glide.
 */
#include "game/enemies/ShieldwingRed.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(ShieldwingRed, ShieldwingBase) {
    r.Field("state", &ShieldwingRed::state).Field("stateTimer", &ShieldwingRed::stateTimer);
}

namespace {
const bool shieldwingRedAnims =
    eng::AnimatorRequirements::Declare("ShieldwingRed", {{"ShieldwingRed_Fly"}, {"ShieldwingRed_Die"}});
constexpr float DEG = 3.14159265358979f / 180;
}  // namespace

ShieldwingRed::ShieldwingRed() {
    SPEED_FLY = {1, 1};
    RADIUS_FLY = {16, 16};
    SPEED_SHIELD = {270, 270};
    SPEED_ATTACK = {250, 200};
    ATTACK_DELAY = {0.5f, 0.5f};
    spriteNumOffset = 15;
}

void ShieldwingRed::Start() {
    Enemy::Start();
    facing = FACING_RIGHT;
    SetUpShieldwing(RADIUS_FLY[dif]);
    PlaceShield(SHIELDWING_START_ANGLE);
    state = ST_CIRCLING;
    stateTimer = FIRST_CIRCLE_TIME;
}

// Circling moves the root without vel, so the answer there is the last frame's displacement.
eng::Vector3 ShieldwingRed::GetVel() { return state == ST_CIRCLING ? ShieldwingBase::GetVel() : vel; }

eng::Vector3 ShieldwingRed::TowardBall() const {
    return (BallPosition() - transform()->position()).normalized();
}

eng::Vector3 ShieldwingRed::FeintDirection(eng::Vector3 toBall, bool ballLeft, bool atOrAboveCamera) {
    // Counterclockwise is positive: from the upper half the feint bends down, from the lower up.
    const float turn = (ballLeft == atOrAboveCamera ? 1.0f : -1.0f) * FEINT_ANGLE * DEG;
    // A plain rotation, so the length is kept: with the ball to the left and the bearer above the
    // camera's height, (-1, 0) turns by +30 degrees to about (-0.87, -0.5).
    return {toBall.x * std::cos(turn) - toBall.y * std::sin(turn), toBall.x * std::sin(turn) + toBall.y * std::cos(turn),
            0};
}

void ShieldwingRed::MoveShield() {
    shieldDestAngle = BallAngle();
    const float diff = WrappedDiff(shieldCurAngle, shieldDestAngle);
    // At 60 frames a second a step is 4.5 degrees, less than the band, so the shield arrives
    // without passing the ball's angle.
    if (std::fabs(diff) > SHIELD_SNAP_BAND)
        shieldCurAngle += (diff >= 0 ? 1.0f : -1.0f) * SPEED_SHIELD[dif] * TimeKeeper::capDeltaTime;
    else
        shieldCurAngle = shieldDestAngle;
    PlaceShield(shieldCurAngle);
}

void ShieldwingRed::DoLogic() {
    // The phase advances only here, so it stands still during an attack.
    posTimer += SPEED_FLY[dif] * TimeKeeper::capDeltaTime;
    lastPos = transform()->position();
    transform()->SetPosition(basePos + eng::Vector3{std::sin(posTimer), std::cos(posTimer), 0} * RADIUS_FLY[dif]);
    MoveShield();
}

void ShieldwingRed::Update() {
    if (PausedOrAsleep(RED_WINDOW)) return;
    Enemy::Update();
    const float dt = TimeKeeper::capDeltaTime;
    if (health <= 0) {
        TumbleLooseShield();
        vel.x += facing.x * std::fabs(vel.y) * DEATH_CURVE * dt;
        return;
    }
    // This runs before the switch, so that EndState has recentred a resumed circle by the time
    // DoLogic places the root on it.
    if (RunStateTimer(stateTimer)) EndState();
    switch (state) {
        case ST_CIRCLING:
            DoLogic();
            break;
        case ST_PREATTACK:
        case ST_FIRSTATTACK:
            MoveShield();
            break;
        case ST_POSTATTACK:
            // Exponential decay gives the same slowing at any frame rate; over 0.7 s it leaves
            // exp(-4.2), about 1.5 percent of the dash speed.
            vel = vel * std::exp(-GLIDE_STOP_RATE * dt);
            break;
        default:
            break;  // the dash: it flies on by vel and the shield holds still
    }
    RunTurnAbout();
}

void ShieldwingRed::EndState() {
    switch (state) {
        case ST_CIRCLING:
            state = ST_PREATTACK;
            stateTimer = WINDUP_TIME;
            if (anim) anim->speed = WINDUP_ANIM_SPEED;
            break;
        case ST_PREATTACK:
            if (anim) anim->speed = 1;
            if (dif == 1) {
                const eng::Camera* cam = eng::Camera::main();
                const float camY = cam ? cam->transform()->position().y : 0;
                const eng::Vector3 p = transform()->position();
                state = ST_FIRSTATTACK;
                stateTimer = FEINT_TIME;
                // On hard the feint flies at 200 * 1.5 = 300; normal skips it and dashes at 250.
                vel = FeintDirection(TowardBall(), BallPosition().x < p.x, p.y >= camY) * SPEED_ATTACK[dif] *
                      FEINT_BOOST;
            } else {
                state = ST_ATTACKING;
                stateTimer = DASH_TIME;
                vel = TowardBall() * SPEED_ATTACK[dif];
            }
            PlaySound(SOUND_ATTACK);
            break;
        case ST_FIRSTATTACK:
            state = ST_ATTACKING;
            stateTimer = HARD_DASH_TIME;
            // The line is taken again from where the feint ended, so the dash goes for the ball's
            // present place.
            vel = TowardBall() * SPEED_ATTACK[dif];
            PlaySound(SOUND_ATTACK);
            break;
        case ST_ATTACKING:
            state = ST_POSTATTACK;
            stateTimer = GLIDE_TIME;
            break;
        case ST_POSTATTACK:
            // The circle resumes from where the glide ended, at the phase it had.
            basePos = transform()->position() -
                      eng::Vector3{std::sin(posTimer), std::cos(posTimer), 0} * RADIUS_FLY[dif];
            state = ST_CIRCLING;
            stateTimer = ATTACK_DELAY[dif];
            // Cleared so that the next wind-up hangs in place, as that state sets no velocity of
            // its own.
            vel = {};
            break;
        default:
            break;
    }
}

void ShieldwingRed::Die() {
    Enemy::Die();
    if (eng::Random::value() < 0.5f) facing.x = -facing.x;
    transform()->SetLocalScale({facing.x, facing.y, 1});
    vel.x = -DEATH_DRIFT * facing.x;
    // Taken before LoosenShield detaches the shield. Multiplying by facing.x carries the mirroring
    // just given to the root into the throw.
    const eng::Vector3 local = ShieldLocal();
    LoosenShield({facing.x * DEAD_SHIELD_THROW_X * local.x, DEAD_SHIELD_THROW_Y * local.y, 0});
    PlaySound(SOUND_DIEEXTRA);
}
