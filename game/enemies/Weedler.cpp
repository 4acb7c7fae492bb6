/*
 * Runs a cycle of hiding, emerging, looking, firing and ducking. The states that wait are ended by
 * stateTimer through EndState, while the two that move are ended in Update once the position
 * passes upPos or downPos. Collider and damage codes change along with the cycle, so a new state
 * has to set them too.
 */
#include "game/enemies/Weedler.h"

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/state/TimeKeeper.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(Weedler, Enemy) {
    r.Field("state", &Weedler::state).Field("stateTimer", &Weedler::stateTimer).Field("shotTimer", &Weedler::shotTimer);
}

namespace {
[[maybe_unused]] const bool weedlerAnims = eng::AnimatorRequirements::Declare(
    "Weedler", {{"Weedler_Hide"}, {"Weedler_Look"}, {"Weedler_Shoot"}, {"Weedler_Die"}});
}  // namespace

Weedler::Weedler() {
    UPSPEED = {50, 120};
    DOWNSPEED = {30, 60};
    HIDETIME = {2, 0.95f};
    LOOKTIME = {0.75f, 0.75f};
    STARTHIDETIME = {1.5f, 0.95f};
}

void Weedler::Start() {
    Enemy::Start();
    transform()->Translate({0, -WEEDLER_SINK, 0});
    projectileLaunchOffset = {0, WEEDLER_LAUNCH_DROP, 0};
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = 1;
    walkOnBlocks = false;
    vel = {};
    state = ST_HIDING;
    stateTimer = STARTHIDETIME[dif];
    facing = FACING_LEFT;
    // Read after the sink: the low stop is 16 below the placed point and the high stop, 10 above
    // that, is 6 below it.
    downPos = transform()->position();
    upPos = downPos + eng::Vector3{0, WEEDLER_RISE, 0};
    shotTimer = WEEDLER_SHOT_TIME;
}

bool Weedler::Lidded() const {
    if (!mapC) return false;
    const eng::Vector3 p = transform()->position();
    return mapC->MapContents(p.x, p.y + WEEDLER_LID_PROBE) == MapContainer::HITTABLE;
}

void Weedler::Update() {
    if (PausedOrAsleep(WEEDLER_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;

    FaceBall();
    const bool lidded = Lidded();
    // Under a lid the timer is not even run, so the time left is kept and goes on once the block
    // is gone.
    if (!lidded && RunStateTimer(stateTimer)) EndState();

    const eng::Vector3 p = transform()->position();
    switch (state) {
        case ST_DUCKING:
            // The frame that passes the stop is snapped back onto it; otherwise the overshoot
            // would add up from one cycle to the next.
            if (p.y < downPos.y) {
                transform()->SetPosition(downPos);
                vel = {};
                state = ST_HIDING;
                stateTimer = HIDETIME[dif];
                if (coll) coll->SetEnabled(false);
                damageCode = {DCODE_NEUTRAL, DCODE_NEUTRAL};
                shotTimer = WEEDLER_SHOT_TIME;
                PlayStateAnimation("Hide");
            }
            break;
        case ST_EMERGING:
            if (p.y > upPos.y) {
                transform()->SetPosition(upPos);
                vel = {};
                state = ST_LOOKING;
                PlayStateAnimation("Look");
                stateTimer = LOOKTIME[dif];
            }
            break;
        case ST_HIDING:
            if (dif == 1 && !lidded) {
                if (shotTimer > 0) shotTimer -= TimeKeeper::capDeltaTime;
                if (shotTimer <= 0) {
                    // Adding instead of assigning carries the overshoot: a timer at -0.01 goes on
                    // from 0.29. The 0.95 s hide on hard thus has room for three shots, at about
                    // 0.3, 0.6 and 0.9 s.
                    shotTimer += WEEDLER_SHOT_TIME;
                    FireProjectile({});
                }
            }
            break;
        default:
            break;
    }
}

// Emerging and ducking have no case here, so a timer that runs out during a move changes nothing.
void Weedler::EndState() {
    switch (state) {
        case ST_HIDING:
            state = ST_EMERGING;
            if (coll) coll->SetEnabled(true);
            vel = {0, UPSPEED[dif], 0};
            damageCode = {DCODE_LOSE, DCODE_LOSE};
            break;
        case ST_LOOKING:
            state = ST_FIRING;
            stateTimer = LOOKTIME[dif];
            // Hard skips the shot but still waits out this state, so on both difficulties it stays
            // up for two look times, 1.5 s.
            if (dif == 0) {
                PlayStateAnimation("Shoot");
                FireProjectile({});
            }
            break;
        case ST_FIRING:
            state = ST_DUCKING;
            vel = {0, -DOWNSPEED[dif], 0};
            break;
        default:
            break;
    }
}
