/*
 * Fits a sprite to the bounds of a text renderer, measuring again in every Update, so a changed
 * text is followed without a call. Start sets the size outright, which gives the easing a fitted
 * window to begin from.
 */
#include "game/ui/MessageResizer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(MessageResizer, eng::Behaviour) {
    r.Field("textRend", &MessageResizer::textRend)
        .Field("sp", &MessageResizer::sp)
        .Field("xPad", &MessageResizer::xPad)
        .Field("yPad", &MessageResizer::yPad)
        .Field("xMin", &MessageResizer::xMin)
        .Field("xMax", &MessageResizer::xMax)
        .Field("instantResize", &MessageResizer::instantResize);
}

eng::Vector2 MessageResizer::CalcSize() {
    eng::Vector2 e;
    if (textRend) {
        eng::Rect b = textRend->GetBounds();
        e = {b.width * 0.5f, b.height * 0.5f};
    }
    // With xPad 32, a text 100.6 wide gives 132; one 300 wide gives 332, cut to an xMax of 252.
    // The clamp needs xMin <= xMax.
    float w = std::trunc(std::max(2 * e.x + xPad, static_cast<float>(xMin)));
    w = std::clamp(w, static_cast<float>(xMin), static_cast<float>(xMax));
    float h = yPad + std::trunc(2 * e.y) + HEIGHT_MARGIN;
    return {w, h};
}

void MessageResizer::Start() {
    if (!sp) sp = GetComponent<eng::SpriteRenderer>();
    if (sp) sp->size = CalcSize();
}

void MessageResizer::Update() {
    if (!sp) return;
    destSize = CalcSize();
    if (instantResize) {
        sp->size = destSize;
        return;
    }
    // A 0.02 s frame covers a fifth of the remaining difference; the clamp stops frames over 0.1 s
    // from overshooting.
    float f = std::clamp(RESIZE_RATE * TimeKeeper::capDeltaTime, 0.0f, 1.0f);
    sp->size = sp->size + (destSize - sp->size) * f;
}
