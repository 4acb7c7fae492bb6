#pragma once
// What the map's knight tosses up as he runs: a hop of 150 up and a fall under 300 of gravity,
// gone once it is 96 below the camera. The treasure shows the sprite of the treasure it stands for.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class SpriteRenderer;
}

class KnightDroppedObject : public eng::Behaviour {
public:
    static constexpr float HOP_SPEED = 150, GRAVITY = 300, GONE_BELOW = 96;
    eng::Vector3 vel;
    void Start() override;
    void Update() override;
};

class KnightDroppedTreasure : public KnightDroppedObject {
public:
    int which = 0;
    std::vector<std::string> sprites;
    eng::Ref<eng::SpriteRenderer> rend;
    void Start() override;
};
