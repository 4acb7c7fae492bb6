/*
 * Checks that a property block recolours the dark, middle and light tones of a sprite, and that
 * its cutoff and brightness reach the screen. The tests draw the three-band art at x 100, hand the
 * renderer a block and compare one pixel of each band with a colour worked out by Mix. A block
 * takes effect when it is set on the renderer, so a changed copy has to be set again.
 */
#include "RenderFixture.h"
#include "engine/render/SpriteMask.h"

using eng::Color;
using eng::MaterialPropertyBlock;

namespace {

const Color DARK_TO{0.0f, 0.0f, 1.0f, 1}, MIDDLE_TO{1.0f, 0.0f, 0.0f, 1}, LIGHT_TO{1.0f, 1.0f, 0.0f, 1};

// Moves each channel from the art's tone towards the target by t. ART_DARK is 30 in each channel,
// so halfway to blue it gives (15, 15, 143), the last rounded from 142.5.
Rgb Mix(uint32_t art, Color to, float t) {
    Rgb a = ToRgb(art), b = ToRgb(to);
    auto mix = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

// Black's alpha is the strength of the whole palette, not of the dark tone alone, so it is the
// only part that varies here.
MaterialPropertyBlock Palette(float blackAlpha) {
    MaterialPropertyBlock b;
    b.SetColor(eng::MATERIAL_RECOLOR_BLACK, {DARK_TO.r, DARK_TO.g, DARK_TO.b, blackAlpha});
    b.SetColor(eng::MATERIAL_RECOLOR_GRAY, MIDDLE_TO);
    b.SetColor(eng::MATERIAL_RECOLOR_WHITE, LIGHT_TO);
    return b;
}

}  // namespace

// Each band of the art sits in one tone class; the palette replaces it by black's alpha.
struct RecolorCase {
    const char* what;
    bool setPalette;
    float blackAlpha;
    float expectedMix;  // 0: the art as it is, 1: the palette colour
};

class RecolorTest : public RenderTest {
protected:
    // The art starts at x 100 and each band is 4 pixels wide, so 102, 106 and 110 lie inside the
    // dark, middle and light band, clear of their borders.
    void Check(int y, float mix, const char* what) {
        EXPECT_TRUE(Near(Pixel(102, y), Mix(ART_DARK, DARK_TO, mix))) << what << " dark " << Pixel(102, y);
        EXPECT_TRUE(Near(Pixel(106, y), Mix(ART_MIDDLE, MIDDLE_TO, mix))) << what << " middle " << Pixel(106, y);
        EXPECT_TRUE(Near(Pixel(110, y), Mix(ART_LIGHT, LIGHT_TO, mix))) << what << " light " << Pixel(110, y);
    }
};

class PaletteTest : public RecolorTest, public ::testing::WithParamInterface<RecolorCase> {};

TEST_P(PaletteTest, ThreeTonesTakeThePaletteByBlacksAlpha) {
    const RecolorCase c = GetParam();
    MakeCamera();
    WriteBands();
    eng::SpriteRenderer* sr = MakeSprite("Recolored", "bands/all", {100, 50, 0});
    // The case without a block leaves the renderer as created, which must look the same as a block
    // whose black is all zeros.
    if (c.setPalette) sr->SetPropertyBlock(Palette(c.blackAlpha));
    Check(51, c.expectedMix, c.what);
}

INSTANTIATE_TEST_SUITE_P(Palettes, PaletteTest,
                         ::testing::Values(RecolorCase{"no block", false, 0, 0},
                                           RecolorCase{"full palette", true, 1, 1},
                                           RecolorCase{"half strength, the flash's weaker frame", true, 0.5f, 0.5f},
                                           RecolorCase{"black all zeros is off", true, 0, 0}));

TEST_F(RecolorTest, DisabledPaletteKeepsGrayAndWhiteForLater) {
    MakeCamera();
    WriteBands();
    eng::SpriteRenderer* sr = MakeSprite("Recolored", "bands/all", {100, 50, 0});
    sr->SetPropertyBlock(Palette(1));
    MaterialPropertyBlock b;
    sr->GetPropertyBlock(b);
    // Only black is cleared in the copy that was read back; gray and white stay in the block, so
    // restoring black alone brings the full palette back below.
    b.SetColor(eng::MATERIAL_RECOLOR_BLACK, Color::clear());
    sr->SetPropertyBlock(b);
    Check(51, 0, "off");
    // Palettes change every frame without any cache in the way.
    b.SetColor(eng::MATERIAL_RECOLOR_BLACK, DARK_TO);
    sr->SetPropertyBlock(b);
    // The frame has already been read, so a new one is needed to show the changed block.
    Step();
    Check(51, 1, "on again");
}

TEST_F(RecolorTest, TwoRenderersOfOneSheetKeepTheirOwnPalettes) {
    MakeCamera();
    WriteBands();
    MakeSprite("Plain", "bands/all", {100, 80, 0});
    MakeSprite("Recolored", "bands/all", {100, 50, 0})->SetPropertyBlock(Palette(1));
    Check(51, 1, "recoloured");
    Check(81, 0, "plain");
}

TEST_F(RecolorTest, WaterLineCutoffRecoloursOnlyBelowTheRow) {
    MakeCamera();
    WriteSheet(
        "tall", 12, 8, [](int x, int) { return x < 4 ? ART_DARK : (x < 8 ? ART_MIDDLE : ART_LIGHT); },
        R"({"pivot": [0, 0]})");
    eng::SpriteRenderer* sr = MakeSprite("Under water", "tall", {100, 50, 0});  // rows 50..57
    MaterialPropertyBlock b = Palette(1);
    // The cutoff is 144 - 54 = 90. World y 52 is row 91 from the top and is recoloured; y 56 is
    // row 87 and keeps the art's colours.
    b.SetFloat(eng::MATERIAL_Y_CUTOFF, SCREEN_H - 54.0f);  // a row counted from the top: world y 54
    sr->SetPropertyBlock(b);
    Check(52, 1, "below the line");
    Check(56, 0, "above the line");
}

TEST_F(RecolorTest, BrightnessAddsLight) {
    MakeCamera();
    WriteBands();
    eng::SpriteRenderer* sr = MakeSprite("Ball", "bands/all", {100, 50, 0});
    MaterialPropertyBlock b;
    b.SetFloat(eng::MATERIAL_BRIGHTNESS, 0.25f);
    sr->SetPropertyBlock(b);
    // The middle band is 128 and a quarter of 255 is about 64, which gives 192.
    EXPECT_TRUE(Near(Pixel(106, 51), Rgb{192, 192, 192})) << Pixel(106, 51);
    EXPECT_TRUE(Near(Pixel(96, 51), Background()));  // only the sprite's own pixels
}

TEST_F(RecolorTest, MaskedSpritesAreRecolouredToo) {
    MakeCamera();
    WriteBands();
    // The mask is as large as the bands and stands at the same place, so no band is cut away and
    // all three can be checked.
    WriteSheet(
        "cover", 12, 4, [](int, int) { return 0xFFFFFFFFu; }, R"({"pivot": [0, 0]})");
    eng::SpriteRenderer* sr = MakeSprite("Masked", "bands/all", {100, 50, 0});
    sr->SetPropertyBlock(Palette(1));
    sr->maskInteraction = eng::SpriteMaskInteraction::VisibleInsideMask;
    eng::GameObject* m = eng::GameObject::Create("Mask");
    m->transform()->SetPosition({100, 50, 0});
    m->AddComponent<eng::SpriteMask>()->sprite = "cover";
    Check(51, 1, "masked");
}
