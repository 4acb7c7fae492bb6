// The darkness of a dark level, read back from the screen: what its lights leave lit, what it
// darkens, that it rides the camera, and that big shots are lifted above it.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/SceneLoader.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/SpriteMask.h"
#include "game/enemies/ProjectileBig.h"
#include "game/level/Darkness.h"

class DarknessTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        cam = MakeCamera();
    }

    eng::GameObject* Instantiate(const std::string& prefab) {
        std::string error;
        eng::GameObject* go =
            eng::SceneLoader::InstantiatePrefab("prefabs/ambient/" + prefab + ".json", nullptr, &error);
        EXPECT_NE(go, nullptr) << error;
        return go;
    }
    eng::GameObject* Light(eng::Vector3 at) {
        eng::GameObject* go = Instantiate("DarknessLight");
        if (go) go->transform()->SetPosition(at);
        return go;
    }

    // The camera's clear colour under the darkness's 90 % black.
    Rgb Dark() { return ToRgb(eng::Color{BACKGROUND.r * 0.1f, BACKGROUND.g * 0.1f, BACKGROUND.b * 0.1f, 1}); }

    eng::Camera* cam = nullptr;
};

TEST_F(DarknessTest, OutsideTheLightsTheScreenIsDarkInsideThemItIsLit) {
    ASSERT_NE(Instantiate("Darkness"), nullptr);
    ASSERT_NE(Light({64, 72, 0}), nullptr);  // radius 30
    Step();
    struct Probe {
        int x, y;
        bool lit;
    };
    const Probe probes[] = {
        {64, 72, true},                       // the light's centre
        {88, 72, true},                       // inside its edge
        {82, 90, true},                       // inside on the diagonal: the light is round
        {100, 72, false},                     // just beyond it
        {128, 72, false},                     // the screen's centre
        {2, 2, false},    {253, 141, false},  // the corners: the overlay covers the whole view
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(Pixel(p.x, p.y), p.lit ? Background() : Dark()))
            << p.x << ", " << p.y << ": " << Pixel(p.x, p.y);
}

TEST_F(DarknessTest, LevelSpritesAreDarkenedExceptUnderALight) {
    WriteSolid("red", 0xFFFF0000u, 16);
    MakeSprite("Block", "solid/red/red", {56, 64, 5});
    MakeSprite("FarBlock", "solid/red/red", {180, 64, 5});
    ASSERT_NE(Instantiate("Darkness"), nullptr);
    ASSERT_NE(Light({64, 72, 0}), nullptr);
    Step();
    EXPECT_TRUE(Near(Pixel(64, 72), {255, 0, 0})) << Pixel(64, 72);
    EXPECT_TRUE(Near(Pixel(188, 72), {26, 0, 0})) << Pixel(188, 72);
}

TEST_F(DarknessTest, WithoutLightsEverythingIsDarkAndASwitchedOffLightLightsNothing) {
    ASSERT_NE(Instantiate("Darkness"), nullptr);
    eng::GameObject* light = Light({64, 72, 0});
    ASSERT_NE(light, nullptr);
    light->SetActive(false);
    Step();
    EXPECT_TRUE(Near(Pixel(64, 72), Dark())) << Pixel(64, 72);
}

TEST_F(DarknessTest, TheDarknessHangsInFrontOfTheCameraAndFollowsIt) {
    eng::GameObject* dark = Instantiate("Darkness");
    ASSERT_NE(dark, nullptr);
    Step();
    EXPECT_EQ(dark->transform()->parent(), cam->transform());
    EXPECT_EQ(dark->transform()->localPosition(), (eng::Vector3{0, 0, Darkness::DARKNESS_CAMERA_Z}));
    cam->transform()->SetPosition({900, 300, -10});
    ASSERT_NE(Light({900 - 64, 300, 0}), nullptr);
    Step();
    EXPECT_TRUE(Near(Pixel(200, 72), Dark())) << Pixel(200, 72);
    EXPECT_TRUE(Near(Pixel(64, 72), Background())) << "a light in the moved view: " << Pixel(64, 72);
}

TEST_F(DarknessTest, BigShotsOfTheLevelGoAboveTheDarkness) {
    // Pooled shots wait switched off; they are lifted all the same.
    eng::GameObject* shot = eng::GameObject::Create("BigShot");
    shot->SetActive(false);
    auto* sr = shot->AddComponent<eng::SpriteRenderer>();
    shot->AddComponent<ProjectileBig>();
    eng::GameObject* dark = Instantiate("Darkness");
    ASSERT_NE(dark, nullptr);
    auto* overlay = dark->GetComponent<eng::SpriteRenderer>();
    EXPECT_EQ(sr->sortingLayerName, overlay->sortingLayerName);
    EXPECT_EQ(sr->sortingOrder, ProjectileBig::PROJECTILEBIG_DARK_ORDER);
    EXPECT_LT(overlay->sortingOrder, sr->sortingOrder);
}
