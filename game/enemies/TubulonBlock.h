#pragma once
// A block of the face-column turret. The master, placed in the level, stacks copies of its block
// template down to the ground, one per tile; every block holds its tile as a hittable one and
// carries a face. When the last face has lost its eye the master breaks, and the blocks below it
// break one after another, the lower the later.
#include <string>

#include "engine/core/Ref.h"
#include "game/enemies/Enemy.h"

class TubulonBlock : public Enemy {
public:
    static constexpr float TUBULONBLOCK_MASTER_DELAY = 0.3f;  // from the last eye to the break
    static constexpr float TUBULONBLOCK_RIPPLE = 0.1f;        // per tile below the master
    static constexpr int TUBULONBLOCK_SILENCED_SOUNDS = 2;    // the copies' die and hit sounds
    static constexpr float TUBULONBLOCK_FLING_X = 10;         // per block above the bottom
    static constexpr float TUBULONBLOCK_FLING_X_BASE = 15;
    static constexpr float TUBULONBLOCK_FLING_Y = 5;

    bool isMaster = false;
    eng::Ref<eng::GameObject> blockTemplate;  // what the master copies down the column
    int count = 0;                            // master: faces still holding their eye
    eng::Ref<TubulonBlock> papa;              // the master, on the copies
    int ID = 0;                               // 0 the master, i the i-th block below it
    int originalCount = 0;                    // blocks below the master
    float deathTimer = 0;

    void Start() override;
    void Update() override;
    // Spent, with no effect: only the faces answer a fireball.
    bool OnHitByFireball(eng::Vector3 fireballPos) override;
    void Die() override;

    void CreateColumn();
    // One of the faces lost its eye.
    void LoseFace();
    void DecreaseCount();
};
