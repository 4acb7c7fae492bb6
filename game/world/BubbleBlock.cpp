#include "game/world/BubbleBlock.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

GLANCE_COMPONENT(BubbleBlock, Enemy) { r.Field("edges", &BubbleBlock::edges).Method("Die", &BubbleBlock::Die); }

void BubbleBlock::Start() {
    // Its own pop and bounce sounds, not the shared enemy clips.
    overrideDefaultSFX = true;
    Enemy::Start();
    damageRange = 90;
    damageVector = {0, 1, 0};
    // Every touch is a plain bounce: nobody is hurt.
    damageCode = {DCODE_NEUTRAL, DCODE_NEUTRAL};
    health = 1;
    spawnHitSparkOnDeath = false;
}

bool BubbleBlock::OnHitByFireball(eng::Vector3) {
    // A popped bubble lets the fireball fly on.
    if (health <= 0) return false;
    TakeDamage();
    return true;
}

void BubbleBlock::Die() {
    dontPlayDeathAnimation = true;
    Enemy::Die();
    if (rend) rend->SetEnabled(false);
    if (edges) edges->SetActive(false);
}

void BubbleBlock::Update() {
    if (PausedOrAsleep(BUBBLEBLOCK_WINDOW)) return;
    Enemy::Update();
}
