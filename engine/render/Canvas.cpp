/*
 * Draws sprites, textures and line strips through an SDL renderer, onto a target of w by h pixels.
 * A draw joins the caller's local-to-world matrix with toPixels, turns the pieces into quads or
 * quarter-turned copies, and hands them to Pass, which can repeat the same shapes with other
 * textures, colours and blend modes to layer effects. Masked sprites take another path: they are
 * composed pixel by pixel in memory and drawn as one texture. The vertex, index, copy and pixel
 * buffers are members reused between draws, so a draw has to clear what it fills before it starts.
 */
#include "engine/render/Canvas.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

// Compared with matrix entries, which are pixels per local unit: over a piece 1000 units long, an
// entry this small moves an edge by 0.1 pixel.
constexpr float AXIS_EPSILON = 1e-4f;
// The base pass covers a channel up to 1 and each extra pass adds up to 1 more.
constexpr int OVER_PASSES_MAX = 3;  // colour channels up to 4 brighten fully

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(float r, float g, float b, float a) { return {Byte(r), Byte(g), Byte(b), Byte(a)}; }
// Halves go up on both sides of zero: -0.5 gives 0, where std::round would give -1. A sprite
// crossing the target's edge therefore rounds the same way on both sides.
float Snap(float v) { return std::floor(v + 0.5f); }
// In these matrices a and d scale x and y, while b carries x into y and c carries y into x.
// Upright or mirrored art has no b and c; art turned by 90 or 270 degrees has no a and d.
bool Unrotated(const Affine2D& m) { return std::fabs(m.b) < AXIS_EPSILON && std::fabs(m.c) < AXIS_EPSILON; }
bool QuarterTurned(const Affine2D& m) { return std::fabs(m.a) < AXIS_EPSILON && std::fabs(m.d) < AXIS_EPSILON; }

const uint32_t* Row(const SDL_Surface* s, int y) {
    // The pitch is in bytes and may exceed the width times 4, so the step to the row is made
    // before the cast to 32-bit pixels.
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
}

}  // namespace

// The colour effects of one draw, worked out once by MakeLook and then read by both the renderer
// path and the masked path, so the two follow the same settings.
struct Canvas::Look {
    Color color;  // clamped to 0..1
    SDL_Color base;
    std::array<SDL_Color, OVER_PASSES_MAX> over{};
    int overPasses = 0;
    bool recolor = false;
    std::array<Color, TONE_COUNT> tones{};
    float blend = 0;  // how far the tones replace the art: the black colour's alpha
    bool clipped = false;
    int clipRow = 0;  // recolouring applies from this target row down
    float brightness = 0;
};

Canvas::Canvas(SDL_Renderer* r, TextureCache& textures, int width, int height, Rect view, Rect cameraPixelRect,
               float screenHeight, long frame)
    : renderer(r),
      cache(textures),
      w(width),
      h(height),
      viewRect(view),
      cameraRect(cameraPixelRect),
      screenH(screenHeight),
      frameNumber(frame) {
    // World y runs up and target y runs down, hence the negative y scale. A view of 256x144 at the
    // origin on a 1920x1080 target scales by 7.5: world y 144 lands on row 0 and y 0 on row 1080.
    // An empty view scales by 1 instead of dividing by zero.
    float sx = view.width > 0 ? w / view.width : 1, sy = view.height > 0 ? h / view.height : 1;
    toPixels = {sx, 0, 0, -sy, -view.x * sx, view.yMax() * sy};
    fromPixels = toPixels.Inverse();
}

