#pragma once
// A stream of rising bubbles: while the camera is near, one bubble every BUBBLESPAWNER_INTERVAL
// frames, shot downward first and then rising under the bubble's own buoyancy.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class ObjectPooler;

class BubbleSpawner : public eng::Behaviour {
public:
    static constexpr int BUBBLESPAWNER_INTERVAL = 10;  // frames
    static constexpr float BUBBLESPAWNER_RANGE = 180;  // camera x to the spawner's x
    static constexpr float BUBBLESPAWNER_DOWN_SPEED = 70;

    eng::Ref<ObjectPooler> op;
    eng::Vector3 offset;  // where bubbles appear, from the spawner
    int frameTimer = 0;   // frames to the next bubble

    void Start() override;
    void Update() override;
};
