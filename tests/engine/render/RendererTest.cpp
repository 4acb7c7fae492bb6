/*
 * Draws small scenes on a headless screen and checks single pixels for bars, draw order, culling,
 * sprites, masks, lines, trails, render targets and screenshots. The screen is 256 x 144 unless a
 * test opens another, so a world position is also the pixel to look at. A first reading works
 * without a Step; after a later change the tests step to a new frame before they read again. Solid
 * art is compared exactly, while tinted art gets a small tolerance for rounding.
 */
#include <filesystem>

#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/TrailRenderer.h"

using eng::Camera;
using eng::Color;
using eng::SpriteRenderer;

namespace {
constexpr uint32_t RED = 0xFFFF0000u, GREEN = 0xFF00FF00u, WHITE = 0xFFFFFFFFu;
const Rgb RED_RGB{255, 0, 0}, GREEN_RGB{0, 255, 0}, BLACK_RGB{0, 0, 0};
}  // namespace

// ---- Letterbox: the default fit puts the 16:9 view in the middle with black bars around it.

struct LetterboxCase {
    int w, h;
    // On 320 x 200 a 16:9 view is 320 x 180, which leaves 20 rows, 10 on each side. On 400 x 144
    // it is 256 wide, which leaves 72 columns on each side.
    int barX, barY;  // bar thickness on each side
};

class LetterboxTest : public RenderTest, public ::testing::WithParamInterface<LetterboxCase> {};

TEST_P(LetterboxTest, BarsAreBlackAndTheViewFillsTheRest) {
    const LetterboxCase c = GetParam();
    OpenScreen(c.w, c.h);
    MakeCamera();
    if (c.barY > 0) {
        EXPECT_EQ(Pixel(c.w / 2, 0), BLACK_RGB);
        EXPECT_EQ(Pixel(c.w / 2, c.h - 1), BLACK_RGB);
        // The last bar pixel and the first view pixel are checked as a pair, so a bar that is one
        // pixel too thick or too thin fails.
        EXPECT_EQ(Pixel(c.w / 2, c.barY - 1), BLACK_RGB);
        EXPECT_EQ(Pixel(c.w / 2, c.barY), Background());
    }
    if (c.barX > 0) {
        EXPECT_EQ(Pixel(0, c.h / 2), BLACK_RGB);
        EXPECT_EQ(Pixel(c.w - 1, c.h / 2), BLACK_RGB);
        EXPECT_EQ(Pixel(c.barX - 1, c.h / 2), BLACK_RGB);
        EXPECT_EQ(Pixel(c.barX, c.h / 2), Background());
    }
    // Opposite corners of the view show that it reaches all the way to the bars, or to the
    // screen's edges when there are none.
    EXPECT_EQ(Pixel(c.barX, c.barY), Background());
    EXPECT_EQ(Pixel(c.w - 1 - c.barX, c.h - 1 - c.barY), Background());
}

INSTANTIATE_TEST_SUITE_P(Screens, LetterboxTest,
                         ::testing::Values(LetterboxCase{320, 200, 0, 10},   // 16:10: bars above and below
                                           LetterboxCase{400, 144, 72, 0},   // wide: bars at the sides
                                           LetterboxCase{512, 288, 0, 0}));  // 16:9: none

TEST_F(RenderTest, ViewportRectAndBackgroundCameraMakeTheGamesOwnBars) {
    Camera::letterbox = false;
    OpenScreen(320, 144);
    Camera* bars = MakeCamera("BackgroundCam");
    bars->gameObject()->tag = "Untagged";
    // The lowest depth makes this camera draw first. Its black then stays wherever the main
    // camera's rect does not reach.
    bars->depth = -2147483648.0f;
    // It draws no layer at all and serves only to clear the screen.
    bars->cullingMask = 0;
    bars->backgroundColor = Color::black();
    Camera* main = MakeCamera();
    main->SetRect({0.1f, 0, 0.8f, 1});  // 256 of 320 pixels, centred
    WriteSolid("red", RED);
    MakeSprite("Block", "solid/red/red", {0, 0, 0});  // the view's bottom-left corner
    // The rect starts at 0.1 * 320 = 32 and is 256 wide, so columns 32 to 287 belong to the view
    // and 31 and 288 are the nearest bar pixels.
    EXPECT_EQ(Pixel(31, 70), BLACK_RGB);
    EXPECT_EQ(Pixel(288, 70), BLACK_RGB);
    EXPECT_EQ(Pixel(32, 0), RED_RGB);
    // The block is 8 pixels wide from column 32, so 40 is the first column beside it.
    EXPECT_EQ(Pixel(40, 0), Background());
}

