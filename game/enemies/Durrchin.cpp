/*
 * Alternates a spike between two diagonals while the body bobs around its start point. Two timers
 * take turns: when stateTimer runs out StartSwing arms switchTimer, and when that runs out
 * EndSwing flips the state and rearms stateTimer. The state, damageVector and the mirrored polygon
 * collider have to change together, since CalcDamageAngle judges a hit by damageVector while coll
 * follows the shape that is switched on.
 */
#include "game/enemies/Durrchin.h"

#include <cmath>

#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/state/TimeKeeper.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(Durrchin, Enemy) { r.Field("state", &Durrchin::state).Field("stateTimer", &Durrchin::stateTimer); }

namespace {
const bool durrchinAnims = eng::AnimatorRequirements::Declare("Durrchin", {{"Durrchin_LeftWarning"},
                                                                           {"Durrchin_RightWarning"},
                                                                           {"Durrchin_LeftRight"},
                                                                           {"Durrchin_RightLeft"},
                                                                           {"Durrchin_Die"}});

constexpr double VECTOR_EPSILON = 1e-15;
constexpr float DURR_PITCH_LOW = 0.8f, DURR_PITCH_HIGH = 1.2f;

double AngleBetween(eng::Vector3 a, eng::Vector3 b) {
    const double lengths = static_cast<double>(a.magnitude()) * b.magnitude();
    if (lengths < VECTOR_EPSILON) return 0;
    double q = eng::Vector3::Dot(a, b) / lengths;
    // Rounding can push the quotient just past 1, where acos returns NaN.
    q = q < -1 ? -1 : (q > 1 ? 1 : q);
    return std::acos(q) * 180.0 / 3.14159265358979323846;
}
}  // namespace

Durrchin::Durrchin() {
    SWITCH_RATE = {1.5f, 1};
    DIST_FLOAT = {5, 15};
}

void Durrchin::Start() {
    Enemy::Start();
    damageRange = DURRCHIN_SPIKE_RANGE;
    damageVector = {-1, 1, 0};
    damageCode = {DCODE_WIN, DCODE_LOSE};
    state = ST_LEFT;
    health = 1;
    walkOnBlocks = true;
    facing = FACING_RIGHT;
    vel = {};
    basePos = transform()->position();
    // On normal an odd column swings at about 0.01 and an even one at 1.5; a full cycle then takes
    // about 1.7 for both, so they stay out of step. Comparing with != 0 also catches negative odd
    // columns, where % gives -1.
    stateTimer = (MapContainer::XtoTilePos(basePos.x) % 2 != 0) ? DURRCHIN_ODD_FIRST_SWING : SWITCH_RATE[dif];
    deathXVelModifier = 0;
    deathYVel = DURRCHIN_DEATH_GRAVITY;

    circColl = GetComponent<eng::CircleCollider2D>();
    polyColl = gameObject()->GetComponentInChildren<eng::PolygonCollider2D>(true);
    if (polyColl) {
        polyColl->SetEnabled(true);
        polyColl->transform()->SetLocalScale({1, 1, 1});
        coll = polyColl.Get();
    }
    // Without a polygon the circle stays on all the time.
    if (circColl) circColl->SetEnabled(!polyColl);
}

int Durrchin::CalcDamageAngle() {
    if (damageCode.size() < 2) return DCODE_NEUTRAL;
    // The spike's two ends: along the cone vector or against it.
    const double half = damageRange / 2.0 + 1e-4;
    // With a range of 60, each end covers 30 degrees to either side. In ST_LEFT a hitVector of (1,
    // -1) reverses to (-1, 1), 0 degrees off, and meets the spike; (0, -1) lies 45 degrees off the
    // nearer end and meets the body.
    const bool onSpike =
        AngleBetween(-hitVector, damageVector) <= half || AngleBetween(hitVector, damageVector) <= half;
    return onSpike ? damageCode[0] : damageCode[1];
}

void Durrchin::Die() {
    Enemy::Die();
    if (circColl) circColl->SetEnabled(false);
    if (polyColl) polyColl->SetEnabled(false);
    // Cleared after Enemy::Die, so no speed set there lasts.
    vel = {};
    if (sounds.size() > SOUND_DURR && sounds[SOUND_DURR]) {
        sounds[SOUND_DURR]->SetPitch(eng::Random::Range(DURR_PITCH_LOW, DURR_PITCH_HIGH));
        sounds[SOUND_DURR]->Play();
    }
}

void Durrchin::Update() {
    if (PausedOrAsleep(DURRCHIN_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    const float dt = TimeKeeper::capDeltaTime;
    if (RunStateTimer(stateTimer))
        StartSwing();
    else if (stateTimer > 0 && stateTimer < DURRCHIN_WARNING_TIME)
        PlayStateAnimation(state == ST_LEFT ? "LeftWarning" : "RightWarning");
    if (RunStateTimer(switchTimer)) EndSwing();

    posTimer += dt;
    // Computed from basePos each frame, not added up, so the bob cannot drift; on normal it spans
    // 5 either way.
    transform()->SetPosition(basePos +
                             eng::Vector3{0, 1, 0} * (std::sin(DURRCHIN_FLOAT_RATE * posTimer) * DIST_FLOAT[dif]));
}

void Durrchin::StartSwing() {
    PlaySound(SOUND_SWITCH);
    // The state still names the old side here; it changes in EndSwing.
    PlayStateAnimation(state == ST_LEFT ? "LeftRight" : "RightLeft");
    switchTimer = DURRCHIN_SWING_TIME;
    // The polygon is mirrored only for the two resting diagonals, so the circle stands in until
    // the swing ends.
    if (polyColl) polyColl->SetEnabled(false);
    if (circColl) {
        circColl->SetEnabled(true);
        coll = circColl.Get();
    }
}

void Durrchin::EndSwing() {
    stateTimer = SWITCH_RATE[dif];
    if (circColl && polyColl) circColl->SetEnabled(false);
    if (state == ST_LEFT) {
        state = ST_RIGHT;
        damageVector = {1, 1, 0};
    } else {
        state = ST_LEFT;
        damageVector = {-1, 1, 0};
    }
    if (polyColl) {
        // A scale of -1 mirrors the shape to the other diagonal, using the state just set above.
        polyColl->transform()->SetLocalScale({state == ST_RIGHT ? -1.0f : 1.0f, 1, 1});
        polyColl->SetEnabled(true);
        coll = polyColl.Get();
    }
}
