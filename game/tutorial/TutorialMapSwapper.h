#pragma once
// The tutorial holds two variants of its tile map; the touch one is the one played. At creation
// it is switched on and named "Map", the name the level controller finds the map by, and the
// console variant goes off.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

class TutorialMapSwapper : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> mobileMap;
    eng::Ref<eng::GameObject> consoleMap;

    void Awake() override;
};
