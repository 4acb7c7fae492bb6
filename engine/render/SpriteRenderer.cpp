/*
 * Draws one named sprite as a list of source and destination rectangles. Draw and GetBounds both
 * go through spriteData, which caches the library's pointer, then localRect, which sizes the
 * rectangle around the pivot, then LocalToWorld, which adds flips and the transform. Sheet sprites
 * are cut up by BuildPieces into a plain or 9-slice layout, with a pupil added for the eye; render
 * targets go straight to the canvas as one piece.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextureCache.h"

namespace eng {

GLANCE_COMPONENT(SpriteRenderer, RendererComponent) {
    r.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size)
        .Field("maskInteraction", &SpriteRenderer::maskInteraction)
        .Field("lookDirection", &SpriteRenderer::lookDirection);
}

const Sprite* SpriteRenderer::spriteData() {
    SpriteLibrary& lib = SpriteLibrary::Instance();
    // The pointer belongs to the library and dangles once its sheet is freed, so a new generation
    // forces a fresh lookup even when the name is the same.
    if (sprite != cachedName || lib.generation() != cachedGeneration) {
        cachedName = sprite;
        cachedGeneration = lib.generation();
        cached = lib.Get(sprite);
    }
    // Marks the sheet on every call: a cache hit skips Get, which would mark it, and ReleaseUnused
    // could then free a sheet still on show.
    lib.Touch(cached);
    return cached;
}

Rect SpriteRenderer::localRect() {
    const Sprite* s = spriteData();
    if (!s) return {};
    Vector2 full = s->size();
    // A render target counts one unit per pixel: a 320 by 180 target with pivot (0.5, 0.5) spans
    // (-160, -90) to (160, 90). A missing one has no size of its own.
    if (!s->renderTexture.empty()) {
        RenderTexture* rt = RenderTexture::Find(s->renderTexture);
        full = rt ? Vector2(float(rt->width()), float(rt->height())) : Vector2();
    }
    if (drawMode == SpriteDrawMode::Sliced && size.x > 0 && size.y > 0) full = size;
    Vector2 lo{-s->pivot.x * full.x, -s->pivot.y * full.y};
    return {lo.x, lo.y, full.x, full.y};
}

Affine2D SpriteRenderer::LocalToWorld() const {
    // Flips mirror about the pivot.
    Affine2D flip{flipX ? -1.0f : 1.0f, 0, 0, flipY ? -1.0f : 1.0f, 0, 0};
    return transform()->localToWorld() * flip;
}

Rect SpriteRenderer::GetBounds() {
    Rect l = localRect();
    if (l.empty()) return {};
    Affine2D m = LocalToWorld();
    // A turned rectangle's extremes can lie at any corner, so all four are transformed.
    Vector2 c[4] = {m.Apply(l.min()), m.Apply({l.xMax(), l.y}), m.Apply({l.x, l.yMax()}), m.Apply(l.max())};
    Vector2 lo = c[0], hi = c[0];
    for (Vector2 v : c)
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)}, hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    return Rect::MinMax(lo, hi);
}

void SpriteRenderer::BuildPieces(const Sprite& s, Rect local, std::vector<SpritePiece>& out) const {
    out.clear();
    const auto& border = s.border;
    bool sliced = drawMode == SpriteDrawMode::Sliced && (border[0] || border[1] || border[2] || border[3]);
    if (!sliced) {
        out.push_back({s.x, s.y, s.w, s.h, local.min(), local.max()});
    } else {
        // Corners keep their size, edges stretch one way, the centre both; corners shrink
        // together when the size is smaller than they are.
        float ppu = s.pixelsPerUnit;
        float l = border[0] / ppu, b = border[1] / ppu, r = border[2] / ppu, t = border[3] / ppu;
        // With borders of 3 and 3 in a width of 4, k is 4/6 and both become 2, which leaves the
        // centre column no width.
        if (l + r > local.width && l + r > 0) {
            float k = local.width / (l + r);
            l *= k, r *= k;
        }
        if (b + t > local.height && b + t > 0) {
            float k = local.height / (b + t);
            b *= k, t *= k;
        }
        float xs[4] = {local.x, local.x + l, local.xMax() - r, local.xMax()};
        float ys[4] = {local.y, local.y + b, local.yMax() - t, local.yMax()};
        int sxs[4] = {s.x, s.x + border[0], s.x + s.w - border[2], s.x + s.w};
        // Image rows run down while local y runs up, so row 0 takes the bottom strip: for y 0,
        // height 16 and borders of 4 this is 16, 12, 4, 0, and row 0 reads 4 rows from 12.
        int sys[4] = {s.y + s.h, s.y + s.h - border[1], s.y + border[3], s.y};  // bottom up
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                SpritePiece p{sxs[col],
                              sys[row + 1],
                              sxs[col + 1] - sxs[col],
                              sys[row] - sys[row + 1],
                              {xs[col], ys[row]},
                              {xs[col + 1], ys[row + 1]}};
                if (p.sw > 0 && p.sh > 0 && p.hi.x > p.lo.x && p.hi.y > p.lo.y) out.push_back(p);
            }
    }
    if (s.eye) {
        const Sprite* pupil = SpriteLibrary::Instance().Pupil();
        if (!pupil) return;
        // The look direction is in the world; turn it into local space so flips and turns agree.
        Affine2D m = LocalToWorld();
        // A direction has no position, so the translation is dropped before inverting.
        Affine2D linear{m.a, m.b, m.c, m.d, 0, 0};
        Vector2 dir = linear.Inverse().Apply(lookDirection);
        // Reach comes from the world length, since the inverse changes the length of dir under
        // scaling; anything over 1 is held at 1.
        float reach = std::min(1.0f, lookDirection.magnitude());
        // The eye may be drawn larger than its art (a 9-slice size): the pupil scales with it.
        Vector2 unit{local.width / PlaceholderArt::EYE_SIZE, local.height / PlaceholderArt::EYE_SIZE};
        Vector2 c = local.center() + Vector2::Scale(dir.normalized() * (reach * PlaceholderArt::PUPIL_REACH), unit);
        Vector2 half = Vector2::Scale(Vector2{1, 1} * (PlaceholderArt::PUPIL_SIZE * 0.5f), unit);
        out.push_back({pupil->x, pupil->y, pupil->w, pupil->h, c - half, c + half});
    }
}

void SpriteRenderer::Draw(Canvas& canvas) {
    const Sprite* s = spriteData();
    if (!s) return;
    Rect local = localRect();
    if (local.empty()) return;
    if (!s->renderTexture.empty()) {
        RenderTexture* rt = RenderTexture::Find(s->renderTexture);
        if (!rt) {
            Log::Once(LogLevel::Warning, "rtsprite:" + s->renderTexture,
                      "sprite '" + sprite + "' shows render target '" + s->renderTexture + "', which no camera makes");
            return;
        }
        SDL_Texture* tex = canvas.textures().Target(*rt);
        SpritePiece piece{0, 0, rt->width(), rt->height(), local.min(), local.max()};
        canvas.DrawTexture(tex, rt->width(), rt->height(), piece, LocalToWorld(), color, false);
        return;
    }
    if (!s->sheet) return;
    // pieces is a member so its storage is reused from one draw to the next; BuildPieces clears it
    // first.
    BuildPieces(*s, local, pieces);
    canvas.DrawSprite(*s->sheet, pieces, LocalToWorld(), color, propertyBlock(), maskInteraction);
}

}  // namespace eng
