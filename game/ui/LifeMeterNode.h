#pragma once
// One heart of the life meter: empty, full, or blinking (its animator plays the blink).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class SpriteRenderer;
}  // namespace eng

class LifeMeterNode : public eng::Behaviour {
public:
    static constexpr int VALUE_EMPTY = 0;
    static constexpr int VALUE_FULL = 1;
    static constexpr int VALUE_BLINKING = 2;

    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::SpriteRenderer> rend;
    std::vector<std::string> sprites;  // [0] empty heart, [1] full heart

    void Awake() override;
    void SetValue(int val);
};