// ---- Draw order: sorting layer, then order, then z (farther first), then creation order.

struct SortCase {
    const char* what;
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    Rgb top;  // A is red, B (made second) green
};

class SortingTest : public RenderTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortingTest, TheRightSpriteEndsOnTop) {
    const SortCase c = GetParam();
    MakeCamera();
    WriteSolid("red", RED);
    WriteSolid("green", GREEN);
    // Both squares cover the same pixels and A is always made first, so the colour that shows
    // depends on the sorting values, and on creation order only when they tie.
    SpriteRenderer* a = MakeSprite("A", "solid/red/red", {100, 50, c.zA});
    SpriteRenderer* b = MakeSprite("B", "solid/green/green", {100, 50, c.zB});
    a->sortingLayerName = c.layerA, a->sortingOrder = c.orderA;
    b->sortingLayerName = c.layerB, b->sortingOrder = c.orderB;
    EXPECT_EQ(Pixel(103, 53), c.top) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortingTest,
    ::testing::Values(SortCase{"ties: the later one", "Default", 0, 0, "Default", 0, 0, GREEN_RGB},
                      SortCase{"higher order", "Default", 1, 0, "Default", 0, 0, RED_RGB},
                      SortCase{"layer beats order", "UI", 0, 0, "Default", 50, 0, RED_RGB},
                      SortCase{"later layer in the table", "FG Parallax", 0, 0, "UI", -5, 0, GREEN_RGB},
                      SortCase{"order beats z", "Default", 1, 9, "Default", 0, -9, RED_RGB},
                      SortCase{"higher z is farther", "Default", 0, 0, "Default", 0, 5, RED_RGB},
                      SortCase{"lower z is nearer", "Default", 0, 5, "Default", 0, 0, GREEN_RGB},
                      SortCase{"unknown layer counts as Default", "Nowhere", 1, 0, "Default", 0, 0, RED_RGB}));

// ---- Cameras: culling masks and overlay cameras.

struct MaskCase {
    // Bit n stands for layer n, so the sprite on layer 5 shows only when bit 5 is set; -1 has
    // every bit set.
    int cullingMask;
    bool visible;
};

class CullingTest : public RenderTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(CullingTest, OnlyLayersInTheMaskAreDrawn) {
    Camera* cam = MakeCamera();
    cam->cullingMask = GetParam().cullingMask;
    WriteSolid("red", RED);
    MakeSprite("OnLayer5", "solid/red/red", {100, 50, 0})->gameObject()->layer = 5;
    EXPECT_EQ(Pixel(103, 53), GetParam().visible ? RED_RGB : Background());
}

INSTANTIATE_TEST_SUITE_P(Masks, CullingTest,
                         ::testing::Values(MaskCase{-1, true}, MaskCase{~(1 << 5), false}, MaskCase{1 << 5, true},
                                           MaskCase{1 << 4, false}));

