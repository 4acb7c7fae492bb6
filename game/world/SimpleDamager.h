#pragma once
// The smallest hittable: hurts the ball on every contact.
#include "game/world/Hittable.h"

class SimpleDamager : public Hittable {
public:
    bool causeDamage = true;

    void Start() override;
    void OnHit() override;
};
