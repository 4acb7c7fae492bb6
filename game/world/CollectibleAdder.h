#pragma once
// A level-design marker: the actor whose collider holds the marker carries the marker's pickup
// as its contents and releases it when it dies. Acts once, when the level is created.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

class CollectibleAdder : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> collectible;  // the pickup template to hand over

    void Awake() override;
};
