/*
 * Builds the render demo, lets it run for ten steps and inspects the screenshot it saves as a PNG.
 * The file is loaded back and converted to one known pixel format before any pixel is read. Camera
 * conversions then tell where the recoloured sprite and the texts should be in the picture.
 * Colours are counted over areas, so the test does not depend on the exact shape of the art or the
 * glyphs.
 */
#include "RenderFixture.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/TextMesh.h"

// The demo as a headless run sees it: a screenshot with bars, palette colours and text.
class RenderDemoTest : public RenderTest {
protected:
    void SetUp() override { OpenScreen(320, 200); }  // 16:10: 10-pixel bars above and below

    // Pixel of a loaded screenshot, y up.
    static Rgb At(SDL_Surface* s, int x, int y) {
        // Surface rows run from the top down, so y is turned round. The row offset uses the pitch
        // in bytes, because a row may be longer than its pixels, and the pointer becomes 32-bit
        // only after that.
        return ToRgb(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + (s->h - 1 - y) * s->pitch)[x]);
    }
};

TEST_F(RenderDemoTest, ScreenshotShowsBarsPaletteAndText) {
    eng::RenderDemoObjects demo = eng::BuildRenderDemo();
    ASSERT_EQ(demo.movers.size(), 30u);
    eng::Vector3 start = demo.movers[3]->transform()->position();
    Step(10);
    EXPECT_NE(demo.movers[3]->transform()->position(), start);

    std::string path = (dir / "demo.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // A loaded PNG comes in whatever format suits the file, while At reads 32-bit ARGB words.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(shot->w, 320);

    for (int x : {0, 160, 319}) {
        EXPECT_EQ(At(shot, x, 0), (Rgb{0, 0, 0}));
        EXPECT_EQ(At(shot, x, 199), (Rgb{0, 0, 0}));
    }
    // The recoloured sprite wears exactly the demo palette, all three colours of it.
    eng::Camera* cam = eng::Camera::main();
    ASSERT_NE(cam, nullptr);
    // The screen point already includes the bar below the view, and At also counts y from the
    // bottom, so the two can be used together directly.
    eng::Vector3 c = cam->WorldToScreenPoint(demo.recolored->transform()->position());
    auto palette = [](const float* p) { return ToRgb(eng::Color{p[0], p[1], p[2], 1}); };
    const Rgb tones[3] = {palette(eng::RENDER_DEMO_BLACK), palette(eng::RENDER_DEMO_GRAY),
                          palette(eng::RENDER_DEMO_WHITE)};
    int found[3] = {0, 0, 0};
    // A square of 56 x 56 pixels around the sprite's position; each pixel adds one to every tone
    // it matches within 2 steps per channel.
    for (int y = int(c.y) - 28; y < int(c.y) + 28; ++y)
        for (int x = int(c.x) - 28; x < int(c.x) + 28; ++x)
            for (int t = 0; t < 3; ++t) found[t] += Near(At(shot, x, y), tones[t], 2);
    EXPECT_GT(found[0], 20) << "dark tone";
    EXPECT_GT(found[1], 20) << "middle tone";
    EXPECT_GT(found[2], 5) << "light tone";
    // Each text leaves ink inside its bounds.
    for (eng::GameObject* text : {demo.latin, demo.arabic, demo.japanese}) {
        eng::Rect b = text->GetComponent<eng::TextMesh>()->GetBounds();
        eng::Vector3 lo = cam->WorldToScreenPoint(eng::Vector3(b.min())),
                     hi = cam->WorldToScreenPoint(eng::Vector3(b.max()));
        // A pixel counts as ink when it is strong in red or in blue, so the text's exact colour
        // and its smoothed edges do not matter.
        int ink = 0;
        for (int y = int(lo.y); y < int(hi.y); ++y)
            for (int x = int(lo.x); x < int(hi.x); ++x) ink += At(shot, x, y).r > 150 || At(shot, x, y).b > 200;
        EXPECT_GT(ink, 30) << text->name;
    }
    SDL_FreeSurface(shot);
}
