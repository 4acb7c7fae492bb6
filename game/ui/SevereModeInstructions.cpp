/*
 * Lays out the rules card once, on its first update, then disables itself. A later change of the
 * texts needs another call to Layout.
 */
#include "game/ui/SevereModeInstructions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

GLANCE_COMPONENT(SevereModeInstructions, eng::Behaviour) {
    r.Field("textRend", &SevereModeInstructions::textRend)
        .Field("icons", &SevereModeInstructions::icons)
        .Field("windowRend", &SevereModeInstructions::windowRend);
}

void SevereModeInstructions::Update() {
    // The texts have their language's words and font by the first frame the card is shown.
    Layout();
    SetEnabled(false);
}

void SevereModeInstructions::Layout() {
    float widest = 0;
    for (size_t i = 0; i < textRend.size(); ++i) {
        eng::TextMesh* t = textRend[i].Get();
        if (!t) continue;
        // A text 100 wide gives a line of 100 + 18 + 4 + 24 + 2 = 148. Its left edge is then -74,
        // which puts the icon at -53 and the text at -40; lines rise from y -19 in steps of 19.
        const float s = LineWidth(t->GetBounds().width / 2);
        widest = std::max(widest, s);
        const float y = FIRST_LINE_Y + LINE_HEIGHT * static_cast<float>(i);
        t->transform()->SetLocalPosition({-s / 2 + GLYPH_WIDTH + SPACING + PADDING, y, 0});
        if (i < icons.size() && icons[i]) icons[i]->transform()->SetLocalPosition({-s / 2 + GLYPH_WIDTH / 2 + PADDING, y, 0});
    }
    if (windowRend) windowRend->size = {std::floor(widest), CARD_HEIGHT};
}
