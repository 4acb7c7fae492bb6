/*
 * Measures and draws a block of text placed by its anchor. localBounds lays the text out without
 * drawing and remembers the result under a key of the fields that affect it; Draw asks the texture
 * cache for a rendering at the pixel size shown. Both scale their pixel sizes back by glyphHeight
 * over pixels and share Place, so the world size follows glyphHeight whatever pixel size was used.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextureCache.h"

namespace eng {

GLANCE_COMPONENT(TextMesh, RendererComponent) {
    r.Field("text", &TextMesh::text)
        .Field("font", &TextMesh::font)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("lineSpacing", &TextMesh::lineSpacing)
        .Field("anchor", &TextMesh::anchor)
        .Field("alignment", &TextMesh::alignment)
        .Field("color", &TextMesh::color)
        .Field("shadow", &TextMesh::shadow)
        .Field("shadowColor", &TextMesh::shadowColor)
        .Field("shadowOffset", &TextMesh::shadowOffset);
}

namespace {
// Bounds are measured at no less than this many pixels a glyph, then scaled: small sizes round badly.
constexpr int MEASURE_PIXELS_MIN = 32;
}  // namespace

const FontFace& TextMesh::Face() const { return FontLibrary::Instance().Face(font); }

float TextMesh::glyphHeight() const {
    // A fontSize of 0 with a 16-pixel font and characterSize 1 gives 160 here, then a height of
    // 16.
    float size = fontSize > 0 ? static_cast<float>(fontSize) : Face().pixelSize * 10.0f;
    return characterSize * size / 10.0f;
}

Rect TextMesh::Place(float width, float height) const {
    // The anchors are numbered in rows of three: MiddleRight is 5, so column 2 and row 1, giving x
    // = -width and y = -height / 2.
    int a = static_cast<int>(anchor);
    int col = a % 3, row = a / 3;
    float x = col == 0 ? 0 : (col == 1 ? -width * 0.5f : -width);
    float y = row == 0 ? -height : (row == 1 ? -height * 0.5f : 0);
    return {x, y, width, height};
}

Rect TextMesh::localBounds() {
    Key key = CurrentKey();
    if (laidOut && key == laidOutKey) return laidOutRect;
    // Stored before the early returns, so an empty or failed layout is remembered as an empty
    // rectangle and not tried again until the key changes.
    laidOut = true;
    laidOutKey = key;
    laidOutRect = {};
    float gh = glyphHeight();
    // The test on gh is a negation so that NaN fails it too.
    if (text.empty() || !(gh > 0) || !std::isfinite(gh)) return laidOutRect;
    int pixels = std::clamp(static_cast<int>(std::lround(gh)), MEASURE_PIXELS_MIN, FontLibrary::FONT_PIXELS_MAX);
    TextBlock block;
    if (!FontLibrary::Instance().Layout(Face(), pixels, FontLibrary::SplitLines(text), lineSpacing, block))
        return laidOutRect;
    // A height of 8 is measured at 32 pixels and scaled by 0.25.
    float k = gh / pixels;
    laidOutRect = Place(block.width * k, block.height * k);
    return laidOutRect;
}

Rect TextMesh::GetBounds() {
    Rect l = localBounds();
    if (l.empty()) return {};
    const Affine2D& m = transform()->localToWorld();
    Vector2 c[4] = {m.Apply(l.min()), m.Apply({l.xMax(), l.y}), m.Apply({l.x, l.yMax()}), m.Apply(l.max())};
    Vector2 lo = c[0], hi = c[0];
    for (Vector2 v : c)
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)}, hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    // The box grows only towards the shadow: an offset of (1, -1) adds 1 on the right and 1 at the
    // bottom.
    if (shadow)
        hi = hi + Vector2{std::max(0.0f, shadowOffset.x), std::max(0.0f, shadowOffset.y)},
        lo = lo + Vector2{std::min(0.0f, shadowOffset.x), std::min(0.0f, shadowOffset.y)};
    return Rect::MinMax(lo, hi);
}

void TextMesh::Draw(Canvas& canvas) {
    if (text.empty() || color.a <= 0) return;
    float gh = glyphHeight();
    float scale = std::fabs(transform()->lossyScale().y);
    float onTarget = gh * canvas.pixelsPerUnit() * scale;
    if (!(onTarget >= 0.5f) || !std::isfinite(onTarget)) return;
    // Rendered at the size it shows, so glyphs land 1:1 on the target's pixels.
    int pixels =
        std::clamp(static_cast<int>(std::lround(onTarget)), FontLibrary::FONT_PIXELS_MIN, FontLibrary::FONT_PIXELS_MAX);
    const auto& t =
        canvas.textures().Text(text, Face(), pixels, lineSpacing, static_cast<int>(alignment), canvas.frame());
    if (!t.texture) return;
    float k = gh / pixels;
    Rect local = Place(t.width * k, t.height * k);
    SpritePiece piece{0, 0, t.width, t.height, local.min(), local.max()};
    const Affine2D& m = transform()->localToWorld();
    if (shadow) {
        // Multiplied on the left, the offset applies after the transform, so the shadow keeps its
        // world direction when the text turns; drawn first, it lies under the text.
        Affine2D offset{1, 0, 0, 1, shadowOffset.x, shadowOffset.y};
        canvas.DrawTexture(t.texture, t.width, t.height, piece, offset * m, shadowColor, true);
    }
    canvas.DrawTexture(t.texture, t.width, t.height, piece, m, color, true);
}

}  // namespace eng
