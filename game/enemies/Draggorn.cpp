/*
 * Runs a state machine that loops through walking, winding up, firing and a short recovery, with
 * turning as a detour from the walk and a throw started by a survived hit. One stateTimer drives
 * the loop: when it runs out, EndState picks the next state and sets its time, and the switch in
 * Update then does that state's work in the same frame. Walk and Breathe do most of that work, and
 * Index() selects speeds and times by colour and difficulty.
 */
#include "game/enemies/Draggorn.h"

#include <cmath>

#include "engine/anim/AnimHash.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(Draggorn, Enemy) {
    r.Field("state", &Draggorn::state)
        .Field("stateTimer", &Draggorn::stateTimer)
        .Field("isBlue", &Draggorn::isBlue)
        .Field("activated", &Draggorn::activated);
}

namespace {
const std::vector<eng::AnimatorRequirements::State> DraggornStates(const std::string& name) {
    return {{name + "_Walk"},   {name + "_PreAttack"}, {name + "_Attack"}, {name + "_AttackTurn"},
            {name + "_PostAttack"}, {name + "_Turn"},  {name + "_Trapped"}, {name + "_Die"}};
}
const bool draggornAnims = eng::AnimatorRequirements::Declare("Draggorn", DraggornStates("Draggorn"));
const bool draggornBlueAnims = eng::AnimatorRequirements::Declare("DraggornBlue", DraggornStates("DraggornBlue"));
constexpr float DRAGGORN_AIM_MIN = 1e-5f;
constexpr float DRAGGORN_DEG = 3.14159265f / 180;

// Gives a unit direction, or zero when the points almost coincide, which avoids a division by zero
// when there is no ball to aim at.
eng::Vector3 Toward(eng::Vector3 from, eng::Vector3 to) {
    const eng::Vector3 d = to - from;
    const float len = d.magnitude();
    return len < DRAGGORN_AIM_MIN ? eng::Vector3() : d * (1 / len);
}

// Counter-clockwise by degrees, about the view axis.
eng::Vector3 Turned(eng::Vector3 v, float degrees) {
    const float c = std::cos(degrees * DRAGGORN_DEG), s = std::sin(degrees * DRAGGORN_DEG);
    return {v.x * c - v.y * s, v.x * s + v.y * c, 0};
}
}  // namespace

std::array<float, 4> Draggorn::SPEED_WALK{};
std::array<float, 4> Draggorn::SHOT_RATE{};
std::array<float, 4> Draggorn::FIRE_TIME{};
std::array<float, 4> Draggorn::WALK_TIME{};
std::array<float, 2> Draggorn::CHARGE_TIME{};
std::array<int, 2> Draggorn::BASE_HEALTH{};

Draggorn::Draggorn() {
    // The tables are static and shared, so each new instance writes the same values again. Index()
    // gives dif + 2 * isBlue: blue on hard reads entry 3.
    SPEED_WALK = {40, 40, 60, 60};
    SHOT_RATE = {0.15f, 0.15f, 0.3f, 0.3f};
    FIRE_TIME = {1, 1.3f, 0.8f, 0.8f};
    WALK_TIME = {3, 3, 2, 2};
    CHARGE_TIME = {0.5f, 0.3f};
    BASE_HEALTH = {1, 2};
}

void Draggorn::Start() {
    Enemy::Start();
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = BASE_HEALTH[dif];
    walkOnBlocks = true;
    treatSlopesAsSolid = true;
    vel = {-SPEED_WALK[Index()], 0, 0};
    facing = FACING_LEFT;
    state = ST_WALKING;
    stateTimer = isBlue ? 0.8f : 1.0f;
    transform()->Translate({0, DRAGGORN_LIFT, 0});
    projectileLaunchOffset = {-6, -4, 0};
}

void Draggorn::PlayColourAnimation(const std::string& name) {
    if (!anim) return;
    // The data names the states after the object; one placed under another name falls back to
    // its colour's own states.
    const std::string own = gameObject()->name + "_" + name;
    // An object named "Guard" with isBlue set looks for "Guard_Walk", and without such a state
    // plays "DraggornBlue_Walk".
    anim->Play(anim->HasState(0, eng::AnimHash(own)) ? own : std::string(isBlue ? "DraggornBlue_" : "Draggorn_") + name);
}

void Draggorn::GoToState(int st) {
    // Any state but the wind-up is ignored; EndState, OnHit and Walk assign the others directly.
    if (st != ST_CHARGING) return;
    state = ST_CHARGING;
    stateTimer = CHARGE_TIME[dif];
    FaceBall();
    PlayColourAnimation("PreAttack");
    vel = {};
}

void Draggorn::OnHit() {
    Enemy::OnHit();
    if (health <= 0) return;
    // Hurt or only clanking while invincible, it is thrown away from the nearer wall.
    PlayColourAnimation("Die");
    // The old stateTimer is left as it is, but EndState has no case for this state, so only
    // touching down ends the throw.
    state = ST_JUMPING;
    // With walls 20 away on the left and 50 on the right it faces left, and the negated facing
    // throws it right at 300. A tie throws it left.
    facing = wallDistance[TOUCHINGWALL_LEFT] < wallDistance[TOUCHINGWALL_RIGHT] ? FACING_LEFT : FACING_RIGHT;
    vel = {-DRAGGORN_THROW_SPEED * facing.x, DRAGGORN_THROW_RISE, 0};
}

bool Draggorn::OnHitByFireball(eng::Vector3) { return false; }

