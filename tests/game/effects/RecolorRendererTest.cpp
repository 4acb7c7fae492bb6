// Palette recolouring as the game drives it: the recolourer on a sprite, the damage flash, and
// the water-line variant that recolours only below the level's water.
#include <filesystem>

#include "engine/platform/System.h"
#include "engine/render/RenderFixture.h"
#include "game/level/BallShader.h"
#include "game/level/GameMaster.h"
#include "game/level/RecolorBelowY.h"
#include "game/level/RecolorRenderer.h"
#include "game/state/TimeKeeper.h"

using eng::Color;
using RC = RecolorRenderer::RecolorColor;

namespace {

Rgb Mix(uint32_t art, Color to, float t) {
    Rgb a = ToRgb(art), b = ToRgb(to);
    auto mix = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

}  // namespace

// Draws sprites through the real renderer and compares single pixels with the colours Mix
// predicts, so a palette is checked on the screen and not just in the fields that hold it.
class GameRecolorTest : public RenderTest {
protected:
    // Both values are static and some tests change them: one pauses the game, another sets the
    // game step.
    ~GameRecolorTest() override {
        GameMaster::gamePaused = false;
        TimeKeeper::capDeltaTime = 0;
    }
    // The three bands of the art take a palette's three colours by black's alpha.
    void CheckBands(int y, const RC& palette, float mix, const char* what) {
        // The bands are four pixels wide, so with the sprite's left edge at x = 100 these columns
        // fall inside the dark, middle and light band. Callers must keep the sprite at that x and
        // choose a row it covers.
        EXPECT_TRUE(Near(Pixel(102, y), Mix(ART_DARK, palette.cBlack, mix))) << what << " dark " << Pixel(102, y);
        EXPECT_TRUE(Near(Pixel(106, y), Mix(ART_MIDDLE, palette.cGray, mix))) << what << " middle " << Pixel(106, y);
        EXPECT_TRUE(Near(Pixel(110, y), Mix(ART_LIGHT, palette.cWhite, mix))) << what << " light " << Pixel(110, y);
    }
    std::string Shot(const char* name) {
        std::string path = (dir / name).string();
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        return path;
    }
    // The sprite comes first and the recolourer goes onto the same object, so it has a renderer to
    // write its palette to.
    RecolorRenderer* Recoloured(eng::Vector3 at) {
        eng::SpriteRenderer* sr = MakeSprite("Enemy", "bands/all", at);
        return sr->gameObject()->AddComponent<RecolorRenderer>();
    }
};

// The blink repeats every 16 frames: 0 to 7 at full strength, 8 to 15 at half. The cases sit on
// both sides of each change.
TEST_F(GameRecolorTest, TheDamageFlashBlinksBetweenFullAndHalf) {
    MakeCamera();
    WriteBands();
    RecolorRenderer* rr = Recoloured({100, 50, 0});
    struct Case {
        long frame;
        float mix;
    };
    for (Case k : {Case{0, 1}, Case{7, 1}, Case{8, 0.5f}, Case{15, 0.5f}, Case{16, 1}}) {
        // Gray and white are the same on each frame checked. The blinking is carried by black's
        // alpha, which sets how strongly all three colours cover the art.
        RC flash = RecolorRenderer::DamageFlash(k.frame);
        EXPECT_EQ(flash.cGray, Color(1, 0, 0, 1));
        EXPECT_EQ(flash.cWhite, Color(1, 0.92156863f, 0.015686275f, 1));
        rr->SetRecolorGradient(flash);
        Step();
        CheckBands(51, flash, k.mix, ("frame " + std::to_string(k.frame)).c_str());
    }
    Shot("damage-flash.png");
}

TEST_F(GameRecolorTest, OffKeepsGrayAndWhiteAndTheRestOfTheBlock) {
    MakeCamera();
    WriteBands();
    RecolorRenderer* rr = Recoloured({100, 50, 0});
    auto* sr = rr->GetComponent<eng::SpriteRenderer>();
    eng::MaterialPropertyBlock b;
    // An unrelated value is put in the block first. Setting or disabling a palette must change
    // only its own entries, or other effects on the same sprite would be lost.
    b.SetFloat(eng::MATERIAL_BRIGHTNESS, 0.25f);
    sr->SetPropertyBlock(b);
    const RC palette({0, 0, 1, 1}, {1, 0, 0, 1}, {1, 1, 0, 1});
    rr->SetRecolorGradient(palette);
    EXPECT_FLOAT_EQ(sr->propertyBlock().GetFloat(eng::MATERIAL_BRIGHTNESS), 0.25f);
    rr->DisableRecolorGradient();
    RC off = rr->GetRecolorGradient();
    // Disabling clears black altogether, alpha included, which alone turns the recolouring off.
    // The other two colours stay in the block.
    EXPECT_EQ(off.cBlack, Color(0, 0, 0, 0));
    EXPECT_EQ(off.cGray, palette.cGray);
    EXPECT_EQ(off.cWhite, palette.cWhite);
    EXPECT_EQ(sr->propertyBlock().GetColor(eng::MATERIAL_RECOLOR_GRAY), palette.cGray);
    EXPECT_FLOAT_EQ(sr->propertyBlock().GetFloat(eng::MATERIAL_BRIGHTNESS), 0.25f);
    // The brightness set earlier would also change the pixels, so the block is emptied before the
    // art is compared. Disabling again writes the cleared black back into it.
    sr->SetPropertyBlock({});
    rr->DisableRecolorGradient();
    // With a mix of 0 the palette passed in has no influence: the plain art is expected.
    CheckBands(51, palette, 0, "off: the art as it is");
}

// The recolourer sits on the parent and the sprite on its child, so it has to find the renderer
// further down. No method is called to apply the palette.
TEST_F(GameRecolorTest, APaletteFromTheLevelDataAppliesAtSetUpToItsChildsSprite) {
    MakeCamera();
    WriteBands();
    eng::GameObject* enemy = eng::GameObject::Create("Enemy");
    enemy->transform()->SetPosition({100, 50, 0});
    eng::GameObject* body = eng::GameObject::Create("Body", enemy->transform());
    body->AddComponent<eng::SpriteRenderer>()->sprite = "bands/all";
    body->transform()->SetLocalPosition({0, 0, 0});
    auto* rr = enemy->AddComponent<RecolorRenderer>();
    // The palette and recolorOnStart are filled in before the first step, as level data would be,
    // because that step's set-up is what applies them. Black's alpha of 1 asks for full strength.
    rr->cBlack = {0, 0, 0, 1};
    rr->cGray = {1, 1, 1, 1};
    rr->cWhite = {1, 1, 1, 1};
    rr->recolorOnStart = true;
    Step();
    CheckBands(51, rr->GetRecolorGradient(), 1, "the missed enemy's white");
    Shot("recoloured.png");
}

// The sprite is tall enough to cross the water line, so one picture holds recoloured and untouched
// rows. Each pair of checks looks two rows to either side of the line.
TEST_F(GameRecolorTest, TheWaterLineCutsTheRecolouring) {
    MakeCamera();
    WriteSheet(
        "tall", 12, 60, [](int x, int) { return x < 4 ? ART_DARK : (x < 8 ? ART_MIDDLE : ART_LIGHT); },
        R"({"pivot": [0, 0]})");
    auto* gm = eng::GameObject::Create("GameMaster")->AddComponent<GameMaster>();
    // Disabled, so that it only supplies the water level.
    gm->SetEnabled(false);
    gm->waterLevel = 72;
    eng::SpriteRenderer* sr = MakeSprite("Under water", "tall", {100, 40, 0});  // rows 40..99
    auto* below = sr->gameObject()->AddComponent<RecolorBelowY>();
    const RC palette({0, 0, 1, 1}, {1, 0, 0, 1}, {1, 1, 0, 1});
    below->SetRecolorGradient(palette);
    Step();
    EXPECT_FLOAT_EQ(sr->propertyBlock().GetFloat(eng::MATERIAL_Y_CUTOFF), 72);
    CheckBands(70, palette, 1, "just below the line");
    CheckBands(74, palette, 0, "just above the line");
    // Paused, the line still follows the water.
    GameMaster::gamePaused = true;
    // The level changes while the game is already paused, so only an update that runs during the
    // pause can move the line.
    gm->waterLevel = 50;
    Step();
    CheckBands(48, palette, 1, "below the lower line");
    CheckBands(52, palette, 0, "above the lower line");
    Shot("water-line.png");
}

TEST_F(GameRecolorTest, TheWaterLineFollowsTheLetterboxedView) {
    // A 16:10 screen: the 16:9 view sits between bars 8 pixels high.
    OpenScreen(256, 160);
    MakeCamera();
    WriteSheet(
        "tall", 12, 60, [](int x, int) { return x < 4 ? ART_DARK : (x < 8 ? ART_MIDDLE : ART_LIGHT); },
        R"({"pivot": [0, 0]})");
    auto* gm = eng::GameObject::Create("GameMaster")->AddComponent<GameMaster>();
    gm->SetEnabled(false);
    // The sprite covers heights 20 to 79, with the water line inside it. If the bar were left out,
    // the cut would sit eight rows off, and one of the checks two rows from the line would fail.
    gm->waterLevel = 36;
    eng::SpriteRenderer* sr = MakeSprite("Under water", "tall", {100, 20, 0});
    sr->gameObject()->AddComponent<RecolorBelowY>()->SetRecolorGradient(RC({0, 0, 1, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}));
    Step();
    // World y maps to screen y + 8; the water at 36 cuts at screen y 44.
    const RC palette({0, 0, 1, 1}, {1, 0, 0, 1}, {1, 1, 0, 1});
    CheckBands(8 + 34, palette, 1, "just below the line");
    CheckBands(8 + 38, palette, 0, "just above the line");
    Shot("water-line-letterboxed.png");
}

TEST(WaterLineRow, IsCountedInsideTheViewport) {
    struct Case {
        int w, h;
        float water, row;
    };
    const Case cases[] = {
        {1920, 1080, 72, 540}, {1920, 1080, -64, 1560}, {1920, 1080, 144, 0},
        {1920, 1200, 0, 1140}, {1920, 1200, 144, 60},  // bars of 60 above and below
        {2400, 1080, 72, 540},                         // bars at the sides change no row
    };
    for (const Case& k : cases) {
        // This sets the screen size for the whole process, so Reset has to follow the loop.
        eng::System::ConfigureHeadless(k.w, k.h, 400);
        EXPECT_FLOAT_EQ(RecolorBelowY::WorldToScreenY(k.water), k.row) << k.w << "x" << k.h << " water " << k.water;
    }
    eng::System::Reset();
}

TEST_F(GameRecolorTest, TheBallBrightensWithTheLightItSits) {
    struct Case {
        Color light;
        float brightness;
    };
    // The response is no straight line between the darkest and the brightest case: that would give
    // 0.75 for a light of 0.8, not 0.5.
    for (Case k : {Case{{1, 1, 1, 1}, 1}, Case{{0.2f, 0.2f, 0.2f, 1}, 0}, Case{{0.8f, 0.8f, 0.8f, 1}, 0.5f}})
        EXPECT_NEAR(BallShader::BrightnessOf(k.light), k.brightness, 1e-5f);

    MakeCamera();
    eng::Camera* light = MakeCamera("Light Probe");
    // MakeCamera is also used for the main view, so the probe gives up its tag to avoid being
    // taken for that camera.
    light->gameObject()->tag = "Untagged";
    light->targetTexture = "BallLight";
    // White fills the probe's picture, so the light read back from it should be full.
    light->backgroundColor = Color::white();
    WriteBands();
    eng::SpriteRenderer* sr = MakeSprite("Ball", "bands/all", {100, 50, 0});
    auto* shader = sr->gameObject()->AddComponent<BallShader>();
    // Must be the same name as the probe's target texture, as that is the only link between the
    // two.
    shader->rt = "BallLight";
    TimeKeeper::capDeltaTime = 1.0f / 60;
    Step(60);
    EXPECT_NEAR(shader->readBrightness, 1, 1e-3f);
    // The shown brightness closes in on the measured one over time, so after a second it is
    // compared with a limit and not for equality. The sprite receives this eased value, not the
    // raw reading.
    EXPECT_GT(shader->brightness, 0.99f);
    EXPECT_FLOAT_EQ(sr->propertyBlock().GetFloat(eng::MATERIAL_BRIGHTNESS), shader->brightness);
}
