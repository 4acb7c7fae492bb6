#pragma once
// A sprite's shape that masks other sprites: those set to show inside masks appear only where a
// mask's pixels reach alphaCutoff, those set to show outside only where none does.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/DrawTypes.h"

namespace eng {

class SpriteMask : public Behaviour {
public:
    std::string sprite;
    float alphaCutoff = 0.2f;

    // The mask as the frame uses it; false when it has no sprite.
    bool Shape(MaskShape& out) const;
    // Every active, enabled mask of the current world: fn(mask).
    template <class F>
    static void ForEachActive(F&& fn);

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    static void ForEachImpl(void (*fn)(SpriteMask*, void*), void* ctx);
};

template <class F>
void SpriteMask::ForEachActive(F&& fn) {
    ForEachImpl([](SpriteMask* m, void* ctx) { (*static_cast<F*>(ctx))(m); }, &fn);
}

}  // namespace eng
