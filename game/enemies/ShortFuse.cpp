/*
 * Walks, closes up and bursts into a ring of shots on a chain of timers. EndState steps from
 * walking through the two closing states to Burst, and after the explosion switches the object
 * off. OnHit breaks into the chain with a knocked flight, and the landing in Update rejoins it at
 * ST_CLOSE with a shorter delay. Spikes and traps hurry the chain by cutting stateTimer to
 * FUSE_AT_ONCE, so the burst itself is still reached through EndState.
 */
#include "game/enemies/ShortFuse.h"

#include <cmath>

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/ObjectPooler.h"
#include "game/state/TimeKeeper.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(ShortFuse, Enemy) {
    r.Field("state", &ShortFuse::state).Field("stateTimer", &ShortFuse::stateTimer);
}

namespace {
[[maybe_unused]] const bool fuseAnims = eng::AnimatorRequirements::Declare(
    "ShortFuse", {{"ShortFuse_Walk"},
                  {"ShortFuse_Turn"},
                  {"ShortFuse_Close"},
                  {"ShortFuse_VeryClose"},
                  {"ShortFuse_GetHit"},
                  {"ShortFuse_Explode"},
                  {"ShortFuse_Die"}});
}  // namespace

ShortFuse::ShortFuse() {
    SPEED_WALK = {20, 20};
    POST_HIT_EXPLODE_TIME = {0.6f, 0.6f};
}

void ShortFuse::Start() {
    Enemy::Start();
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_NEUTRAL, DCODE_NEUTRAL};
    health = 1;
    walkOnBlocks = true;
    facing = FACING_LEFT;
    vel = {-SPEED_WALK[dif], 0, 0};
    state = ST_WALK;
    stateTimer = FUSE_WALK_TIME;
    transform()->Translate({0, FUSE_LIFT, 0});
    onGroundTestSizeY = FUSE_HALF_HEIGHT;
    pushStoppedBall = true;
}

void ShortFuse::OnHit() {
    // For 0.1 s after a knock further touches are ignored, so one contact lasting several frames
    // does not knock it repeatedly.
    if (justHit > 0) return;
    Enemy::OnHit();
    if (!initialized || health <= 0) return;
    state = ST_HIT;
    PlayStateAnimation("GetHit");
    PlaySound(SOUND_DAMAGE);
    stateTimer = 0;
    // Six times the hit vector plus a fixed lift: a hit of (10, 0) sends it off at (60, 100).
    vel = hitVector * FUSE_KNOCK_GAIN + eng::Vector3{0, FUSE_KNOCK_LIFT, 0};
    ReleaseContents();
    pushStoppedBall = false;
    if (op) op->SpawnImpactStars(transform()->position(), hitVector, false);
    justHit = FUSE_JUST_HIT;
}

// At (100, 50) it tests (88, 38), (88, 62), (112, 38) and (112, 62), then (100, 38) under the
// middle. Without a map nothing counts as spikes.
bool ShortFuse::TouchingSpikes() const {
    if (!mapC) return false;
    const eng::Vector3 p = transform()->position();
    const float d = FUSE_SPIKE_PROBE;
    for (float dx : {-d, d})
        for (float dy : {-d, d})
            if (mapC->MapContents(p.x + dx, p.y + dy) == MapContainer::DAMAGE) return true;
    // The corners straddle a one-tile spike it stands right on: look under its middle too.
    return mapC->MapContents(p.x, p.y - d) == MapContainer::DAMAGE;
}

void ShortFuse::Slide() {
    const float dt = TimeKeeper::capDeltaTime;
    // Exponential decay slows it alike at any frame rate: after 0.25 s about 37% of the speed is
    // left. A fuse that closed up from its walk has no speed to lose; this matters after a knock.
    vel.x *= std::exp(-FUSE_SLIDE_DAMPING * dt);
    vel.z = 0;
    if (!OnGround()) ApplyFall(FUSE_GRAVITY);
}

