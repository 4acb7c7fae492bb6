#pragma once
// A thorny vine tile that hurts the ball. When the vine crawler on it dies the vine withers: it
// sinks, vanishes, and passes the withering to the vines above and below, one tile every 0.1 s.
#include <vector>

#include "engine/core/Ref.h"
#include "game/world/SimpleDamager.h"

class SpikyVine : public SimpleDamager {
public:
    static constexpr float VINE_SPREAD_TIME = 0.1f;     // until the neighbours wither
    static constexpr float VINE_VANISH_TIME = 0.375f;   // after that, until it switches off
    static constexpr float VINE_SINK_SPEED = 30;
    static constexpr float VINE_STRIP_HALF_HEIGHT = 16;
    static constexpr float VINE_STRIP_WIDTH = 1;
    static constexpr int VINE_WITHER_ORDER = 7;

    bool broken = false;
    int health = 1;  // as every breakable starts; a single hit always breaks it
    int whichTile = 1;  // which of the two looks, from a checkerboard of cells
    eng::Vector3 basePos;
    // Colliders in a thin strip through the vine and one tile above and below, from the set-up.
    std::vector<eng::Ref<eng::Collider2D>> selected;

    SpikyVine();

    void Start() override;
    void Update() override;

    void Wither();
    // Turns off the colliders of the whole connected column at once.
    void DisableNeighborColliders();
    void CheckForAdjoiningVines();

private:
    eng::Routine Disappear();
    // The other active vines the set-up strip found.
    std::vector<SpikyVine*> Adjoining() const;
};
