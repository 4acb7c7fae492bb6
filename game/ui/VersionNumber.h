#pragma once
// The version number, shown after the V key has been pressed ten times; "-S" marks a player
// signed in to the game service.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

class VersionNumber : public eng::Behaviour {
public:
    static constexpr int VERSION_PRESSES = 10;

    eng::Ref<eng::GameObject> text;
    int count = 0;

    void Update() override;
};
