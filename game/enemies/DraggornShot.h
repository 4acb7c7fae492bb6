#pragma once
// A fire shot that flies the velocity its thrower gives it (the Draggorn's breath, the Doubloon
// bottom's aimed shot) and burns out after a while.
#include "game/enemies/Projectile.h"

class DraggornShot : public Projectile {
public:
    static constexpr float DRAGGORNSHOT_BURNOUT_TIME = 1.5f;
    static constexpr float DRAGGORNSHOT_HIT_TIME = 0.2f;

    void Start() override;
    void Reset() override;
    void BurnOut() override;
    void HitSomething() override;
};
