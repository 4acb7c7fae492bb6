#pragma once
// Where buttons, menus and cutscenes ask for interface sounds; on the persistent "OverMaster"
// object. sounds: [0] the click, [1] the refusal of a locked button, [2] the tick of a cycler.
// A missing source plays nothing.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioSource;
}

class ButtonMaster : public eng::Behaviour {
public:
    static constexpr int SOUND_CLICK = 0;
    static constexpr int SOUND_LOCK = 1;
    static constexpr int SOUND_TICK = 2;

    std::vector<eng::Ref<eng::AudioSource>> sounds;

    void PlayClickSound() { Play(SOUND_CLICK); }
    void PlayLockSound() { Play(SOUND_LOCK); }
    void PlayTickSound() { Play(SOUND_TICK); }

private:
    void Play(int which);
};
