#pragma once
// A layer of a prologue panel: it starts at startPos and slides to where the scene placed it as its
// controller's pos goes from 0 to 1. Layers with different start offsets under one controller
// arrive together, each having moved its own distance.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class PreIntroParallaxController;

class PreIntroParallaxObject : public eng::Behaviour {
public:
    eng::Vector3 startPos;  // local
    eng::Vector3 destPos;   // local: the scene's own position, taken at set-up
    eng::Ref<PreIntroParallaxController> papa;

    void Start() override;
    void Update() override;

    // Where a layer stands at controller position p (clamped to 0..1).
    static eng::Vector3 PositionAt(eng::Vector3 from, eng::Vector3 to, float p);
};
