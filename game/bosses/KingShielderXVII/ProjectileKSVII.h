#pragma once
// King Shielder XVII's shot: lobbed forward and steeply up, it falls in an arc and leaves a trail
// of sparks behind it.
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/enemies/Projectile.h"

namespace eng {
class GameObject;
}

class ProjectileKSVII : public Projectile {
public:
    static constexpr float KSVII_HIT_TIME = 0.35f;
    static constexpr float KSVII_FIRST_SPARK = 0.15f;
    static constexpr float KSVII_SPARK_PERIOD = 0.1f;
    static constexpr float KSVII_SPARK_DISTANCE = 8;
    static constexpr float KSVII_TRAVEL_DELAY = 0.3f;

    std::array<float, 2> SPEED_FALL{};
    std::vector<eng::Ref<eng::GameObject>> particles;  // level data: the trail
    float particleTimer = 0;

    ProjectileKSVII();
    void Start() override;
    void Reset() override;
    void HitSomething() override;
    void Update() override;
    // Started by the firing animation: the shot's travel look after a moment.
    eng::Routine FinishedFire();
    void StartFinishedFire();

private:
    void SpawnSpark();
};
