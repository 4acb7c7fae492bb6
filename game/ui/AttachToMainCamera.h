#pragma once
// Pins its object to the main camera at a fixed local position, so it moves with the view.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class AttachToMainCamera : public eng::Behaviour {
public:
    eng::Vector3 destLocalPos;

    void Start() override;
};
