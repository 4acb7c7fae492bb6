#pragma once
// The level's shared sound clips, by number: enemies, shots and pickups copy their default
// sounds from here into their own sources at set-up.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class SFXHolder : public eng::Behaviour {
public:
    static constexpr int SFX_ENEMYHIT = 0;
    static constexpr int SFX_ENEMYDIE = 1;
    static constexpr int SFX_ENEMYREBOUND = 2;
    static constexpr int SFX_BOSSHIT = 3;
    static constexpr int SFX_HEARTPICKUP = 4;
    static constexpr int SFX_CRAVEN = 5;
    static constexpr int SFX_UNLOCKDOOR = 6;
    static constexpr int SFX_PROJECTILEBIG = 7;
    static constexpr int SFX_PROJECTILENICHE = 8;
    static constexpr int SFX_PROJECTILESIMPLE = 9;
    static constexpr int SFX_COUNT = 10;

    // Clip resource names (assets/audio/), indexed by SFX_*.
    std::vector<std::string> SFXlib;

    // The clip of an SFX_* number; no clip ("") for a number the table lacks.
    const std::string& Clip(int index) const;
};
