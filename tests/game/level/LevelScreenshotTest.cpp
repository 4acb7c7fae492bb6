// The whole road into the first level's scene on screens of other shapes than 16:9: scene 0, the
// game's own load of scene 8, the fitted camera, the drawn fixture map and the screenshot.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/RunProcess.h"

namespace {

struct Rgb {
    int r, g, b;
    int sum() const { return r + g + b; }
};

Rgb PixelAt(SDL_Surface* s, int x, int y) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    uint32_t p = static_cast<uint32_t*>(rgb->pixels)[y * (rgb->pitch / 4) + x];
    SDL_FreeSurface(rgb);
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
}

// Points are screenshot pixels, y down.
struct Point {
    int x, y;
};

struct ScreenCase {
    const char* screen;
    int w, h;
    Point bars[4];  // inside the black bars
    Point sky;      // the camera's sky, just inside the picture
    Point ground;   // the fixture's ground row, just inside the picture
};

const ScreenCase CASES[] = {
    // 2400 x 1080: a 1920-wide picture from x 240, bars left and right.
    {"2400x1080", 2400, 1080, {{10, 540}, {235, 100}, {2165, 540}, {2390, 1000}}, {245, 300}, {1200, 1040}},
    // 1280 x 800: a 720-high picture from y 40, bars above and below.
    {"1280x800", 1280, 800, {{640, 5}, {10, 36}, {640, 765}, {1270, 795}}, {640, 200}, {640, 750}},
};

TEST(LevelScreenshot, TheFixtureLevelIsDrawnInsideItsBarsOnEveryScreen) {
    for (const ScreenCase& c : CASES) {
        std::string dir = MakeTempDir(std::string("level-") + c.screen);
        std::string shot = dir + "/level.png";
        ProcessResult r =
            RunProcess({GLANCE_BINARY, "--headless", "--scene", "8", "--frames", "200", "--screen", c.screen,
                        "--data-dir", dir + "/data", "--screenshot", shot + "@190", "--log-level", "error"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.find("GameMaster: the level has no"), std::string::npos) << r.err;
        SDL_Surface* img = IMG_Load(shot.c_str());
        ASSERT_NE(img, nullptr) << IMG_GetError();
        EXPECT_EQ(img->w, c.w);
        EXPECT_EQ(img->h, c.h);
        for (Point p : c.bars)
            EXPECT_EQ(PixelAt(img, p.x, p.y).sum(), 0) << c.screen << " bar at " << p.x << "," << p.y;
        // The level's backdrop, inside the bars: not black like them.
        Rgb sky = PixelAt(img, c.sky.x, c.sky.y);
        EXPECT_GT(sky.sum(), 0) << c.screen;
        // The map's solid tiles fill the bottom rows: neither sky nor a bar.
        Rgb ground = PixelAt(img, c.ground.x, c.ground.y);
        EXPECT_GT(std::abs(ground.r - sky.r) + std::abs(ground.g - sky.g) + std::abs(ground.b - sky.b), 24) << c.screen;
        EXPECT_GT(ground.sum(), 0) << c.screen;
        SDL_FreeSurface(img);
    }
}

}  // namespace
