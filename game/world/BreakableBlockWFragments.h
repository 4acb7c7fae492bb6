#pragma once
// A breakable block that vanishes at the break and lets out a set of bouncing fragments instead
// of playing a break animation. Otherwise it stands, breaks, restores and falls like a
// BreakableBlock, without the rumble; dropped, it only hides.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/world/Hittable.h"

class BouncingParticle;

class BreakableBlockWFragments : public Hittable {
public:
    static constexpr float BLOCK_FLING_FACTOR = 3;
    static constexpr float BLOCK_BROKEN_GRAVITY = 100;
    static constexpr float BLOCK_DEACTIVATE_TIME = 0.7f;
    static constexpr int BLOCK_FIREBALL_MARGIN = 7;
    static constexpr float BLOCK_SWORD_HIT_FACTOR = 2;
    static constexpr float BLOCK_BREAK_FRAME = 0.125f;
    static constexpr int BLOCK_ORDER_STANDING = 6;
    static constexpr int BLOCK_ORDER_BROKEN = 7;
    static constexpr int BLOCK_ORDER_RESET = 9;
    static constexpr int BLOCK_ORDER_FALLING = 14;

    bool broken = false;
    bool falling = false;
    int health = 1;
    float deactivateTimer = 0;
    int startSprite = 0;
    // The standing look from the level data, shown again by Reset after a break animation.
    std::string waitSprite;
    std::vector<eng::Ref<BouncingParticle>> fragments;
    // Where each fragment starts, relative to the block; read at the set-up.
    std::vector<eng::Vector3> fragmentOffsets;

    void Start() override;
    void Update() override;

    void OnHit() override;
    void OnHitBySword() override;
    void OnHitByVidavazezazud(eng::Vector3 cacPos) override;
    bool OnHitByFireball(eng::Vector3 fPos) override;
    virtual void Break();

    void AddToMap();
    void Fall();
    void Reset();
};
