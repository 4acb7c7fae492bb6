#pragma once
#include "game/enemies/HammerLizard.h"

// Walks faster and throws three hammers in low, middle and high arcs; on hard a pair that flies
// level and weaves as a double helix.
class HammerLizardYellow : public HammerLizard {
public:
    HammerLizardYellow();

protected:
    float FirstWalkTime() const override { return 0.4f; }
    float RecoveryTime() const override { return 0.37f; }
    void ThrowHammers() override;
};