void ShortFuse::Update() {
    // Wraps the body instead of returning early, because the off-screen check at the end must run
    // while it sleeps too.
    if (!PausedOrAsleep(FUSE_WINDOW)) {
        Enemy::Update();
        if (health > 0 && gameObject()->activeSelf()) {
            const float dt = TimeKeeper::capDeltaTime;
            if (justHit > 0) justHit -= dt;
            if (RunStateTimer(stateTimer)) EndState();
            switch (state) {
                case ST_WALK: {
                    const float speed = SPEED_WALK[dif];
                    // It turns back only when moving toward the gap or wall. Without the direction
                    // test it would reverse again each frame until it was clear of the edge.
                    if (vel.x < 0 && (!onGround[ONGROUND_LEFT] || touchingWall[TOUCHINGWALL_LEFT]))
                        vel = {speed, 0, 0};
                    else if (vel.x > 0 && (!onGround[ONGROUND_RIGHT] || touchingWall[TOUCHINGWALL_RIGHT]))
                        vel = {-speed, 0, 0};
                    // It looks round a moment after it turned.
                    const float way = vel.x >= 0 ? 1.0f : -1.0f;
                    // The velocity turns at once, but facing follows when the 0.1 s turn animation
                    // is over. Until then the animation is not started again.
                    if (turnTimer > 0) {
                        turnTimer -= dt;
                        if (turnTimer <= 0) {
                            turnTimer = 0;
                            facing.x = way;
                        }
                    } else if (facing.x != way) {
                        PlayStateAnimation("Turn");
                        turnTimer = FUSE_TURN_TIME;
                    }
                    // Only ever shortens the count, so a trap cannot lengthen a walk that is about
                    // to end.
                    if (CheckIfTrapped() && stateTimer > FUSE_AT_ONCE) stateTimer = FUSE_AT_ONCE;
                    break;
                }
                case ST_CLOSE:
                    Slide();
                    if (TouchingSpikes()) {
                        state = ST_VCLOSE;
                        PlayStateAnimation("VeryClose");
                        stateTimer = FUSE_AT_ONCE;
                    }
                    break;
                case ST_VCLOSE:
                    Slide();
                    // Without the comparison, frames shorter than 0.01 s would refill the count as
                    // fast as it ran down and the burst would not come.
                    if (TouchingSpikes() && stateTimer > FUSE_AT_ONCE) stateTimer = FUSE_AT_ONCE;
                    break;
                case ST_HIT:
                    KnockedFlight(FUSE_GRAVITY);
                    // Needs downward speed, because in the first frames of the knock it may still
                    // be touching the ground while rising.
                    if (OnGround() && vel.y < 0) {
                        vel.y = 0;
                        state = ST_CLOSE;
                        // 0.6 s here and 0.5 s in ST_VCLOSE make the burst come 1.1 s after
                        // landing.
                        stateTimer = POST_HIT_EXPLODE_TIME[dif];
                        PlayStateAnimation("Close");
                        // Landed on or beside spikes: at once.
                        if (TouchingSpikes()) {
                            state = ST_VCLOSE;
                            PlayStateAnimation("VeryClose");
                            stateTimer = FUSE_AT_ONCE;
                        }
                    }
                    break;
                default:
                    break;
            }
        }
    }
    // Even asleep: a lit fuse far off screen goes out.
    if (health > 0 && gameObject()->activeSelf() && (state == ST_CLOSE || state == ST_VCLOSE || state == ST_HIT) &&
        !OnScreen(FUSE_LIT_SCREEN_MARGIN)) {
        // Back to a full 2 s walk to the left. ST_EXPLODE is not among the states tested, so a
        // burst under way is not called off.
        state = ST_WALK;
        stateTimer = FUSE_WALK_TIME;
        vel = {-SPEED_WALK[dif], 0, 0};
    }
}

void ShortFuse::EndState() {
    switch (state) {
        case ST_WALK:
            state = ST_CLOSE;
            stateTimer = FUSE_CLOSE_TIME;
            PlayStateAnimation("Close");
            // Stops the walk, so Slide has no sideways speed to carry on with.
            vel = {};
            break;
        case ST_CLOSE:
            state = ST_VCLOSE;
            stateTimer = FUSE_VCLOSE_TIME;
            PlayStateAnimation("VeryClose");
            break;
        case ST_VCLOSE:
            Burst();
            break;
        case ST_EXPLODE:
            // A knocked fuse has already made this call in OnHit, so it can come twice in one
            // life.
            ReleaseContents();
            gameObject()->SetActive(false);
            break;
        default:
            break;
    }
}

void ShortFuse::Burst() {
    FireRing(FUSE_SHOTS, FUSE_SHOT_SPEED, {0, 5, 0});
    if (rend) rend->sortingOrder = FUSE_BURST_SORTING_ORDER;
    PlayStateAnimation("Explode");
    // The collider goes off for the 0.2 s of the explosion, so the ball is not stopped by a body
    // that has already burst.
    if (coll) coll->SetEnabled(false);
    transform()->Translate({0, FUSE_BURST_RISE, 0});
    state = ST_EXPLODE;
    stateTimer = FUSE_EXPLODE_TIME;
    PlaySound(SOUND_EXPLODE);
}
