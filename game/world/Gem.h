#pragma once
// A green or blue gem: counted by the level (three green and one blue at most), thrown up when an
// enemy releases it, falling faster onto a ball waiting beneath it.
#include "game/world/Collectible.h"

class Gem : public Collectible {
public:
    static constexpr float GEM_BLUE_PITCH = 0.4f;
    static constexpr float GEM_RELEASE_BOOST = 1.5f;
    static constexpr float GEM_TOP_MARGIN = 8;
    static constexpr float GEM_BOTTOM_MARGIN = 16;
    static constexpr float GEM_CATCH_WIDTH = 16;
    static constexpr int GEM_BOMBJUGGLE_LEVEL = 37;

    bool isBlue = false;
    // A placed gem stays put; a released one is given its throw and fall in its template.
    float initSpeed = 0;
    float maxSpeed = 0;
    float accel = 0;
    float clampedSpeed = 0;

    void Start() override;
    void Initialize() override;
    void FinishGettingHit() override {}
    void OnHit() override;
    // A lantern does not take gems.
    void OnHitByVidavazezazud(eng::Vector3) override {}
    void Update() override;

    // "GemGreen" or "GemBlue".
    const char* GemName() const { return isBlue ? "GemBlue" : "GemGreen"; }
};
