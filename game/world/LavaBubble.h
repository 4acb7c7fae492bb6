#pragma once
// A bubbling lava tile. Its sound starts with a delay that follows its x, so neighbouring tiles
// bubble out of step; the pause silences it and freezes its animation.
#include "engine/core/Ref.h"
#include "game/level/PosLockedAnimator.h"

namespace eng {
class AudioSource;
}

class LavaBubble : public PosLockedAnimator {
public:
    static constexpr float LAVABUBBLE_VOLUME = 0.39f;

    eng::Ref<eng::AudioSource> bubbleSound;
    bool paused = false;

    void Start() override;
    void Update() override;
    // Seconds before a tile at x starts bubbling: under 1 (negative, so at once, left of x 0).
    static float SoundDelayFor(float x);

private:
    // Silences and freezes the tile while paused, and wakes it otherwise.
    void ApplyPause();
};
