#pragma once
// An urchin on the sea floor of a tide level: all spikes while under water; when the tide leaves
// it dry it pulls its spikes in and can be hit, and on hard it fires four shots each time.
// Successive retractions alternate the straight and the diagonal shot sets.
#include "game/enemies/Enemy.h"

namespace eng {
class BoxCollider2D;
class CircleCollider2D;
}  // namespace eng

class DurrchinTidal : public Enemy {
public:
    static constexpr int ST_SPIKES = 0;
    static constexpr int ST_VUL = 1;
    static constexpr int SOUND_SWITCH = 3;
    static constexpr int SOUND_DURR = 4;

    static constexpr int DURRCHINTIDAL_WINDOW = 15;
    static constexpr float DURRCHINTIDAL_LAUNCH_DROP = -4;
    static constexpr float DURRCHINTIDAL_SHOT_SPEED = 75;
    static constexpr float DURRCHINTIDAL_LAUNCH_DIVISOR = -50;  // the shot leaves 1.5 units out
    static constexpr float DURRCHINTIDAL_HARD_RETRACT_FROM = 0.6f;
    static constexpr int DURRCHINTIDAL_SHOT_DIRECTIONS = 8;
    static constexpr float DURRCHINTIDAL_DEATH_GRAVITY = 150;
    static constexpr float DURRCHINTIDAL_DEATH_RISE = 20;

    int state = ST_SPIKES;
    float stateTimer = 0;
    eng::Ref<eng::CircleCollider2D> circColl;  // spikes out
    eng::Ref<eng::BoxCollider2D> boxColl;      // spikes in
    int switchCount = 0;                       // hard-mode retractions so far

    void Start() override;
    eng::Vector3 GetVel() override;
    void Die() override;
    void Update() override;
    void GoToState(int st);

private:
    void FireRing();
};
