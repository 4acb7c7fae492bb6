#pragma once
// The world map's music: one looping layer per world, all running in step, the current world's
// layer up and the others down, cross-fading over a second when the world changes. Setting
// `fading` (when the map sends the ball into a level) takes every layer down.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class OverMaster;

class MapMusicMaster : public eng::Behaviour {
public:
    // The layers start together this long after set-up, so they stay in step.
    static constexpr float LAYER_START_DELAY = 0.1f;

    // The sound sources on this object, one per world, in world order.
    std::vector<eng::Ref<eng::AudioSource>> tracks;
    eng::Ref<OverMaster> om;
    bool fading = false;

    void Start() override;
    void Update() override;
    void Fade() { fading = true; }
};
