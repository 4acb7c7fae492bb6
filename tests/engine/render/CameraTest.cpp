/*
 * Checks how a camera converts between world, viewport and screen points, and which cameras the
 * static lookups return. The conversion cases open a screen of their own size, since the mapping
 * depends on its shape and on the letterbox switch. The camera stands at (128, 72) and sees 72
 * units up and down, so the expected numbers follow from the screen's aspect alone.
 */
#include "RenderFixture.h"

using eng::Camera;
using eng::Vector3;

namespace {
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}
}  // namespace

// Screen points are y up from the bottom-left; the default letterbox offsets them by the bars.
struct ScreenCase {
    const char* what;
    int w, h;
    bool letterbox;
    Vector3 world, screen;
};

class CameraSpaceTest : public RenderTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraSpaceTest, WorldAndScreenMapBothWays) {
    const ScreenCase& c = GetParam();
    // The switch is static and outlives the test; the fixture's TearDown sets it back to true.
    Camera::letterbox = c.letterbox;
    OpenScreen(c.w, c.h);
    Camera* cam = MakeCamera();
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, c.what);
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, c.what);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CameraSpaceTest,
    ::testing::Values(ScreenCase{"16:9 origin", 1920, 1080, true, {0, 0, 0}, {0, 0, 0}},
                      ScreenCase{"16:9 far corner", 1920, 1080, true, {256, 144, 0}, {1920, 1080, 0}},
                      ScreenCase{"16:9 centre", 1920, 1080, true, {128, 72, 0}, {960, 540, 0}},
                      ScreenCase{"16:10 below the top bar", 1920, 1200, true, {0, 0, 0}, {0, 60, 0}},
                      ScreenCase{"16:10 without bars sees more", 1920, 1200, false, {128 - 115.2f, 0, 0}, {0, 0, 0}}));

TEST_F(RenderTest, ViewportRectPlacesTheCamera) {
    Camera::letterbox = false;
    OpenScreen(400, 200);
    Camera* cam = MakeCamera();
    cam->SetRect({0.25f, 0.5f, 0.5f, 0.5f});
    // The rect is in fractions of the 400 x 200 screen: x 0.25 * 400 = 100, y 0.5 * 200 = 100,
    // width 200, height 100.
    eng::Rect px = cam->pixelRect();
    EXPECT_EQ(px, eng::Rect(100, 100, 200, 100));
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    // The height seen stays 144 units and the width follows the aspect: half of it is 72 * 2 =
    // 144, so the left edge lies at 128 - 144 = -16.
    ExpectNear(cam->ViewportToWorldPoint({0, 0, 0}), {128 - 144, 0, 0}, "bottom-left");
    ExpectNear(cam->WorldToViewportPoint({128, 72, 0}), {0.5f, 0.5f, 0}, "centre");
    ExpectNear(cam->ViewportToScreenPoint({1, 1, 0}), {300, 200, 0}, "top-right");
    ExpectNear(cam->ScreenToViewportPoint({200, 150, 0}), {0.5f, 0.5f, 0}, "middle");
    // Out-of-range rects are clipped to the screen, as the engine the game was written for does.
    cam->SetRect({-0.5f, 0, 1, 1});
    // The rect runs from -0.5 to 0.5 across, and the part on the screen is 0 to 0.5, which is 200
    // of 400 pixels.
    EXPECT_EQ(cam->pixelRect(), eng::Rect(0, 0, 200, 200));
}

TEST_F(RenderTest, MainIsTheTaggedCameraAndAllAreByDepth) {
    Camera* late = MakeCamera("Late");
    // MakeCamera tags every camera as MainCamera, so the other two must lose the tag for main() to
    // have one answer.
    late->gameObject()->tag = "Untagged";
    late->depth = 5;
    Camera* main = MakeCamera("Main");
    main->depth = 1;
    Camera* first = MakeCamera("First");
    first->gameObject()->tag = "Untagged";
    first->depth = -1;
    EXPECT_EQ(Camera::main(), main);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{first, main, late}));
    main->SetEnabled(false);
    // With the tagged camera disabled there is no fallback to the untagged ones that are still
    // enabled.
    EXPECT_EQ(Camera::main(), nullptr);
    eng::GameObject::Destroy(late->gameObject());
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{first}));
}