TEST_F(RenderTest, DepthOnlyCameraDrawsOverTheOneBelow) {
    Camera* main = MakeCamera();
    // The two masks complement each other, so each sprite is drawn by exactly one camera and the
    // pixels tell which one did it.
    main->cullingMask = ~(1 << 5);
    Camera* overlay = MakeCamera("Overlay");
    overlay->depth = 1;
    // The overlay covers the same screen area and has a background colour too; clearing with it
    // would wipe out what the main camera has drawn.
    overlay->clearFlags = eng::CameraClearFlags::DepthOnly;
    overlay->cullingMask = 1 << 5;
    WriteSolid("red", RED);
    WriteSolid("green", GREEN);
    MakeSprite("World", "solid/red/red", {100, 50, 0});
    MakeSprite("Hud", "solid/green/green", {120, 50, 0})->gameObject()->layer = 5;
    EXPECT_EQ(Pixel(103, 53), RED_RGB);
    EXPECT_EQ(Pixel(123, 53), GREEN_RGB);
    // Neither sprite is here, so this is the main camera's background seen through the overlay.
    EXPECT_EQ(Pixel(10, 10), Background());
}

TEST_F(RenderTest, DisabledOrInactiveRenderersAreNotDrawn) {
    MakeCamera();
    WriteSolid("red", RED);
    SpriteRenderer* off = MakeSprite("Off", "solid/red/red", {100, 50, 0});
    SpriteRenderer* hidden = MakeSprite("Hidden", "solid/red/red", {120, 50, 0});
    // Two separate switches are tested: the component's own and that of the whole object.
    off->SetEnabled(false);
    hidden->gameObject()->SetActive(false);
    EXPECT_EQ(Pixel(103, 53), Background());
    EXPECT_EQ(Pixel(123, 53), Background());
    off->SetEnabled(true);
    // The pixel was already read in this frame, so the sprite can only appear in the next one.
    Step();
    EXPECT_EQ(Pixel(103, 53), RED_RGB);
}

// ---- Sprites: data-driven changes, colour, flips, 9-slices, masks.

namespace {
// Applying a field requires a resolver for references to other objects. This one drops them, which
// is enough for a plain string field.
struct NoRefs : eng::RefResolver {
    void Defer(eng::Component&, const std::string&, std::function<void(eng::GameObject*)>) override {}
};
}  // namespace

TEST_F(RenderTest, SceneDataCanConfigureEveryDrawingComponent) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"Camera",
         {"orthographicSize", "depth", "clearFlags", "backgroundColor", "cullingMask", "rect", "targetTexture"}},
        {"SpriteRenderer",
         {"sprite", "color", "flipX", "flipY", "drawMode", "size", "maskInteraction", "sortingLayerName",
          "sortingOrder"}},
        {"TextMesh",
         {"text", "font", "fontSize", "characterSize", "lineSpacing", "anchor", "alignment", "color", "shadow",
          "sortingOrder"}},
        {"SpriteMask", {"sprite", "alphaCutoff"}},
        {"TrailRenderer", {"time", "startWidth", "endWidth", "startColor", "endColor", "emitting", "sortingLayerName"}},
        {"LineRenderer", {"positions", "useWorldSpace", "startWidth", "endWidth", "loop"}},
    };
    // Components and fields are looked up by their registered names, which scene data uses.
    // Renaming one breaks that data even when the C++ code still builds.
    for (const auto& [cls, fields] : expected) {
        const eng::ClassInfo* info = eng::ComponentRegistry::Find(cls);
        // An unknown class ends the test here because info is used right after; a missing field is
        // only noted, so one run lists them all.
        ASSERT_NE(info, nullptr) << cls;
        EXPECT_TRUE(info->create) << cls;
        for (const std::string& f : fields) EXPECT_NE(info->FindField(f), nullptr) << cls << "." << f;
    }
}

TEST_F(RenderTest, SpriteSetThroughItsRegisteredFieldShowsNextFrame) {
    MakeCamera();
    WriteSolid("red", RED);
    WriteSolid("green", GREEN);
    SpriteRenderer* sr = MakeSprite("Anim", "solid/red/red", {100, 50, 0});
    EXPECT_EQ(Pixel(103, 53), RED_RGB);
    const eng::FieldInfo* f = sr->classInfo()->FindField("sprite");
    ASSERT_NE(f, nullptr);
    NoRefs refs;
    // The sprite was first set with its full path, so the bare name must still lead to the frame
    // in solid/green.
    f->apply(*sr, eng::Json("green"), refs);  // a bare frame name, as animation data writes them
    Step();
    EXPECT_EQ(Pixel(103, 53), GREEN_RGB);
}

