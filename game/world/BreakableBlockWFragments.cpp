#include "game/world/BreakableBlockWFragments.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/BouncingParticle.h"
#include "game/level/GameMaster.h"
#include "game/level/ObjectPooler.h"
#include "game/state/TimeKeeper.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(BreakableBlockWFragments, Hittable) {
    r.Field("health", &BreakableBlockWFragments::health)
        .Field("startSprite", &BreakableBlockWFragments::startSprite)
        .Field("fragments", &BreakableBlockWFragments::fragments)
        .Method("Break", &BreakableBlockWFragments::Break)
        .Method("AddToMap", &BreakableBlockWFragments::AddToMap)
        .Method("Fall", &BreakableBlockWFragments::Fall)
        .Method("Reset", &BreakableBlockWFragments::Reset);
}

void BreakableBlockWFragments::Start() {
    Hittable::Start();
    if (rend) waitSprite = rend->sprite;
    fragmentOffsets.clear();
    for (auto& f : fragments)
        fragmentOffsets.push_back(f ? f->transform()->position() - transform()->position() : eng::Vector3());
    AddToMap();
}

void BreakableBlockWFragments::AddToMap() {
    if (rend) rend->sortingOrder = BLOCK_ORDER_STANDING;
    if (mapC) mapC->SetTile(tilePosX, tilePosY, MapContainer::HITTABLE);
}

void BreakableBlockWFragments::Fall() {
    falling = true;
    if (rend) rend->sortingOrder = BLOCK_ORDER_FALLING;
}

void BreakableBlockWFragments::Reset() {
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
    vel = eng::Vector3();
}

void BreakableBlockWFragments::OnHit() {
    if (op && ball) op->SpawnImpactStars(ball->transform()->position(), eng::Vector3(), false);
    Break();
}

void BreakableBlockWFragments::OnHitBySword() {
    if (ball) hitVector = (transform()->position() - ball->transform()->position()) * BLOCK_SWORD_HIT_FACTOR;
    OnHit();
}

void BreakableBlockWFragments::OnHitByVidavazezazud(eng::Vector3 cacPos) {
    hitVector = transform()->position() - cacPos;
    Break();
}

bool BreakableBlockWFragments::OnHitByFireball(eng::Vector3) {
    if (ScreenDistH() <= BLOCK_FIREBALL_MARGIN && ScreenDistV() <= BLOCK_FIREBALL_MARGIN) Break();
    return true;
}

void BreakableBlockWFragments::Break() {
    --health;
    if (!sounds.empty() && sounds[0]) sounds[0]->Play();
    if (health != 0) return;

    vel = hitVector * BLOCK_FLING_FACTOR;
    ReleaseContents();
    if (mapC) mapC->SetTile(tilePosX, tilePosY, MapContainer::EMPTY);

    if (coll) coll->SetEnabled(false);
    broken = true;
    falling = false;
    if (rend && rend->sortingOrder < BLOCK_ORDER_BROKEN) rend->sortingOrder = BLOCK_ORDER_BROKEN;
    // The fragments are all that is seen of the break.
    if (anim) anim->SetEnabled(false);
    if (rend) rend->SetEnabled(false);
    // Fragments made as children would otherwise fly off and switch off with the hidden block;
    // a restored block lets them out from its own place again.
    const eng::Vector3 at = transform()->position();
    for (size_t i = 0; i < fragments.size(); ++i) {
        BouncingParticle* f = fragments[i].Get();
        if (!f) continue;
        f->transform()->SetParent(nullptr);
        if (i < fragmentOffsets.size()) f->transform()->SetPosition(at + fragmentOffsets[i]);
        f->bounced = false;
        f->gameObject()->SetActive(true);
        f->Reset();
    }
    deactivateTimer = BLOCK_DEACTIVATE_TIME;
}

void BreakableBlockWFragments::Update() {
    CheckPauseStatus();
    if (GameMaster::gamePaused) return;
    const float dt = TimeKeeper::capDeltaTime;
    eng::Transform* t = transform();

    if (broken) {
        t->SetPosition(t->position() + vel * dt);
        vel += eng::Vector3(0, -BLOCK_BROKEN_GRAVITY, 0) * dt;
        if (deactivateTimer > 0) {
            deactivateTimer -= dt;
            if (deactivateTimer <= 0) {
                deactivateTimer = 0;
                gameObject()->SetActive(false);
                return;
            }
        }
    }

    if (falling && rend) rend->SetEnabled(false);
}
