#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "support/RunProcess.h"

namespace {
struct Rgb {
    int r, g, b;
};
Rgb PixelAt(SDL_Surface* s, int x, int y) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    uint32_t p = static_cast<uint32_t*>(rgb->pixels)[y * (rgb->pitch / 4) + x];
    SDL_FreeSurface(rgb);
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
}
}  // namespace

// The whole road of a real run: scene 0, the game's load of the title, drawing and the screenshot.
TEST(ShowcaseRun, TitleScreenshotHasBarsAndTheLogo) {
    std::string dir = MakeTempDir("showcase");
    std::string shot = dir + "/title.png";
    // 4:3 screen: the 16:9 picture gets bars above and below.
    ProcessResult r = RunProcess({GLANCE_BINARY, "--headless", "--scene", "1", "--frames", "420", "--screen", "1024x768",
                                  "--data-dir", dir + "/data", "--screenshot", shot + "@410", "--log-level", "error"});
    ASSERT_EQ(r.status, 0) << r.err;
    SDL_Surface* img = IMG_Load(shot.c_str());
    ASSERT_NE(img, nullptr) << IMG_GetError();
    EXPECT_EQ(img->w, 1024);
    EXPECT_EQ(img->h, 768);
    // 1024 wide at 16:9 is 576 high: 96-pixel bars.
    for (int x : {0, 500, 1023}) {
        Rgb top = PixelAt(img, x, 10), bottom = PixelAt(img, x, 760);
        EXPECT_EQ(top.r + top.g + top.b, 0) << x;
        EXPECT_EQ(bottom.r + bottom.g + bottom.b, 0) << x;
    }
    Rgb inside = PixelAt(img, 5, 300);
    EXPECT_GT(inside.r + inside.g + inside.b, 0);  // the camera's background, not a bar
    // Once the opening is over the logo rests in the upper middle: its pale blue shows there.
    int logo = 0;
    for (int y = 160; y < 330; y += 4)
        for (int x = 200; x < 820; x += 4) {
            Rgb p = PixelAt(img, x, y);
            if (p.r == 0xA6 && p.g == 0xE2 && p.b == 0xFF) ++logo;
        }
    EXPECT_GT(logo, 50);
    SDL_FreeSurface(img);
}
