#pragma once
// Where buttons, menus and cutscenes ask for interface sounds; on the persistent "OverMaster"
// object. The game's interface clicks are silent, so the requests play nothing.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioSource;
}

class ButtonMaster : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::AudioSource>> sounds;

    void PlayClickSound() {}
    void PlayLockSound() {}
    void PlayTickSound() {}
};