struct TintCase {
    Color color;
    // Each channel is multiplied on its own and stops at 255: 128 * 1.5 = 192, but 128 * 2.5 = 320
    // becomes 255.
    Rgb middle;  // the middle band (128 grey) as drawn
};

class TintTest : public RenderTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(TintTest, ColourMultipliesAndAboveOneBrightens) {
    MakeCamera();
    WriteBands();
    MakeSprite("Tinted", "bands/all", {100, 50, 0})->color = GetParam().color;
    EXPECT_TRUE(Near(Pixel(106, 51), GetParam().middle)) << Pixel(106, 51);
}

INSTANTIATE_TEST_SUITE_P(Colors, TintTest,
                         ::testing::Values(TintCase{{1, 1, 1, 1}, {128, 128, 128}},
                                           TintCase{{0.5f, 1, 0, 1}, {64, 128, 0}},
                                           TintCase{{1.5f, 1, 1, 1}, {192, 128, 128}},
                                           TintCase{{2.5f, 1, 1, 1}, {255, 128, 128}}));

TEST_F(RenderTest, FlipXMirrorsAboutThePivot) {
    MakeCamera();
    WriteBands();
    SpriteRenderer* sr = MakeSprite("Flipped", "bands/all", {100, 50, 0});
    sr->flipX = true;  // pivot at the left edge: the art now runs leftwards from x 100
    // The art covers x 88 to 99 after the flip, with the dark band at 96 to 99 next to the pivot
    // and the light one at 88 to 91.
    EXPECT_EQ(Pixel(98, 51), ToRgb(ART_DARK));
    EXPECT_EQ(Pixel(89, 51), ToRgb(ART_LIGHT));
    EXPECT_EQ(Pixel(101, 51), Background());
}

TEST_F(RenderTest, RotatedSpriteTurnsAboutItsPivot) {
    MakeCamera();
    WriteBands();
    MakeSprite("Turned", "bands/all", {100, 50, 0})->transform()->SetRotation(90);
    // The bands now run upwards from the pivot, to its left.
    EXPECT_EQ(Pixel(98, 52), ToRgb(ART_DARK));
    // The turned art covers x 96 to 99, and each band takes 4 rows: dark from y 50, middle from
    // 54, light from 58.
    EXPECT_EQ(Pixel(98, 56), ToRgb(ART_MIDDLE));
    EXPECT_EQ(Pixel(98, 60), ToRgb(ART_LIGHT));
    EXPECT_EQ(Pixel(102, 52), Background());
}

TEST_F(RenderTest, SlicedSpriteKeepsCornersAndStretchesTheRest) {
    MakeCamera();
    WriteSheet(
        "nine", 6, 6,
        [](int x, int y) {
            // Corners, edges and centre get different tones, so a pixel tells which of the nine
            // pieces it came from.
            bool edgeX = x < 2 || x >= 4, edgeY = y < 2 || y >= 4;
            return edgeX && edgeY ? ART_DARK : (edgeX || edgeY ? ART_MIDDLE : ART_LIGHT);
        },
        R"({"frames": {"box": {"rect": [0, 0, 6, 6], "pivot": [0, 0], "border": [2, 2, 2, 2]}}})");
    SpriteRenderer* sr = MakeSprite("Panel", "nine/box", {100, 50, 0});
    sr->drawMode = eng::SpriteDrawMode::Sliced;
    // With 2-pixel borders the panel keeps its corners, and the 2 x 2 centre grows to 14 x 8.
    sr->size = {18, 12};
    EXPECT_EQ(Pixel(101, 51), ToRgb(ART_DARK));    // corner, still 2 x 2
    EXPECT_EQ(Pixel(102, 51), ToRgb(ART_MIDDLE));  // bottom edge starts right after it
    EXPECT_EQ(Pixel(108, 56), ToRgb(ART_LIGHT));   // centre, stretched
    EXPECT_EQ(Pixel(117, 61), ToRgb(ART_DARK));    // far corner
    // The panel covers x 100 to 117 and y 50 to 61, so this pixel and the next are the first ones
    // outside it.
    EXPECT_EQ(Pixel(118, 61), Background());
    EXPECT_EQ(Pixel(117, 62), Background());
    // The bounds follow the sliced size, not the 6 pixels of the art.
    EXPECT_FLOAT_EQ(sr->GetBounds().width, 18);
}

