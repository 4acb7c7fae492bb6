#pragma once
// Hangs the crystals 10 units below the instruction's background, whose height follows the
// text, so a long instruction in any language never covers them.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class SpriteRenderer;
}

class CrystalHolder : public eng::Behaviour {
public:
    static constexpr float GAP = 10;

    eng::Ref<eng::SpriteRenderer> messageBG;

    void Update() override;
};
