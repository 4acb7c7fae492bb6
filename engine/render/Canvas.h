#pragma once
// One camera's drawing target during a frame: maps world units to its pixels and draws sprites
// with their colour, palette recolouring, water-line cut-off, brightness and masks, and strips.
#include <SDL2/SDL_render.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawTypes.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"

namespace eng {

class TextureCache;

class Canvas {
public:
    Canvas(SDL_Renderer* renderer, TextureCache& textures, int width, int height, Rect view, Rect cameraPixelRect,
           float screenHeight, long frame);

    SDL_Renderer* sdl() const { return renderer; }
    TextureCache& textures() const { return cache; }
    long frame() const { return frameNumber; }
    int width() const { return w; }
    int height() const { return h; }
    const Rect& view() const { return viewRect; }
    // Target pixels per world unit, vertically.
    float pixelsPerUnit() const { return h / viewRect.height; }
    // World to target pixels (y down).
    const Affine2D& worldToPixels() const { return toPixels; }

    void SetMasks(const std::vector<MaskShape>* masks) { maskShapes = masks; }

    // Pieces of one sheet through localToWorld, with the renderer's colour and material values.
    void DrawSprite(const SpriteSheet& sheet, const std::vector<SpritePiece>& pieces, const Affine2D& localToWorld,
                    Color color, const MaterialPropertyBlock& block, SpriteMaskInteraction mask);
    // A whole texture (render target, text). pixelExact puts it 1:1 on the target when unrotated.
    void DrawTexture(SDL_Texture* texture, int texW, int texH, const SpritePiece& piece, const Affine2D& localToWorld,
                     Color color, bool pixelExact);
    // A triangle strip given as pairs of vertices, one pair per point along it.
    void DrawStrip(const std::vector<StripVertex>& pairs);
    // The strip of a polyline: width and colour run from the first point's to the last's by
    // length along it. A loop joins the last point back to the first.
    static void StripFromLine(const std::vector<Vector2>& points, float startWidth, float endWidth, Color startColor,
                              Color endColor, bool loop, std::vector<StripVertex>& out);

    int drawnCount() const { return drawn; }

private:
    struct Look;
    // A piece turned by a quarter: a texture copy turned 90 degrees clockwise about dst's top-left.
    struct Copy {
        SDL_Rect src, dst;
        SDL_RendererFlip flip;
    };
    Look MakeLook(Color color, const MaterialPropertyBlock& block) const;
    // Four vertices (two triangles) of a piece in target pixels; false when it covers no pixel.
    bool Quad(const SpritePiece& piece, const Affine2D& m, int texW, int texH, SDL_Vertex* out) const;
    bool TurnedCopy(const SpritePiece& piece, const Affine2D& m, Copy& out) const;
    // Draws the current quads and turned copies with one texture, blend mode and colour.
    void Pass(SDL_Texture* texture, SDL_BlendMode mode, SDL_Color color);
    void DrawMasked(const SpriteSheet& sheet, const std::vector<SpritePiece>& pieces, const Affine2D& m,
                    const Look& look, SpriteMaskInteraction mask);
    bool InsideMask(Vector2 world) const;

    SDL_Renderer* renderer;
    TextureCache& cache;
    int w, h;
    Rect viewRect, cameraRect;
    float screenH;
    long frameNumber;
    Affine2D toPixels, fromPixels;
    const std::vector<MaskShape>* maskShapes = nullptr;
    std::vector<SDL_Vertex> verts;
    std::vector<Copy> copies;
    std::vector<int> indices;
    std::vector<uint32_t> composed;
    int drawn = 0;
};

}  // namespace eng
