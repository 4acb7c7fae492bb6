#pragma once
// The dark overlay of a dark level. It hangs in front of the main camera; lights are sprite masks
// (SpriteMask) that the overlay's sprite, shown outside masks, leaves uncovered. Big shots are
// lifted above the overlay so that they stay visible.
#include "engine/core/Behaviour.h"

class Darkness : public eng::Behaviour {
public:
    static constexpr float DARKNESS_CAMERA_Z = 10;

    void Awake() override;
    void Start() override;
};
