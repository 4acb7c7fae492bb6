// Screen fitting: the 16:9 viewport and the render resolution for the device sizes the game is
// made for, the background camera, the water line's screen row inside the fitted viewport, and
// the pointer a desktop player sees.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/CameraSize.h"
#include "game/level/RecolorBelowY.h"
#include "game/ui/MouseCursor.h"

namespace {

using eng::Rect;
using Shape = CameraSize::ScreenRes::Shape;

struct ScreenCase {
    int w, h;
    int resW, resH, baseW, baseH;
    Shape shape;
    Rect viewport;  // pixels, y up
};

const ScreenCase SCREENS[] = {
    {2400, 1080, 1280, 576, 1024, 576, Shape::Wider, {240, 0, 1920, 1080}},
    {1280, 800, 512, 319, 512, 288, Shape::Squarer, {0, 40, 1280, 720}},
    {1920, 1080, 1024, 576, 1024, 576, Shape::SixteenNine, {0, 0, 1920, 1080}},
    // The chosen resolution itself: its 16:9 part is exactly the base.
    {1280, 576, 640, 288, 512, 288, Shape::Wider, {128, 0, 1024, 576}},
};

class CameraFit : public LevelTest {
protected:
    void OpenOn(int w, int h) {
        eng::System::ConfigureHeadless(w, h, 400);
        OpenLevel();
    }
    CameraSize* Fitter() { return eng::Camera::main()->GetComponent<CameraSize>(); }
};

TEST_F(CameraFit, EachDeviceGetsItsBaseResolution) {
    for (const ScreenCase& c : SCREENS) {
        CameraSize::ScreenRes r = CameraSize::ComputeScreenRes(static_cast<float>(c.w), static_cast<float>(c.h));
        EXPECT_EQ(r.width, c.resW) << c.w << "x" << c.h;
        EXPECT_EQ(r.height, c.resH) << c.w << "x" << c.h;
        EXPECT_EQ(r.baseWidth, c.baseW) << c.w << "x" << c.h;
        EXPECT_EQ(r.baseHeight, c.baseH) << c.w << "x" << c.h;
        EXPECT_EQ(r.shape, c.shape) << c.w << "x" << c.h;
    }
}

TEST_F(CameraFit, TheLevelsCameraShowsSixteenByNineCentredOnEachScreen) {
    for (const ScreenCase& c : SCREENS) {
        OpenOn(c.w, c.h);
        eng::Camera* cam = eng::Camera::main();
        ASSERT_NE(cam, nullptr);
        ASSERT_NE(Fitter(), nullptr);
        // The fitting owns the viewport: the engine's own letterbox is off.
        EXPECT_FALSE(eng::Camera::letterbox);
        EXPECT_EQ(cam->pixelRect(), c.viewport) << c.w << "x" << c.h;
        EXPECT_NEAR(cam->aspect(), 16.0f / 9.0f, 1e-3f);
        // The world the camera shows stays 256 x 144 whatever the screen.
        EXPECT_NEAR(cam->viewRect().width, 256, 0.2f);
        EXPECT_NEAR(cam->viewRect().height, 144, 1e-3f);
    }
}

TEST_F(CameraFit, AScreenThatChangesSizeIsFittedAgain) {
    OpenOn(1920, 1080);
    Step();
    eng::System::ConfigureHeadless(2400, 1080, 400);
    Step();
    EXPECT_EQ(eng::Camera::main()->pixelRect(), (Rect{240, 0, 1920, 1080}));
}

TEST_F(CameraFit, ASceneWithoutAFittedCameraFallsBackToTheEnginesLetterbox) {
    OpenOn(2400, 1080);
    std::string error;
    ASSERT_TRUE(world.LoadSceneImmediate(OverMaster::SCENE_TITLE, &error)) << error;
    EXPECT_TRUE(eng::Camera::letterbox);
}

TEST_F(CameraFit, TheMainCameraDrawsEveryLayerButTheBordersAndTheHudWhenHidden) {
    OpenLevel();
    int mask = eng::Camera::main()->cullingMask;
    EXPECT_FALSE(mask & (1 << CameraSize::LAYER_BORDERS));
    EXPECT_TRUE(mask & (1 << CameraSize::LAYER_HUD));
    EXPECT_TRUE(mask & (1 << 0));
    om().debugHideUI = true;
    std::string error;
    ASSERT_TRUE(world.LoadSceneImmediate(LEVEL_SCENE, &error)) << error;
    mask = eng::Camera::main()->cullingMask;
    EXPECT_FALSE(mask & (1 << CameraSize::LAYER_HUD));
    EXPECT_FALSE(mask & (1 << CameraSize::LAYER_BORDERS));
}

TEST_F(CameraFit, TheFirstScenesCameraLogsTheScreenAndMakesOneBackgroundCamera) {
    eng::System::ConfigureHeadless(2400, 1080, 400);
    BootAndSetUp();
    for (int i = 0; i < 2; ++i) {
        world.BeginBuilding();
        eng::GameObject* go = eng::GameObject::Create("FirstCamera");
        go->AddComponent<eng::Camera>();
        auto* fit = go->AddComponent<CameraSize>();
        fit->firstScene = true;
        world.FinishBuilding({go});
        EXPECT_EQ(fit->screenRes.width, 1280);
        EXPECT_EQ(fit->screenRes.height, 576);
    }
    EXPECT_TRUE(log.Contains("Resolution: 2400 x 1080"));
    EXPECT_TRUE(log.Contains("Device resolution: 2400 1080"));
    EXPECT_TRUE(log.Contains("More rectangular aspect detected, resolution set to 1280 x 576"));
    EXPECT_EQ(eng::GameObject::FindAll("BackgroundCam").size(), 1u);
    ASSERT_TRUE(CameraSize::backgroundCam);
    eng::Camera* bg = CameraSize::backgroundCam;
    EXPECT_EQ(bg->depth, CameraSize::BACKGROUND_CAM_DEPTH);
    EXPECT_EQ(bg->cullingMask, 0);
    EXPECT_EQ(bg->backgroundColor, eng::Color::black());
    EXPECT_TRUE(bg->gameObject()->IsPersistent());
}

TEST_F(CameraFit, AutoRotationKeepsToLandscape) {
    using O = CameraSize::Orientation;
    struct Case {
        bool autoRotation;
        O held;
        bool left, right;
    };
    for (Case c : {Case{true, O::LandscapeLeft, true, true}, Case{true, O::LandscapeRight, true, true},
                   Case{false, O::LandscapeRight, false, true}, Case{false, O::LandscapeLeft, true, false},
                   Case{false, O::Portrait, false, true}}) {
        CameraSize::AllowedOrientations a = CameraSize::OrientationsFor(c.autoRotation, c.held);
        EXPECT_EQ(a.landscapeLeft, c.left);
        EXPECT_EQ(a.landscapeRight, c.right);
        EXPECT_FALSE(a.portrait);
        EXPECT_FALSE(a.portraitUpsideDown);
    }
}

// The water line's cut-off is a row counted from the top of the whole screen; the view fills only
// the fitted viewport, so the bar above it counts too.
TEST_F(CameraFit, TheWaterLinesScreenRowLiesInsideTheFittedViewport) {
    struct Case {
        int w, h;
        float worldY, row;
    };
    const Case cases[] = {
        {1920, 1080, 72, 540}, {1920, 1080, -64, 1560},  // the unfitted rule holds on a 16:9 screen
        {1280, 800, 144, 40},  {1280, 800, 72, 400},    {1280, 800, 0, 760},
        {2400, 1080, 72, 540}, {2400, 1080, 0, 1080},
    };
    for (const Case& c : cases) {
        OpenOn(c.w, c.h);
        EXPECT_NEAR(RecolorBelowY::WorldToScreenY(c.worldY), c.row, 0.01f) << c.w << "x" << c.h << " y " << c.worldY;
    }
}

// --------------------------------------------------------------- the pointer

class Pointer : public CameraFit {
protected:
    MouseCursor* Cursor() { return MouseCursor::Instance(); }
    bool Drawn() { return Cursor()->rend && Cursor()->rend->enabled(); }
};

TEST_F(Pointer, AMouseOnADesktopAlwaysHasAPointer) {
    OpenOn(2400, 1080);
    Play();
    ASSERT_NE(Cursor(), nullptr);
    // Over the picture the game draws its own pointer where the mouse is.
    Next("pointer move 1200 540");
    Step();
    EXPECT_EQ(QInput::mostRecentInputType, QInput::InputType::Mouse);
    EXPECT_TRUE(Drawn());
    EXPECT_FALSE(eng::Cursor::visible());
    eng::Vector3 p = Cursor()->transform()->position();
    EXPECT_NEAR(p.x, 128, 0.5f);
    EXPECT_NEAR(p.y, 72, 0.5f);
    // Over a bar nothing of the game is drawn: the system pointer shows there.
    Next("pointer move 100 540");
    Step();
    EXPECT_FALSE(Drawn());
    EXPECT_TRUE(eng::Cursor::visible());
}

TEST_F(Pointer, NoPointerForTouchesOrWhileAScreenHidesIt) {
    OpenOn(2400, 1080);
    Play();
    Next("pointer move 1200 540");
    Step();
    Cursor()->forceHide = true;
    Step();
    EXPECT_FALSE(Drawn());
    EXPECT_FALSE(eng::Cursor::visible());
    Cursor()->forceHide = false;
    QInput::mostRecentInputType = QInput::InputType::Touch;
    Step();
    EXPECT_FALSE(Drawn());
    EXPECT_FALSE(eng::Cursor::visible());
}

TEST_F(Pointer, OnePointerLastsAcrossLevels) {
    OpenLevel();
    MouseCursor* first = Cursor();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject()->IsPersistent());
    std::string error;
    ASSERT_TRUE(world.LoadSceneImmediate(LEVEL_SCENE, &error)) << error;
    Step();
    EXPECT_EQ(Cursor(), first);
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<MouseCursor>(true).size(), 1u);
    // The level it came with is gone, its own scene objects with it; the pointer found the new one.
    EXPECT_EQ(first->gm.Get(), eng::GameObject::Find("GameMaster")->GetComponent<GameMaster>());
}

}  // namespace