Canvas::Look Canvas::MakeLook(Color c, const MaterialPropertyBlock& block) const {
    Look look;
    look.color = {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)};
    look.base = ToSdl(c.r, c.g, c.b, c.a);
    // Channels above 1 brighten: the art is added again, scaled by what exceeds 1.
    for (int k = 0; k < OVER_PASSES_MAX; ++k) {
        // A red of 2.5 gives a base of 1, then passes of 1 and 0.5, which add up to 2.5 again. The
        // loop stops at the first pass in which no channel has anything left.
        float r = c.r - 1 - k, g = c.g - 1 - k, b = c.b - 1 - k;
        if (r <= 0 && g <= 0 && b <= 0) break;
        look.over[k] = ToSdl(r, g, b, c.a);
        look.overPasses = k + 1;
    }
    if (block.isEmpty()) return look;
    Color black = block.GetColor(MATERIAL_RECOLOR_BLACK);
    // The black tone's alpha doubles as the switch: at 0 the recolouring is off, whatever the
    // other tones hold.
    if (black != Color::clear() && black.a > 0) {
        look.recolor = true;
        look.tones = {black, block.GetColor(MATERIAL_RECOLOR_GRAY), block.GetColor(MATERIAL_RECOLOR_WHITE)};
        look.blend = Mathf::Clamp01(black.a);
        if (block.HasFloat(MATERIAL_Y_CUTOFF)) {
            // A screen row from the top, mapped through this camera's rectangle onto the target.
            float yUp = screenH - block.GetFloat(MATERIAL_Y_CUTOFF);
            // With a screen and camera rect 1080 high, a cutoff of 270 gives yUp 810 and v 0.75,
            // so a target 144 high is recoloured from row 36 down. A camera rect without height
            // gives v 0, the row below the last, and nothing is recoloured.
            float v = cameraRect.height > 0 ? (yUp - cameraRect.y) / cameraRect.height : 0;
            float row = (1 - v) * h;
            look.clipped = true;
            // The clamp keeps the cast to int in range. A row that isn't finite counts as 0, which
            // recolours the whole target.
            look.clipRow = static_cast<int>(std::clamp(Snap(std::isfinite(row) ? row : 0.0f), 0.0f, float(h)));
        }
    }
    // Brightness is drawn by adding, so a negative value counts as none.
    look.brightness = std::max(0.0f, block.GetFloat(MATERIAL_BRIGHTNESS));
    return look;
}

// Fills out with the corners top-left, top-right, bottom-right, bottom-left as the art has them;
// the indices in Pass rely on that order. False means there is nothing to draw, and out may then
// be unset.
bool Canvas::Quad(const SpritePiece& p, const Affine2D& m, int texW, int texH, SDL_Vertex* out) const {
    if (texW <= 0 || texH <= 0 || p.sw <= 0 || p.sh <= 0) return false;
    float u0 = float(p.sx) / texW, u1 = float(p.sx + p.sw) / texW;
    float vTop = float(p.sy) / texH, vBottom = float(p.sy + p.sh) / texH;
    const SDL_Color white{255, 255, 255, 255};
    if (Unrotated(m)) {
        // Unrotated: snap to whole pixels so pixel art stays crisp; a mirror swaps the coordinates.
        float xa = m.a * p.lo.x + m.tx, xb = m.a * p.hi.x + m.tx;
        float ya = m.d * p.hi.y + m.ty, yb = m.d * p.lo.y + m.ty;  // top edge first (y down)
        float uL = u0, uR = u1, vT = vTop, vB = vBottom;
        if (xa > xb) std::swap(xa, xb), std::swap(uL, uR);
        if (ya > yb) std::swap(ya, yb), std::swap(vT, vB);
        // Each edge is snapped by itself, so pieces sharing an edge still meet. A thin piece can
        // vanish: 10.1 to 10.4 snaps to 10 and 10 and is skipped, while 10.4 to 10.6 becomes one
        // pixel.
        float x0 = Snap(xa), x1 = Snap(xb), y0 = Snap(ya), y1 = Snap(yb);
        if (x1 <= x0 || y1 <= y0 || x1 <= 0 || y1 <= 0 || x0 >= w || y0 >= h) return false;
        out[0] = {{x0, y0}, white, {uL, vT}};
        out[1] = {{x1, y0}, white, {uR, vT}};
        out[2] = {{x1, y1}, white, {uR, vB}};
        out[3] = {{x0, y1}, white, {uL, vB}};
        return true;
    }
    // Rotated pieces keep their exact corners, since snapping them would bend the shape.
    Vector2 c[4] = {m.Apply({p.lo.x, p.hi.y}), m.Apply({p.hi.x, p.hi.y}), m.Apply({p.hi.x, p.lo.y}),
                    m.Apply({p.lo.x, p.lo.y})};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (auto& v : c)
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    // Tests the bounding box, so a piece whose box touches the target is kept even if its corners
    // all lie outside.
    if (maxX <= 0 || maxY <= 0 || minX >= w || minY >= h) return false;
    out[0] = {{c[0].x, c[0].y}, white, {u0, vTop}};
    out[1] = {{c[1].x, c[1].y}, white, {u1, vTop}};
    out[2] = {{c[2].x, c[2].y}, white, {u1, vBottom}};
    out[3] = {{c[3].x, c[3].y}, white, {u0, vBottom}};
    return true;
}

