#pragma once
// Sprite sheets and their named frames, as loaded from assets/sprites/.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace eng {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Tone classes of the palette recolouring, by luminance.
enum SpriteTone { TONE_DARK = 0, TONE_MIDDLE = 1, TONE_LIGHT = 2, TONE_COUNT = 3 };

// One PNG in ARGB8888 plus the masks made from it at load: each tone's pixels as white with the
// art's alpha, and the whole silhouette likewise (the additive brightness pass).
struct SpriteSheet {
    uint64_t id = 0;  // unique for the run, so caches never mistake a reloaded sheet
    std::string name;
    SurfacePtr art;
    std::array<SurfacePtr, TONE_COUNT> tones;
    SurfacePtr silhouette;
    bool placeholder = false;
    int width = 0, height = 0;
    mutable uint64_t usePeriod = 0;  // the sprite library's period it was last asked for in
};

struct Sprite {
    std::string name;
    const SpriteSheet* sheet = nullptr;
    int x = 0, y = 0, w = 0, h = 0;  // in sheet pixels, from the image's top-left
    Vector2 pivot{0.5f, 0.5f};       // normalised, from the frame's bottom-left
    float pixelsPerUnit = 1;
    std::array<int, 4> border{0, 0, 0, 0};  // 9-slice insets in pixels: left, bottom, right, top
    bool placeholder = false;
    bool eye = false;           // the ball's placeholder: drawn with a pupil
    std::string renderTexture;  // set for "RenderTexture/<name>": shows that target
    Vector2 size() const { return {w / pixelsPerUnit, h / pixelsPerUnit}; }
};

}  // namespace eng
