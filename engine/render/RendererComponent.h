#pragma once
// What every drawn component shares: a sorting layer and order, per-renderer material values, and
// a place in the frame's draw list. Drawn back to front by sorting layer, then order, then z
// (higher z is farther, drawn first), then creation order.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Rect.h"

namespace eng {

class Canvas;

class RendererComponent : public Behaviour {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Read, change and write back, so values set by others stay.
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block; }
    void SetPropertyBlock(const MaterialPropertyBlock& in) { block = in; }
    const MaterialPropertyBlock& propertyBlock() const { return block; }

    int sortingLayerRank() const;
    uint64_t creationOrder() const { return order; }

    // World-space bounds; an empty rect draws nothing.
    virtual Rect GetBounds() = 0;
    virtual void Draw(Canvas& canvas) = 0;

    // Every live renderer of the current world: fn(renderer).
    template <class F>
    static void ForEach(F&& fn);

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    static void ForEachImpl(void (*fn)(RendererComponent*, void*), void* ctx);
    MaterialPropertyBlock block;
    uint64_t order = 0;
    mutable std::string rankName;
    mutable int rank = 0;
};

template <class F>
void RendererComponent::ForEach(F&& fn) {
    ForEachImpl([](RendererComponent* r, void* ctx) { (*static_cast<F*>(ctx))(r); }, &fn);
}

}  // namespace eng
