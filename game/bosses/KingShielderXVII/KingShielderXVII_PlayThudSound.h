#pragma once
// The sounds King Shielder XVII's animations call for at their frames: the thud of a step, the
// clack of its jaw and the huff of its breath.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioSource;
}
class OverMaster;

class KingShielderXVII_PlayThudSound : public eng::Behaviour {
public:
    static constexpr float THUD_PITCH_MIN = 0.4f, THUD_PITCH_MAX = 0.7f;

    std::vector<eng::Ref<eng::AudioSource>> sounds;
    eng::Ref<OverMaster> om;

    void Start() override;
    void PlayThudSound();
    void PlayClackSound();
    void PlayHuffSound();

private:
    void Play(size_t which);
};