struct MaskInteractionCase {
    eng::SpriteMaskInteraction interaction;
    bool insideShown, outsideShown;
};

class SpriteMaskTest : public RenderTest, public ::testing::WithParamInterface<MaskInteractionCase> {};

TEST_P(SpriteMaskTest, MaskedSpritesShowOnlyOnTheirSide) {
    MakeCamera();
    WriteSolid("red", RED);
    // The mask is 4 pixels wide and the red square 8, both from the same corner. So (101, 51) lies
    // under the mask and (106, 56) is part of the square only.
    WriteSolid("mask", WHITE, 4);
    MakeSprite("Masked", "solid/red/red", {100, 50, 0})->maskInteraction = GetParam().interaction;
    eng::GameObject* m = eng::GameObject::Create("Mask");
    m->transform()->SetPosition({100, 50, 0});
    m->AddComponent<eng::SpriteMask>()->sprite = "solid/mask/mask";
    // With VisibleOutsideMask this must be the background, which also shows that the mask's own
    // white art is not drawn.
    EXPECT_EQ(Pixel(101, 51), GetParam().insideShown ? RED_RGB : Background());
    EXPECT_EQ(Pixel(106, 56), GetParam().outsideShown ? RED_RGB : Background());
}

INSTANTIATE_TEST_SUITE_P(
    Interactions, SpriteMaskTest,
    ::testing::Values(MaskInteractionCase{eng::SpriteMaskInteraction::None, true, true},
                      MaskInteractionCase{eng::SpriteMaskInteraction::VisibleInsideMask, true, false},
                      MaskInteractionCase{eng::SpriteMaskInteraction::VisibleOutsideMask, false, true}));

// ---- Lines and trails.

TEST_F(RenderTest, LineRendererDrawsAlongItsPositions) {
    MakeCamera();
    eng::GameObject* go = eng::GameObject::Create("Line");
    auto* line = go->AddComponent<eng::LineRenderer>();
    line->positions = {{20, 20, 0}, {60, 20, 0}, {60, 60, 0}};
    line->startWidth = line->endWidth = 4;
    EXPECT_EQ(Pixel(40, 20), (Rgb{255, 255, 255}));
    // The second segment runs upwards, so this pixel shows that the line goes on past its middle
    // point.
    EXPECT_EQ(Pixel(60, 40), (Rgb{255, 255, 255}));
    // This point lies inside the triangle of the three positions, so it would be covered if the
    // shape were filled.
    EXPECT_EQ(Pixel(40, 30), Background());
}

TEST_F(RenderTest, TrailPointsExpireUnlessTheLifetimeIsHuge) {
    MakeCamera();
    eng::GameObject* go = eng::GameObject::Create("Trail");
    auto* trail = go->AddComponent<eng::TrailRenderer>();
    trail->time = 0.1f;
    trail->startWidth = trail->endWidth = 3;
    // The object moves before each step, so every frame sees it at a new place.
    for (int i = 0; i < 20; ++i) {
        go->transform()->SetPosition({10.0f + 4 * i, 30, 0});
        Step();
    }
    // At 60 frames a second only the last 0.1 s of points remain.
    EXPECT_LE(trail->positionCount(), 7);
    EXPECT_GE(trail->positionCount(), 5);
    trail->time = 1e18f;
    for (int i = 0; i < 20; ++i) {
        go->transform()->SetPosition({90.0f + 4 * i, 30, 0});
        Step();
    }
    // The 20 new steps add to the 5 or more points that were left, which makes at least 25 when
    // nothing expires any more.
    EXPECT_GE(trail->positionCount(), 25);
    EXPECT_NE(Pixel(150, 30), Background());
}

