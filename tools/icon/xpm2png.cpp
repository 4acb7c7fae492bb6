// xpm2png IN.xpm OUT.png SCALE: the game's icon for the desktop, each pixel made SCALE x SCALE
// (the art is pixel art, so no smoothing).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Exits with 2 for bad arguments, 1 when loading, converting or writing fails, and 0 once written.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: xpm2png IN.xpm OUT.png SCALE\n");
        return 2;
    }
    int scale = std::atoi(argv[3]);
    // Also catches text that is not a number, which atoi turns into 0.
    if (scale < 1) {
        std::fprintf(stderr, "xpm2png: SCALE must be 1 or more\n");
        return 2;
    }
    SDL_Surface* raw = IMG_Load(argv[1]);
    if (!raw) {
        std::fprintf(stderr, "xpm2png: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    // One 4-byte format, whatever the loader produced, lets the loop copy whole pixels, alpha
    // included.
    SDL_Surface* in = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    if (!in) return 1;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, in->w * scale, in->h * scale, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!out) return 1;
    for (int y = 0; y < out->h; ++y) {
        // Rows are stepped by pitch, in bytes, as they may be padded. At scale 3, output rows 0 to
        // 2 read source row 0; columns divide likewise.
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(in->pixels) + (y / scale) * in->pitch);
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < out->w; ++x) dst[x] = src[x / scale];
    }
    int rc = IMG_SavePNG(out, argv[2]);
    if (rc != 0) std::fprintf(stderr, "xpm2png: cannot write %s: %s\n", argv[2], IMG_GetError());
    SDL_FreeSurface(out);
    SDL_FreeSurface(in);
    return rc == 0 ? 0 : 1;
}
