#pragma once
// A key the ball carries to a lock. Of a set of keys spread over several enemies ("KeyMulti"),
// only the one released by the last carrier still alive on screen stays; the others vanish.
#include "game/world/Collectible.h"

class Key : public Collectible {
public:
    static constexpr float KEY_HOVER = 4;
    static constexpr float KEY_HOVER_RATE = 4;
    static constexpr float KEY_DRIFT_RATE = 10;  // out of a wall towards the ball

    float hoverTime = 0;
    bool multiKey = false;  // one of several keys of which only one may remain
    eng::Vector3 basePos;

    void Start() override;
    void FinishGettingHit() override {}
    void OnHit() override;
    // This key must vanish: another carrier of the set is still alive on screen.
    virtual bool CheckForMultiKeyDeactivation();
    void Update() override;
};