// SDL's software renderer draws two triangles forming an axis-aligned rectangle as a plain copy,
// which can mirror the texture but not turn it, and its triangles drop a texel row and column.
// A quarter turn is therefore a copy turned by 90 degrees clockwise about its top-left corner:
// exact on every renderer, and snapped to whole pixels like unrotated pieces.
bool Canvas::TurnedCopy(const SpritePiece& p, const Affine2D& m, Copy& out) const {
    if (p.sw <= 0 || p.sh <= 0) return false;
    float alongU = m.b * (p.hi.x - p.lo.x);  // target y run of the texture's columns, left to right
    float alongV = m.c * (p.lo.y - p.hi.y);  // target x run of its rows, top to bottom
    // The box is built around the piece's transformed centre, with the lengths taken as absolute
    // values, so the direction of the turn matters only for the flips below.
    Vector2 mid = m.Apply({(p.lo.x + p.hi.x) * 0.5f, (p.lo.y + p.hi.y) * 0.5f});
    float x0 = Snap(mid.x - std::fabs(alongV) * 0.5f), x1 = Snap(mid.x + std::fabs(alongV) * 0.5f);
    float y0 = Snap(mid.y - std::fabs(alongU) * 0.5f), y1 = Snap(mid.y + std::fabs(alongU) * 0.5f);
    if (x1 <= x0 || y1 <= y0 || x1 <= 0 || y1 <= 0 || x0 >= w || y0 >= h) return false;
    // The copy is laid out before the turn, so width and height trade places. A box of x 100..116
    // and y 40..72 becomes a copy at (116, 40), 32 wide and 16 high, which the turn swings down
    // and to the left onto the box.
    out.src = {p.sx, p.sy, p.sw, p.sh};
    // Turned clockwise about (x1, y0), this lands on x0..x1, y0..y1.
    out.dst = {static_cast<int>(x1), static_cast<int>(y0), static_cast<int>(y1 - y0), static_cast<int>(x1 - x0)};
    // Unturned, columns run right and rows down; the turn sends them down and left.
    int flip = SDL_FLIP_NONE;
    // After the turn columns run down, so a negative run needs them reversed. Rows run left, so a
    // positive run needs the same.
    if (alongU < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (alongV > 0) flip |= SDL_FLIP_VERTICAL;
    out.flip = static_cast<SDL_RendererFlip>(flip);
    return true;
}

// Draws all the collected shapes once in one colour. The shapes stay in the buffers, so DrawSprite
// can call this again for the next layer. A null texture skips just that layer.
void Canvas::Pass(SDL_Texture* texture, SDL_BlendMode mode, SDL_Color color) {
    if (!texture || (verts.empty() && copies.empty())) return;
    SDL_SetTextureBlendMode(texture, mode);
    if (!verts.empty()) {
        // Geometry takes its tint from the vertices, so the colour is written into them anew for
        // each pass.
        for (auto& x : verts) x.color = color;
        // Four vertices make a quad, drawn as the triangles 0, 1, 2 and 0, 2, 3.
        int quads = static_cast<int>(verts.size() / 4);
        indices.clear();
        for (int q = 0; q < quads; ++q)
            for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(q * 4 + i);
        SDL_RenderGeometry(renderer, texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
    if (copies.empty()) return;
    // Copies have no vertices and take their tint from the texture. It goes back to white
    // afterwards because the texture outlives this call, and a later copy of it would otherwise
    // come out tinted.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    const SDL_Point corner{0, 0};
    for (const Copy& c : copies) SDL_RenderCopyEx(renderer, texture, &c.src, &c.dst, 90.0, &corner, c.flip);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

void Canvas::DrawSprite(const SpriteSheet& sheet, const std::vector<SpritePiece>& pieces, const Affine2D& localToWorld,
                        Color color, const MaterialPropertyBlock& block, SpriteMaskInteraction mask) {
    if (!sheet.art || color.a <= 0) return;
    Affine2D m = toPixels * localToWorld;
    Look look = MakeLook(color, block);
    // Masked sprites leave before the texture lookup, as they read the sheet's art directly.
    if (mask != SpriteMaskInteraction::None) {
        DrawMasked(sheet, pieces, m, look, mask);
        return;
    }
    const TextureCache::SheetTextures* tex = cache.Sheet(sheet);
    if (!tex || !tex->art) return;
    verts.clear();
    copies.clear();
    // One matrix serves all the pieces, so a sprite fills either copies or verts, not both.
    bool turned = QuarterTurned(m);
    for (const SpritePiece& p : pieces) {
        if (turned) {
            Copy c;
            if (TurnedCopy(p, m, c)) copies.push_back(c);
            continue;
        }
        SDL_Vertex q[4];
        if (Quad(p, m, sheet.width, sheet.height, q)) verts.insert(verts.end(), q, q + 4);
    }
    // A sprite wholly off the target ends here and isn't counted in drawn.
    if (verts.empty() && copies.empty()) return;
    ++drawn;
    Pass(tex->art, SDL_BLENDMODE_BLEND, look.base);
    // Additive blending scales by alpha, so the extra light fades together with the sprite.
    for (int k = 0; k < look.overPasses; ++k) Pass(tex->art, SDL_BLENDMODE_ADD, look.over[k]);
    // A clip row equal to the target's height leaves no rows to recolour, so the tone passes are
    // skipped.
    if (look.recolor && (!look.clipped || look.clipRow < h)) {
        if (look.clipped) {
            SDL_Rect clip{0, look.clipRow, w, h - look.clipRow};
            SDL_RenderSetClipRect(renderer, &clip);
        }
        // The tones cover the art by their own blend times the sprite's alpha: 0.5 and 0.5 give
        // 0.25, or 64 as a byte. This replaces the alpha of each tone's colour.
        uint8_t a = Byte(look.blend * look.color.a);
        for (int t = 0; t < TONE_COUNT; ++t) {
            const Color& c = look.tones[t];
            SDL_Color sc = ToSdl(c.r, c.g, c.b, 1);
            sc.a = a;
            Pass(tex->tones[t], SDL_BLENDMODE_BLEND, sc);
        }
        // The clip belongs to the renderer and would cut later draws, including the brightness
        // pass below.
        if (look.clipped) SDL_RenderSetClipRect(renderer, nullptr);
    }
    if (look.brightness > 0) {
        // Adds the same grey over the whole silhouette: a brightness of 0.25 adds 64 to each
        // channel at full alpha, and less as the sprite fades.
        SDL_Color b = ToSdl(look.brightness, look.brightness, look.brightness, look.color.a);
        Pass(tex->silhouette, SDL_BLENDMODE_ADD, b);
    }
}

void Canvas::DrawTexture(SDL_Texture* texture, int texW, int texH, const SpritePiece& piece,
                         const Affine2D& localToWorld, Color color, bool pixelExact) {
    if (!texture || color.a <= 0) return;
    Affine2D m = toPixels * localToWorld;
    SDL_Vertex q[4];
    verts.clear();
    copies.clear();
    Copy turnedCopy;
    // An upright, unmirrored matrix has a positive a and a negative d, because toPixels turns y
    // over. The check on the piece's size also keeps the divisions below from dividing by zero.
    // Other cases fall through to the scaled paths.
    if (pixelExact && Unrotated(m) && m.a > 0 && m.d < 0 && piece.hi.x > piece.lo.x && piece.hi.y > piece.lo.y) {
        // Where the local origin falls, with the texture at its own pixel size around it.
        Vector2 origin = m.Apply({0, 0});
        // The shares of the piece to the left of and below the local origin. With x from -8 to 24,
        // fx is 0.25, so a piece 32 texels wide starts 8 pixels left of the origin. Rows count
        // from the top, which is why y0 uses 1 - fy.
        float fx = -piece.lo.x / (piece.hi.x - piece.lo.x), fy = -piece.lo.y / (piece.hi.y - piece.lo.y);
        float x0 = Snap(origin.x - fx * piece.sw), y0 = Snap(origin.y - (1 - fy) * piece.sh);
        // The size comes from the source texels, so the matrix's scale moves the texture but
        // doesn't stretch it.
        float x1 = x0 + piece.sw, y1 = y0 + piece.sh;
        if (x1 <= 0 || y1 <= 0 || x0 >= w || y0 >= h) return;
        const SDL_Color white{255, 255, 255, 255};
        float u0 = float(piece.sx) / texW, u1 = float(piece.sx + piece.sw) / texW;
        float v0 = float(piece.sy) / texH, v1 = float(piece.sy + piece.sh) / texH;
        q[0] = {{x0, y0}, white, {u0, v0}};
        q[1] = {{x1, y0}, white, {u1, v0}};
        q[2] = {{x1, y1}, white, {u1, v1}};
        q[3] = {{x0, y1}, white, {u0, v1}};
        verts.assign(q, q + 4);
    } else if (QuarterTurned(m)) {
        if (!TurnedCopy(piece, m, turnedCopy)) return;
        copies.push_back(turnedCopy);
    } else if (Quad(piece, m, texW, texH, q)) {
        verts.assign(q, q + 4);
    } else {
        return;
    }
    ++drawn;
    Pass(texture, SDL_BLENDMODE_BLEND, ToSdl(color.r, color.g, color.b, color.a));
}

void Canvas::DrawStrip(const std::vector<StripVertex>& pairs) {
    // The vertices come in left and right pairs, and one segment needs two pairs.
    if (pairs.size() < 4) return;
    verts.clear();
    indices.clear();
    for (const StripVertex& v : pairs) {
        Vector2 p = toPixels.Apply(v.position);
        verts.push_back({{p.x, p.y}, ToSdl(v.color.r, v.color.g, v.color.b, v.color.a), {0, 0}});
    }
    // An odd last vertex is left out of the triangles. Three pairs give two segments and 12
    // indices.
    int n = static_cast<int>(pairs.size() / 2);
    for (int i = 0; i + 1 < n; ++i) {
        int l0 = 2 * i, r0 = 2 * i + 1, l1 = 2 * i + 2, r1 = 2 * i + 3;
        indices.insert(indices.end(), {l0, r0, l1, r0, r1, l1});
    }
    ++drawn;
    // Without a texture SDL takes the blend mode from the renderer, so it has to be set here for
    // alpha to work.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Canvas::StripFromLine(const std::vector<Vector2>& in, float startWidth, float endWidth, Color startColor,
                           Color endColor, bool loop, std::vector<StripVertex>& out) {
    out.clear();
    // Repeated points have no direction; drop them.
    std::vector<Vector2> pts;
    for (Vector2 p : in)
        if (pts.empty() || (p - pts.back()).sqrMagnitude() > 1e-8f) pts.push_back(p);
    // A loop gets its first point again at the end, unless the input already ends there. Two
    // points enclose nothing and stay an open line.
    if (loop && pts.size() > 2 && (pts.front() - pts.back()).sqrMagnitude() > 1e-8f) pts.push_back(pts.front());
    size_t n = pts.size();
    if (n < 2) return;
    std::vector<float> along(n, 0);
    // Width and colour follow the length travelled, not the point's index: points at distances 0,
    // 1 and 4 get t 0, 0.25 and 1.
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector2::Distance(pts[i - 1], pts[i]);
    float total = along.back() > 0 ? along.back() : 1;
    bool closed = loop && n > 3 && pts.front() == pts.back();
    for (size_t i = 0; i < n; ++i) {
        // In a closed line the first and last points coincide, so the neighbours across the seam
        // are the second-last and the second. Both ends then get the same direction and the strip
        // joins up.
        Vector2 prev = i > 0 ? pts[i - 1] : (closed ? pts[n - 2] : pts[i]);
        Vector2 next = i + 1 < n ? pts[i + 1] : (closed ? pts[1] : pts[i]);
        // Taking the direction from the previous to the next point averages the two segments at a
        // bend. The offset isn't lengthened there, so between equal segments a right angle narrows
        // the strip to about 0.71 of its width.
        Vector2 dir = (next - prev).normalized();
        Vector2 normal = Vector2::Perpendicular(dir);
        float t = along[i] / total;
        float half = Mathf::LerpUnclamped(startWidth, endWidth, t) * 0.5f;
        Color c = Color::Lerp(startColor, endColor, t);
        out.push_back({pts[i] + normal * half, c});
        out.push_back({pts[i] - normal * half, c});
    }
}

bool Canvas::InsideMask(Vector2 world) const {
    // No shapes means inside nothing: sprites visible inside a mask disappear, and those visible
    // outside it are drawn whole.
    if (!maskShapes) return false;
    for (const MaskShape& s : *maskShapes) {
        if (!s.sprite || !s.sprite->sheet || !s.sprite->sheet->art) continue;
        Vector2 l = s.worldToLocal.Apply(world);
        // The upper bounds are excluded, so the divisions below run on a box that has a size.
        if (l.x < s.lo.x || l.x >= s.hi.x || l.y < s.lo.y || l.y >= s.hi.y) continue;
        const Sprite& sp = *s.sprite;
        // In a box from 0 to 16 over 16 texels, x 3.5 reads column 3. The minimum catches a
        // fraction that rounds up to 1. The row is measured from the top edge, since art rows run
        // down while local y runs up.
        int tx = sp.x + std::min(sp.w - 1, static_cast<int>((l.x - s.lo.x) / (s.hi.x - s.lo.x) * sp.w));
        int ty = sp.y + std::min(sp.h - 1, static_cast<int>((s.hi.y - l.y) / (s.hi.y - s.lo.y) * sp.h));
        uint32_t a = Row(sp.sheet->art.get(), ty)[tx] >> 24;
        // A cutoff of 0.5 compares with 127.5, so alpha 128 and up counts. The second test keeps
        // fully transparent texels out even at a cutoff of 0. One matching shape is enough.
        if (a >= s.alphaCutoff * 255.0f && a > 0) return true;
    }
    return false;
}

// Masked sprites are composed on the CPU (SDL's renderer has no stencil) and drawn as one texture.
void Canvas::DrawMasked(const SpriteSheet& sheet, const std::vector<SpritePiece>& pieces, const Affine2D& m,
                        const Look& look, SpriteMaskInteraction mask) {
    // Finds the sprite's bounding box in target pixels from all four corners, as a rotation can
    // make any of them the outermost. Cut to the target, it limits the work to pixels that can
    // show.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const SpritePiece& p : pieces)
        for (Vector2 c :
             {Vector2{p.lo.x, p.lo.y}, Vector2{p.hi.x, p.lo.y}, Vector2{p.lo.x, p.hi.y}, Vector2{p.hi.x, p.hi.y}}) {
            Vector2 q = m.Apply(c);
            minX = std::min(minX, q.x), maxX = std::max(maxX, q.x), minY = std::min(minY, q.y),
            maxY = std::max(maxY, q.y);
        }
    int x0 = std::max(0, static_cast<int>(std::floor(minX))), y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int x1 = std::min(w, static_cast<int>(std::ceil(maxX))), y1 = std::min(h, static_cast<int>(std::ceil(maxY)));
    if (x1 <= x0 || y1 <= y0) return;
    int bw = x1 - x0, bh = y1 - y0;
    composed.assign(static_cast<size_t>(bw) * bh, 0);
    // Going backwards from target pixel to texel gives each pixel at most one texel, so enlarged
    // or rotated art has no holes.
    Affine2D toLocal = m.Inverse();
    const SDL_Surface* art = sheet.art.get();
    bool any = false;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vector2 px{x + 0.5f, y + 0.5f};
            Vector2 l = toLocal.Apply(px);
            // The first piece containing the pixel's centre wins. The minimum and maximum let
            // mirrored pieces, with lo above hi, match too.
            const SpritePiece* piece = nullptr;
            for (const SpritePiece& p : pieces)
                if (l.x >= std::min(p.lo.x, p.hi.x) && l.x < std::max(p.lo.x, p.hi.x) &&
                    l.y >= std::min(p.lo.y, p.hi.y) && l.y < std::max(p.lo.y, p.hi.y)) {
                    piece = &p;
                    break;
                }
            if (!piece) continue;
            // For a mirrored piece both differences are negative, so the fraction is still 0..1
            // and runs the other way. The clamp guards the last column against rounding.
            int tx =
                piece->sx + std::clamp(static_cast<int>((l.x - piece->lo.x) / (piece->hi.x - piece->lo.x) * piece->sw),
                                       0, piece->sw - 1);
            int ty =
                piece->sy + std::clamp(static_cast<int>((piece->hi.y - l.y) / (piece->hi.y - piece->lo.y) * piece->sh),
                                       0, piece->sh - 1);
            uint32_t t = Row(art, ty)[tx];
            float a = (t >> 24) / 255.0f * look.color.a;
            // Transparent pixels are dropped before the mask test, which walks the shapes and
            // costs more.
            if (a <= 0) continue;
            bool inside = InsideMask(fromPixels.Apply(px));
            // Keeps the pixel when the answer matches the mode: inside for VisibleInsideMask,
            // outside for the other.
            if (inside != (mask == SpriteMaskInteraction::VisibleInsideMask)) continue;
            uint8_t tr = (t >> 16) & 255, tg = (t >> 8) & 255, tb = t & 255;
            float r = tr / 255.0f * look.color.r, g = tg / 255.0f * look.color.g, b = tb / 255.0f * look.color.b;
            // Repeats the additive passes as sums; over holds bytes, hence the second division by
            // 255. Alpha is left out here because the final blend applies it. Sums may pass 1 and
            // are clamped when packed.
            for (int k = 0; k < look.overPasses; ++k) {
                r += tr / 255.0f * look.over[k].r / 255.0f;
                g += tg / 255.0f * look.over[k].g / 255.0f;
                b += tb / 255.0f * look.over[k].b / 255.0f;
            }
            // y is a target row, just as clipRow is, so the cut falls on the same row as the clip
            // rectangle in DrawSprite.
            if (look.recolor && (!look.clipped || y >= look.clipRow)) {
                const Color& tone = look.tones[SpriteLibrary::ToneOf(tr, tg, tb)];
                // Moves the colour towards the tone by blend, as drawing the tone over the art
                // with that alpha would.
                r += (Mathf::Clamp01(tone.r) - r) * look.blend;
                g += (Mathf::Clamp01(tone.g) - g) * look.blend;
                b += (Mathf::Clamp01(tone.b) - b) * look.blend;
            }
            r += look.brightness, g += look.brightness, b += look.brightness;
            // Packed as ARGB with unmultiplied colour, as the blend mode below expects. The index
            // counts from the box's corner, not the target's.
            composed[static_cast<size_t>(y - y0) * bw + (x - x0)] =
                uint32_t(Byte(a)) << 24 | uint32_t(Byte(r)) << 16 | uint32_t(Byte(g)) << 8 | Byte(b);
            any = true;
        }
    }
    // A sprite hidden completely by the mask needs no upload and isn't counted.
    if (!any) return;
    SDL_Texture* scratch = cache.Scratch(bw, bh);
    if (!scratch) return;
    SDL_Rect src{0, 0, bw, bh}, dst{x0, y0, bw, bh};
    // The scratch may still be queued for an earlier masked sprite.
    SDL_RenderFlush(renderer);
    // The pitch describes composed, whose rows are packed without padding at 4 bytes a pixel.
    SDL_UpdateTexture(scratch, &src, composed.data(), bw * 4);
    SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_BLEND);
    // Source and destination have the same size, so the composed pixels land one to one.
    SDL_RenderCopy(renderer, scratch, &src, &dst);
    ++drawn;
}

}  // namespace eng
