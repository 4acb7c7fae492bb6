/*
 * Keeps the shared list of attached drawn components and finds their sorting rank. Attaching adds
 * a component and stores the list's answer as its creation order; detaching removes it again.
 */
#include "engine/render/RendererComponent.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/LiveList.h"
#include "engine/render/SortingLayer.h"

namespace eng {

GLANCE_COMPONENT(RendererComponent, Behaviour) {
    r.Field("sortingLayerName", &RendererComponent::sortingLayerName)
        .Field("sortingOrder", &RendererComponent::sortingOrder);
}

namespace {
LiveList<RendererComponent>& Renderers() {
    static LiveList<RendererComponent> list;
    return list;
}
}  // namespace

void RendererComponent::OnAttached() { order = Renderers().Add(this); }
void RendererComponent::OnDetached() { Renderers().Remove(this); }

int RendererComponent::sortingLayerRank() const {
    // Comparing names, not pointers or flags, lets code assign the public sortingLayerName
    // directly: the next call sees the difference and searches the table again.
    if (rankName != sortingLayerName) {
        rankName = sortingLayerName;
        rank = SortingLayer::Rank(sortingLayerName);
    }
    return rank;
}

void RendererComponent::ForEachImpl(void (*fn)(RendererComponent*, void*), void* ctx) {
    Renderers().ForEach([&](RendererComponent* r, uint64_t) { fn(r, ctx); });
}

}  // namespace eng
