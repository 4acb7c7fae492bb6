/*
 * Draws small sprites whose shape and hue are computed from a hash of the name, so equal names
 * give equal pixels. Make takes both from Hash, Paint walks the pixels and gives each a tone
 * class, and TonePixel turns hue and tone into an ARGB pixel. Surfaces start fully transparent,
 * and pixels outside the shape stay that way.
 */
#include "engine/render/PlaceholderArt.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Target luminance of each tone, well inside its class, and how strongly the name's hue tints it.
constexpr float TONE_LUMA[TONE_COUNT] = {40, 128, 215};
constexpr float TONE_TINT[TONE_COUNT] = {0.25f, 0.45f, 0.2f};

float Luma(float r, float g, float b) { return 0.299f * r + 0.587f * g + 0.114f * b; }

// A colour of the given luminance tinted towards a hue; the tint has zero luminance of its own,
// so the tone class never changes with the hue.
uint32_t TonePixel(float hueDegrees, int tone) {
    // h counts 60-degree sectors and x is the channel that rises or falls within one. Hue 200
    // gives h = 3.33 and x = 0.67, so sector 3 with g = 0.67 and b = 1.
    float h = hueDegrees / 60.0f;
    float x = 1 - std::fabs(std::fmod(h, 2.0f) - 1);
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h) % 6) {
        case 0:
            r = 1, g = x;
            break;
        case 1:
            r = x, g = 1;
            break;
        case 2:
            g = 1, b = x;
            break;
        case 3:
            g = x, b = 1;
            break;
        case 4:
            r = x, b = 1;
            break;
        default:
            r = 1, b = x;
            break;
    }
    // Luma's weights add up to 1, so adding k * (c - l) to each channel leaves the luminance at
    // TONE_LUMA, apart from rounding and clamping. The dark tone at hue 60 puts blue at 40 - 56 =
    // -16, hence the clamp.
    float l = Luma(r, g, b);
    float k = TONE_TINT[tone] * 255;
    auto channel = [&](float c) {
        return static_cast<uint32_t>(std::clamp(std::lround(TONE_LUMA[tone] + k * (c - l)), 0L, 255L));
    };
    return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

SurfacePtr NewSurface(int w, int h) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (s) SDL_memset(s->pixels, 0, static_cast<size_t>(s->pitch) * h);
    return s;
}

uint32_t* Row(SDL_Surface* s, int y) {
    // Rows lie pitch bytes apart, which may exceed 4 * width, so the step is made in bytes before
    // the cast.
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}

template <class Inside>
void Paint(SDL_Surface* s, int ox, int oy, int size, float hue, Inside inside, bool highlight) {
    // Positions beyond the square count as outside, so a shape that reaches the border still gets
    // its outline there. The shape is tested at pixel centres.
    auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < size && y < size && inside(x + 0.5f, y + 0.5f); };
    float c = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!in(x, y)) continue;
            bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
            int tone = TONE_MIDDLE;
            // The outline wins over the highlight, which covers the upper left: at size 16 the
            // offsets from the centre must add up to less than -4. Pixel (5, 4) gives -2.5 - 3.5 =
            // -6 and is light; (6, 6) gives -3 and is not.
            if (edge)
                tone = TONE_DARK;
            else if (highlight && (x + 0.5f - c) + (y + 0.5f - c) < -size * 0.25f)
                tone = TONE_LIGHT;
            Row(s, oy + y)[ox + x] = TonePixel(hue, tone);
        }
    }
}

}  // namespace

uint64_t PlaceholderArt::Hash(const std::string& name) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    // A final mix, so names differing in one letter land far apart.
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    return h ^ (h >> 31);
}

PlaceholderArt::Shape PlaceholderArt::ShapeOf(const std::string& name) {
    return static_cast<Shape>(Hash(name) % SHAPE_COUNT);
}

// The shape comes from the two lowest bits, as SHAPE_COUNT is 4; shifting by 8 takes the hue from
// other bits, so the two vary independently.
static float HueOf(const std::string& name) { return static_cast<float>((PlaceholderArt::Hash(name) >> 8) % 360); }

Color PlaceholderArt::FillOf(const std::string& name) {
    uint32_t p = TonePixel(HueOf(name), TONE_MIDDLE);
    return {((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f, 1};
}

SurfacePtr PlaceholderArt::Make(const std::string& name) {
    const int n = PLACEHOLDER_SIZE;
    SurfacePtr s = NewSurface(n, n);
    if (!s) return s;
    float c = n * 0.5f, hue = HueOf(name);
    switch (ShapeOf(name)) {
        case SHAPE_BOX:
            // Pixel centres 1.5 to 14.5 pass, which leaves a clear margin one pixel wide.
            Paint(
                s.get(), 0, 0, n, hue, [&](float x, float y) { return x > 1 && x < n - 1 && y > 1 && y < n - 1; },
                true);
            break;
        case SHAPE_CIRCLE:
            Paint(
                s.get(), 0, 0, n, hue, [&](float x, float y) { return std::hypot(x - c, y - c) <= c - 0.5f; }, true);
            break;
        case SHAPE_DIAMOND:
            Paint(
                s.get(), 0, 0, n, hue,
                [&](float x, float y) { return std::fabs(x - c) + std::fabs(y - c) <= c - 0.5f; }, true);
            break;
        default:  // a triangle pointing up
            Paint(
                s.get(), 0, 0, n, hue, [&](float x, float y) { return y > 1 && std::fabs(x - c) <= (y - 1) * 0.5f; },
                true);
            break;
    }
    return s;
}

SurfacePtr PlaceholderArt::MakeEye() {
    SurfacePtr s = NewSurface(EYE_SIZE + PUPIL_SIZE, EYE_SIZE);
    if (!s) return s;
    const float c = EYE_SIZE * 0.5f, pc = PUPIL_SIZE * 0.5f;
    // The white of the eye: light with a dark rim.
    Paint(
        s.get(), 0, 0, EYE_SIZE, 40.0f, [&](float x, float y) { return std::hypot(x - c, y - c) <= c - 0.5f; }, false);
    for (int y = 0; y < EYE_SIZE; ++y)
        for (int x = 0; x < EYE_SIZE; ++x) {
            uint32_t& p = Row(s.get(), y)[x];
            // Without a highlight Paint leaves just dark and middle pixels, so swapping the middle
            // ones keeps the rim. Transparent pixels cannot match, because TonePixel sets full
            // alpha.
            if (p == TonePixel(40.0f, TONE_MIDDLE)) p = TonePixel(40.0f, TONE_LIGHT);
        }
    // The pupil: a dark core in a middle-tone iris.
    for (int y = 0; y < PUPIL_SIZE; ++y)
        for (int x = 0; x < PUPIL_SIZE; ++x) {
            float d = std::hypot(x + 0.5f - pc, y + 0.5f - pc);
            if (d > pc) continue;
            // With pc = 3 the core ends at 1.65: pixel (1, 2), 1.58 from the centre, is dark, and
            // (1, 1), at 2.12, is iris.
            Row(s.get(), y)[EYE_SIZE + x] = TonePixel(200.0f, d <= pc * 0.55f ? TONE_DARK : TONE_MIDDLE);
        }
    return s;
}

}  // namespace eng
