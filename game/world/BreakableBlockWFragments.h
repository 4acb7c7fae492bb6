#pragma once
// A breakable block that vanishes at the break and lets out a set of bouncing fragments instead
// of playing a break animation. Otherwise it stands, breaks, restores and falls like a
// BreakableBlock, without the rumble; dropped, it only hides.
#include <vector>

#include "engine/core/Ref.h"
#include "game/world/BreakableBlock.h"

class BouncingParticle;

class BreakableBlockWFragments : public BreakableBlock {
public:
    std::vector<eng::Ref<BouncingParticle>> fragments;
    // Where each fragment starts, relative to the block; read at the set-up.
    std::vector<eng::Vector3> fragmentOffsets;

    void Start() override;

protected:
    void ShowBreak() override;
    void StepFalling(float dt) override;
};
