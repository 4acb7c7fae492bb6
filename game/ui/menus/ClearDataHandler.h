#pragma once
// The clear-data scene: once every stored value is gone, the objects that outlive scenes are
// destroyed and the game boots again from the logo scene, as on a fresh installation.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

class ClearDataHandler : public eng::Behaviour {
public:
    void Start() override;
    eng::Routine Reboot();
};
