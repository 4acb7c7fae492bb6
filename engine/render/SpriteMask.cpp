/*
 * Turns a sprite into a masking shape and keeps a list of the attached masks, which the template
 * in the header walks through a plain function pointer and a context.
 */
#include "engine/render/SpriteMask.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/LiveList.h"
#include "engine/render/SpriteLibrary.h"

namespace eng {

GLANCE_COMPONENT(SpriteMask, Behaviour) {
    r.Field("sprite", &SpriteMask::sprite).Field("alphaCutoff", &SpriteMask::alphaCutoff);
}

namespace {
LiveList<SpriteMask>& Masks() {
    static LiveList<SpriteMask> list;
    return list;
}
}  // namespace

void SpriteMask::OnAttached() { Masks().Add(this); }
void SpriteMask::OnDetached() { Masks().Remove(this); }

bool SpriteMask::Shape(MaskShape& out) const {
    const Sprite* s = SpriteLibrary::Instance().Get(sprite);
    // An empty name gives no sprite, and one without a sheet cannot mask; out is left untouched.
    if (!s || !s->sheet) return false;
    out.sprite = s;
    Vector2 size = s->size();
    // A 2 by 1 sprite with pivot (0.5, 0) spans (-1, 0) to (1, 1).
    out.lo = {-s->pivot.x * size.x, -s->pivot.y * size.y};
    out.hi = out.lo + size;
    out.worldToLocal = transform()->localToWorld().Inverse();
    out.alphaCutoff = alphaCutoff;
    return true;
}

void SpriteMask::ForEachImpl(void (*fn)(SpriteMask*, void*), void* ctx) {
    Masks().ForEach([&](SpriteMask* m, uint64_t) {
        if (m->isActiveAndEnabled()) fn(m, ctx);
    });
}

}  // namespace eng
