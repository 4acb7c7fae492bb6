/*
 * Takes a block from standing, or from a fall, to broken and finally to inactive. Contact and
 * sword hits pass through OnHit to Break, while a fireball, a Vidavazezazud hit and a landing call
 * Break themselves. Hits that throw the block must set hitVector first, because Break turns it
 * into the velocity. Break changes the state at once, and Update then carries the motion and the
 * switch-off timer through the following frames.
 */
#include "game/world/BreakableBlock.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/level/ObjectPooler.h"
#include "game/level/RumbleMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(BreakableBlock, Hittable) {
    r.Field("health", &BreakableBlock::health)
        .Field("startSprite", &BreakableBlock::startSprite)
        .Method("Break", &BreakableBlock::Break)
        .Method("AddToMap", &BreakableBlock::AddToMap)
        .Method("Fall", &BreakableBlock::Fall)
        .Method("Reset", &BreakableBlock::Reset);
}

namespace {
const bool blockAnims =
    eng::AnimatorRequirements::Declare("BreakableBlock", {{"BreakableBlock_Wait"}, {"BreakableBlock_Break"}});
}  // namespace

void BreakableBlock::Start() {
    Hittable::Start();
    if (rend) waitSprite = rend->sprite;
    AddToMap();
}

void BreakableBlock::AddToMap() {
    if (rend) rend->sortingOrder = BLOCK_ORDER_STANDING;
    if (mapC) mapC->SetTile(tilePosX, tilePosY, MapContainer::HITTABLE);
}

// Only changes the state; the motion starts with the next Update that is not paused.
void BreakableBlock::Fall() {
    falling = true;
    if (rend) rend->sortingOrder = BLOCK_ORDER_FALLING;
}

void BreakableBlock::Reset() {
    gameObject()->SetActive(true);
    broken = false;
    falling = false;
    health = 1;
    if (coll) coll->SetEnabled(true);
    if (rend) {
        rend->SetEnabled(true);
        rend->sortingOrder = BLOCK_ORDER_RESET;
        rend->sprite = waitSprite;
    }
    if (anim) {
        anim->SetEnabled(true);
        anim->Play("BreakableBlock_Wait");
    }
    deactivateTimer = 0;
    // Fall does not touch vel, so without this a restored block would drop with the remains of its
    // old fling.
    vel = eng::Vector3();
}

void BreakableBlock::OnHit() {
    if (op && ball) op->SpawnImpactStars(ball->transform()->position(), eng::Vector3(), false);
    Break();
}

// The vector points from the ball to the block, so the block flies away from the ball. A block 10
// units to the right gets (20, 0), which Break turns into 60 units per second. Without a ball the
// earlier hitVector stays in use.
void BreakableBlock::OnHitBySword() {
    if (ball) hitVector = (transform()->position() - ball->transform()->position()) * BLOCK_SWORD_HIT_FACTOR;
    OnHit();
}

void BreakableBlock::OnHitByVidavazezazud(eng::Vector3 cacPos) {
    hitVector = transform()->position() - cacPos;
    Break();
}

// Both screen distances must be within the margin; farther out the fireball is used up and the
// block stays whole.
bool BreakableBlock::OnHitByFireball(eng::Vector3) {
    if (ScreenDistH() <= BLOCK_FIREBALL_MARGIN && ScreenDistV() <= BLOCK_FIREBALL_MARGIN) Break();
    return true;
}

// The block breaks only on the call that brings health to exactly 0. With health 3 the third call
// breaks it; a fourth gives -1 and ends after the sound.
void BreakableBlock::Break() {
    // A block already down to nothing only sounds: it cannot break twice.
    --health;
    if (!sounds.empty() && sounds[0]) sounds[0]->Play();
    if (health != 0) return;

    vel = hitVector * BLOCK_FLING_FACTOR;
    ReleaseContents();
    if (mapC) mapC->SetTile(tilePosX, tilePosY, MapContainer::EMPTY);

    // The pieces fly on without a collider, so they no longer touch anything.
    if (coll) coll->SetEnabled(false);
    broken = true;
    falling = false;
    // Only ever raises the order: a standing block goes from 6 to 7, while a falling one keeps its
    // 14 and stays in front.
    if (rend && rend->sortingOrder < BLOCK_ORDER_BROKEN) rend->sortingOrder = BLOCK_ORDER_BROKEN;
    ShowBreak();
    deactivateTimer = BLOCK_DEACTIVATE_TIME;
}

void BreakableBlock::ShowBreak() {
    RumbleOnBreak();
    if (anim) {
        anim->SetEnabled(true);
        // The look picks the starting point: startSprite 3 begins at 3 * 0.125 = 0.375.
        anim->Play("BreakableBlock_Break", 0, static_cast<float>(startSprite) * BLOCK_BREAK_FRAME);
    }
}

void BreakableBlock::RumbleOnBreak() {
    // The level's own OverMaster comes first, the global instance second. If no RumbleMaster turns
    // up, the break simply goes without a rumble.
    OverMaster* om = gm && gm->om ? gm->om.Get() : OverMaster::Instance();
    RumbleMaster* rm = om ? (om->rm ? om->rm.Get() : om->GetComponent<RumbleMaster>()) : nullptr;
    if (rm) rm->Rumble(BLOCK_RUMBLE_INTENSITY, BLOCK_RUMBLE_TIME);
}

// Probes the grid 8 units to the left of the centre, once 8 below and once 8 above. A block at
// (100, 50) tests (92, 42) and (92, 58), and has met water once the level is above 42.
bool BreakableBlock::Landed() const {
    const eng::Vector3 p = transform()->position();
    // With no grid every position reads as solid, so a dropped block breaks at once.
    if (!mapC) return true;
    if (mapC->MapContents(p.x - BLOCK_LANDING_PROBE, p.y - BLOCK_LANDING_PROBE) != MapContainer::EMPTY) return true;
    if (mapC->MapContents(p.x - BLOCK_LANDING_PROBE, p.y + BLOCK_LANDING_PROBE) != MapContainer::EMPTY) return true;
    return gm && gm->waterLevel > p.y - BLOCK_LANDING_PROBE;
}

void BreakableBlock::Update() {
    CheckPauseStatus();
    if (GameMaster::gamePaused) return;
    const float dt = TimeKeeper::capDeltaTime;
    eng::Transform* t = transform();

    if (broken) {
        t->SetPosition(t->position() + vel * dt);
        vel += eng::Vector3(0, -BLOCK_BROKEN_GRAVITY, 0) * dt;
        // The timer runs only after a break. Reaching 0 makes the object inactive, and Reset is
        // what activates it again.
        if (deactivateTimer > 0) {
            deactivateTimer -= dt;
            if (deactivateTimer <= 0) {
                deactivateTimer = 0;
                gameObject()->SetActive(false);
                return;
            }
        }
    }

    // A landing inside this step sets broken and clears falling, so the fly-off motion begins with
    // the next frame.
    if (falling) StepFalling(dt);
}

void BreakableBlock::StepFalling(float dt) {
    eng::Transform* t = transform();
    t->SetPosition(t->position() + vel * dt);
    vel += eng::Vector3(0, -BLOCK_FALL_GRAVITY, 0) * dt;
    if (Landed()) {
        if (op) op->SpawnImpactStars(t->position(), eng::Vector3(), false);
        Break();
    }
}
