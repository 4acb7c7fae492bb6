/*
 * The master measures the drop to the ground in Start, builds the copies and keeps the one count
 * that matters. Lost eyes travel up from any block through LoseFace to the master's count, and the
 * break travels back down: each copy watches papa's health in Update and starts its own
 * deathTimer. Tiles are claimed in Start and given back in Die.
 */
#include "game/enemies/TubulonBlock.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/state/TimeKeeper.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(TubulonBlock, Enemy) {
    r.Field("isMaster", &TubulonBlock::isMaster)
        .Field("blockTemplate", &TubulonBlock::blockTemplate)
        .Field("count", &TubulonBlock::count)
        .Field("papa", &TubulonBlock::papa)
        .Field("ID", &TubulonBlock::ID)
        .Field("originalCount", &TubulonBlock::originalCount)
        .Field("deathTimer", &TubulonBlock::deathTimer);
}

void TubulonBlock::Start() {
    Enemy::Start();
    health = 1;
    facing = FACING_LEFT;
    vel = {};
    damageCode = {DCODE_NEUTRAL, DCODE_NEUTRAL};
    dontAddToKOCount = true;
    spawnHitSparkOnDeath = false;
    dontPlayDeathAnimation = true;
    if (isMaster) {
        ID = 0;
        CreateColumn();
    } else {
        // One break sound for the whole column.
        for (int i = 0; i < TUBULONBLOCK_SILENCED_SOUNDS && i < static_cast<int>(sounds.size()); ++i)
            if (sounds[i]) sounds[i]->SetVolume(0);
    }
    if (mapC) mapC->SetTile(tilePosX, tilePosY, MapContainer::HITTABLE);
}

void TubulonBlock::CreateColumn() {
    CheckGround();
    // Whole tiles only: a drop of three and a half tiles gives 3 copies and a count of 4, the
    // master's own face included.
    const int n = static_cast<int>(LowestGroundDistance()) / MapContainer::MAP_TILE;
    count = n + 1;
    originalCount = 0;
    if (n > 0 && !blockTemplate) {
        eng::Log::Once(eng::LogLevel::Warning, "tubulon:" + gameObject()->name,
                       "face column '" + gameObject()->name + "' has no block template; it stands alone");
        count = 1;
        return;
    }
    const eng::Vector3 p = transform()->position();
    for (int i = 1; i <= n; ++i) {
        eng::GameObject* go = eng::GameObject::Instantiate(
            blockTemplate.Get(), p + eng::Vector3{0, -static_cast<float>(MapContainer::MAP_TILE * i), 0},
            transform()->rotation());
        if (!go) continue;
        go->name = gameObject()->name + "Block" + std::to_string(i);
        if (TubulonBlock* b = go->GetComponent<TubulonBlock>()) {
            // These fields are filled in before SetActive because Start reads isMaster; a copy
            // still marked as master would build a column of its own.
            b->papa = this;
            b->isMaster = false;
            b->ID = i;
            b->count = count;
            b->originalCount = n;
        }
        go->SetActive(true);
    }
    originalCount = n;
}

void TubulonBlock::Update() {
    Enemy::Update();
    if (health <= 0) return;
    // The test for 0 lets the delay be set once instead of every frame. A block three tiles down
    // waits about 0.3 seconds, and its face holds fire while the timer runs.
    if (papa && papa->health <= 0 && deathTimer == 0)
        deathTimer = std::fabs(transform()->position().y - papa->transform()->position().y) /
                     MapContainer::MAP_TILE * TUBULONBLOCK_RIPPLE;
    if (deathTimer > 0) {
        deathTimer -= TimeKeeper::capDeltaTime;
        if (deathTimer <= 0) {
            TakeDamage();
            deathTimer = 0;
        }
    }
}

bool TubulonBlock::OnHitByFireball(eng::Vector3) { return true; }

void TubulonBlock::Die() {
    Enemy::Die();
    if (mapC) mapC->SetTile(tilePosX, tilePosY, MapContainer::EMPTY);
    // With three copies the master is thrown at 45 to the right and the lowest block at 15, the
    // mirror of their faces' flight to the left.
    const float k = static_cast<float>(originalCount - ID);
    vel.x = TUBULONBLOCK_FLING_X * k + TUBULONBLOCK_FLING_X_BASE;
    vel.y += TUBULONBLOCK_FLING_Y * k;
}

void TubulonBlock::LoseFace() {
    if (!isMaster && papa) {
        papa->LoseFace();
        return;
    }
    DecreaseCount();
}

void TubulonBlock::DecreaseCount() {
    // Reports after the count has reached 0 stop here, so the delayed break is scheduled once.
    if (count <= 0) return;
    if (--count == 0) Invoke("TakeDamage", TUBULONBLOCK_MASTER_DELAY);
}