void Draggorn::Update() {
    CheckPauseStatus();
    if (OnScreen(DRAGGORN_WAKE_MARGIN)) activated = true;
    // In place of an activity window: asleep until first seen, then never again.
    if (paused || (health > 0 && !activated)) return;
    Enemy::Update();
    if (health <= 0) return;

    if (RunStateTimerFromZero(stateTimer)) {
        // Cleared before EndState, which sets the time of the state it enters.
        stateTimer = 0;
        EndState();
    }

    switch (state) {
        case ST_JUMPING:
            ApplyFall(DRAGGORN_THROW_FALL);
            if (TouchedDown()) {
                GoToState(ST_CHARGING);
                // Has to follow GoToState, which sets the usual wind-up; on hard this lengthens
                // 0.3 to 0.5.
                stateTimer = DRAGGORN_LANDING_CHARGE;
                // With no ground under its centre it is moved 4 to the left if that side has
                // ground, otherwise to the right.
                if (!onGround[ONGROUND_CENTER])
                    transform()->Translate({onGround[ONGROUND_LEFT] ? -DRAGGORN_LANDING_NUDGE : DRAGGORN_LANDING_NUDGE, 0, 0});
            }
            break;
        case ST_FIRING:
            Breathe();
            break;
        case ST_WALKING:
            Walk();
            break;
        default:
            break;
    }
}

void Draggorn::EndState() {
    const int i = Index();
    switch (state) {
        case ST_WALKING:
            GoToState(ST_CHARGING);
            break;
        case ST_CHARGING:
            state = ST_FIRING;
            shotTimer = 0;
            stateTimer = FIRE_TIME[i];
            target = ball ? ball->transform()->position() : transform()->position();
            break;
        case ST_FIRING:
            PlayColourAnimation("PostAttack");
            state = ST_POSTATTACK;
            vel = {};
            stateTimer = DRAGGORN_POSTATTACK_TIME;
            break;
        case ST_POSTATTACK:
            state = ST_WALKING;
            stateTimer = WALK_TIME[i];
            vel = {facing.x * SPEED_WALK[i], 0, 0};
            PlayColourAnimation("Walk");
            break;
        case ST_TURNING:
            state = ST_WALKING;
            vel = cachedVel;
            facing.x = -facing.x;
            // The walk resumes with the time it had before the turn, but at least 0.05: a cached
            // 0.01 becomes 0.05.
            stateTimer = cachedTimer > DRAGGORN_TURN_TIME ? cachedTimer : DRAGGORN_TURN_TIME;
            PlayColourAnimation("Walk");
            break;
        default:
            break;
    }
}

void Draggorn::Breathe() {
    const float dt = TimeKeeper::capDeltaTime;
    const eng::Vector3 p = transform()->position();
    const eng::Vector3 ballPos = ball ? ball->transform()->position() : p;
    shotTimer -= dt;
    // Exponential decay slows it by the same share at any frame rate; over the 0.15 between green
    // shots, 75 falls to about 23.
    vel = vel * std::exp(-DRAGGORN_RECOIL_DECAY * dt);
    FaceBall();
    // Fire straight up or down looks different from fire ahead.
    PlayColourAnimation(3 * std::fabs(ballPos.x - p.x) < std::fabs(ballPos.y - p.y) ? "AttackTurn" : "Attack");
    if (shotTimer > 0) return;
    float recoil;
    if (isBlue) {
        const eng::Vector3 d = Toward(p, target) * DRAGGORN_SHOT_SPEED;
        // For a middle shot flying right at 250, the turns by 40 degrees give about (192, -161)
        // and (192, 161).
        FireProjectile(Turned(d, -DRAGGORN_FAN_ANGLE));
        FireProjectile(d);
        FireProjectile(Turned(d, DRAGGORN_FAN_ANGLE));
        recoil = target.x < p.x ? 1.0f : -1.0f;
    } else {
        FireProjectile(Toward(p, ballPos) * DRAGGORN_SHOT_SPEED);
        recoil = ballPos.x < p.x ? 1.0f : -1.0f;
    }
    // The recoil never carries it over a ledge.
    const bool footing = recoil < 0 ? onGround[ONGROUND_LEFT] : onGround[ONGROUND_RIGHT];
    // Setting vel, not adding to it, keeps repeated shots from building up speed beyond 75.
    vel = footing ? eng::Vector3{DRAGGORN_RECOIL * recoil, 0, 0} : eng::Vector3();
    shotTimer += SHOT_RATE[Index()];
}

void Draggorn::Walk() {
    const float speed = SPEED_WALK[Index()];
    if (CheckIfTrapped()) {
        vel = {};
        PlayColourAnimation("Trapped");
        return;
    }
    // Ledges and walls turn the walk, never the facing.
    if (vel.x < 0 && (!onGround[ONGROUND_LEFT] || touchingWall[TOUCHINGWALL_LEFT])) vel = {speed, 0, 0};
    if (vel.x > 0 && (!onGround[ONGROUND_RIGHT] || touchingWall[TOUCHINGWALL_RIGHT])) vel = {-speed, 0, 0};
    if (FacingBall()) {
        PlayColourAnimation("Walk");
        // WalkDir is 1 when it walks the way it faces and -1 when it walks backwards: facing left
        // (-1) and moving right gives -1.
        if (anim) anim->SetFloat("WalkDir", vel.x < 0 ? -facing.x : facing.x);
    } else {
        state = ST_TURNING;
        // The turn reuses stateTimer and stops the walk, so both are saved for EndState, which
        // also flips the facing.
        cachedTimer = stateTimer;
        cachedVel = vel;
        vel = {};
        stateTimer = DRAGGORN_TURN_TIME;
        PlayColourAnimation("Turn");
    }
}
