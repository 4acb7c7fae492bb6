#pragma once
// The old boot on the fisherman's hook: a tough little enemy of five hits that the ball can knock
// off the hook and beat for what is inside it. It takes a hit at most every tenth of a second,
// without the flash and invincibility of other enemies.
#include "engine/core/Ref.h"
#include "game/enemies/Enemy.h"

class FishinOldBoot : public Enemy {
public:
    static constexpr int ST_HOOKED = 0;
    static constexpr int ST_FALLING = 1;

    static constexpr int OLDBOOT_WINDOW = 7;
    static constexpr int OLDBOOT_HEALTH = 5;
    static constexpr float OLDBOOT_GRAVITY = 300;
    static constexpr float OLDBOOT_HIT_GAP = 0.1f;     // the boot's own invincibility after a hit
    static constexpr float OLDBOOT_PUSHED_DOWN = -10;  // a hit from above
    static constexpr float OLDBOOT_THROWN_UP = 100;    // a hit from below or the side
    static constexpr float OLDBOOT_CONTENTS_LIFT = 5;
    const eng::Vector3 OLDBOOT_HOOK_OFFSET{-1, -4, 0};

    int state = ST_FALLING;
    eng::Ref<eng::GameObject> fishinHook;
    float specialInvinc = 0;

    void Start() override;
    void Update() override;
    eng::Vector3 GetVel() override;
    void TakeDamage() override;
    void Die() override;
    void SetState(int destSt);
};