// ---- Render targets and read-back.

TEST_F(RenderTest, RenderTargetIsReadBackAndShownBySprite) {
    MakeCamera();
    // This camera and its sprite stand far outside the main view of x 0 to 256, so neither camera
    // sees the other's scene.
    Camera* rtCam = MakeCamera("RTCam", {1000, 1000, -10});
    rtCam->gameObject()->tag = "Untagged";
    rtCam->targetTexture = "TestTarget";
    // Half the target's height of 9 pixels, so one world unit is one target pixel.
    rtCam->orthographicSize = 4.5f;
    rtCam->targetWidth = 16;
    rtCam->targetHeight = 9;
    rtCam->backgroundColor = {1, 0, 0, 1};
    WriteSolid("white", WHITE, 4);
    MakeSprite("InTarget", "solid/white/white", {1000, 1000, 0});  // the target's upper-right quarter
    EXPECT_EQ(ToRgb(renderer->ReadPixel("TestTarget", 0, 0)), RED_RGB);
    // Target pixels count y from the bottom. The white square covers x 8 to 11 from the middle of
    // the target upwards, so (9, 5) is in it, while the same row counted from the top would be
    // red.
    EXPECT_EQ(ToRgb(renderer->ReadPixel("TestTarget", 9, 5)), (Rgb{255, 255, 255}));
    // Columns end at 15. A read outside the target and one from an unknown target both give the
    // clear colour instead of failing.
    EXPECT_EQ(renderer->ReadPixel("TestTarget", 16, 0), Color::clear());
    EXPECT_EQ(renderer->ReadPixel("NoSuchTarget", 0, 0), Color::clear());

    // The RenderTexture/ prefix makes the sprite show the named target instead of art from a
    // sheet.
    SpriteRenderer* quad = MakeSprite("Quad", "RenderTexture/TestTarget", {100, 50, 0});
    Step();
    // The quad is centred on x 100 and covers 92 to 107, so 94 lies in the target's red left part
    // and 91, checked below, is outside.
    EXPECT_EQ(Pixel(100 - 6, 50 - 3), RED_RGB);  // 16 x 9 around the pivot
    EXPECT_EQ(Pixel(100 + 2, 50 + 2), (Rgb{255, 255, 255}));
    EXPECT_EQ(Pixel(100 - 9, 50), Background());
    EXPECT_FLOAT_EQ(quad->GetBounds().width, 16);
    // The target is known by name and not owned by this test's objects, and the fixture's TearDown
    // makes no such call.
    eng::RenderTexture::Release("TestTarget");
}

// ---- Screenshots and headless drawing on demand.

TEST_F(RenderTest, HeadlessDrawsOnlyWhenAScreenshotNeedsIt) {
    MakeCamera();
    Step(3);
    // Three steps have passed and -1 shows that none of them drew anything.
    EXPECT_EQ(renderer->lastDrawnFrame(), -1);
    std::string shot = (dir / "frame.png").string();
    // The request only leaves a note; the file is written during the next step, which is the one
    // that draws.
    renderer->RequestScreenshot(shot);
    Step();
    EXPECT_EQ(renderer->lastDrawnFrame(), eng::Time::frameCount);
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, SCREEN_W);
    EXPECT_EQ(s->h, SCREEN_H);
    // The loaded format depends on the file, and the line below reads whole 32-bit ARGB words.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // The first pixel is the top-left corner. A 16:9 screen has no bars, so the camera's
    // background must reach it.
    EXPECT_EQ(ToRgb(static_cast<uint32_t*>(argb->pixels)[0]), Background());
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
}

TEST_F(RenderTest, ScreenshotToAnUnwritablePathFailsAndSaysSo) {
    MakeCamera();
    eng::LogCapture log;
    // The folder is never created, so the write has to fail; the caller gets false and the log
    // names the failure.
    EXPECT_FALSE(renderer->SaveScreenshot((dir / "missing-folder" / "x.png").string()));
    EXPECT_TRUE(log.Contains("cannot save screenshot"));
}
