/*
 * Places two border sprites on opposite edges of the view; a second call with the other
 * orientation replaces both sprites and positions.
 */
#include "game/ui/IOSBorders.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

GLANCE_COMPONENT(IOSBorders, eng::Behaviour) { r.Field("borders", &IOSBorders::borders); }

void IOSBorders::CreateBordersH(bool vertical) {
    vBorders = vertical;
    const std::string& set = vertical ? BORDERS_V : BORDERS_H;
    sprites = {set + "_0", set + "_1"};
    // The limit of 2 matches the two names in sprites; a shorter list is fine.
    for (size_t i = 0; i < borders.size() && i < 2; ++i) {
        eng::SpriteRenderer* r = borders[i];
        if (!r) continue;
        // The first border goes left or below, the second right or above.
        float side = i == 0 ? -1.0f : 1.0f;
        r->sprite = sprites[i];
        r->SetEnabled(true);
        r->transform()->SetLocalPosition(vertical ? eng::Vector3{0, side * BORDER_VIEW_HALF_HEIGHT, 0}
                                                  : eng::Vector3{side * BORDER_VIEW_HALF_WIDTH, 0, 0});
    }
}
