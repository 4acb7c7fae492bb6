#pragma once
// Where sounds are heard from: put one on the main camera. Spatial sources pan and fade by
// their position against it. Also holds the global pause and volume of everything heard.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class AudioListener : public Component {
public:
    AudioListener() = default;
    ~AudioListener() override;

    // Pauses every source and the music player (except sources that ignore it) while true.
    static inline bool pause = false;
    // Overall gain, 0 to 1.
    static inline float volume = 1;

    // The most recently activated listener that is still active, or null.
    static AudioListener* Active();

protected:
    void OnActiveChanged(bool active) override;
    void OnDetached() override;
};

}  // namespace eng
