#pragma once
// A gem-spike decoration on a tile: set upright at the tile's centre whatever its parent's turn,
// and mirrored when the parent faces down or left, so its light falls the same way.
#include "game/level/PosLockedAnimator.h"

class GemSpike : public PosLockedAnimator {
public:
    static constexpr float GEMSPIKE_TILE_CENTER = 8;

    void Start() override;
    // Whether a parent turned by this many degrees (about the view axis) mirrors the spike.
    static bool MirroredFor(float parentDegrees);
};
