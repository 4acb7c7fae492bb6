// The screen wipe's cover as a player sees it: read back from the screen mid-wipe, at screen
// shapes with letterbox bars on either side.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RenderFixture.h"
#include "game/state/ScreenWipe.h"

namespace {

const Rgb BODY{0x11, 0x1D, 0x35};  // the cover's body colour in its sheet

class ScreenWipeDraw : public RenderTest {
protected:
    // A screen of w x h with the scene's camera fitted by the engine's letterbox, and a wipe.
    ScreenWipe* Open(int w, int h) {
        OpenScreen(w, h);
        eng::SpriteLibrary::Instance().SetRoot(std::string(GLANCE_ASSETS_DIR) + "/sprites");
        MakeCamera();
        eng::GameObject* go = eng::GameObject::Create("ScreenWipe");
        return go->AddComponent<ScreenWipe>();
    }
    // Screen pixels are y up from the bottom-left.
    Rgb At(float fx, float fy) { return Pixel(static_cast<int>(fx * (w - 1)), static_cast<int>(fy * (h - 1))); }
    int w = 0, h = 0;
};

struct Shape {
    const char* what;
    int w, h;
};

class ScreenWipeShapes : public ScreenWipeDraw, public ::testing::WithParamInterface<Shape> {};

TEST_P(ScreenWipeShapes, CoversTheWholeWindowBarsIncludedThenUncoversIt) {
    const Shape s = GetParam();
    w = s.w, h = s.h;
    ScreenWipe* wipe = Open(w, h);
    ASSERT_FALSE(eng::SpriteLibrary::Instance().Get(ScreenWipe::WIPE_SPRITE)->placeholder);

    wipe->PlaceAt(ScreenWipe::WIPE_COVER_X);
    Step(1);
    for (float fx : {0.0f, 0.02f, 0.5f, 0.98f, 1.0f})
        for (float fy : {0.0f, 0.02f, 0.5f, 0.98f, 1.0f}) EXPECT_EQ(At(fx, fy), BODY) << s.what << " at " << fx << ", " << fy;

    // Halfway in: the left of the view still shows the scene, the right is under the cover.
    wipe->PlaceAt(ScreenWipe::WIPE_START_X / 2);
    Step(1);
    EXPECT_EQ(At(0.85f, 0.5f), BODY) << s.what;
    EXPECT_EQ(At(0.85f, 0.0f), BODY) << s.what << ": the bars are covered too";
    EXPECT_NE(At(0.15f, 0.5f), BODY) << s.what;
    EXPECT_NE(At(0.15f, 0.0f), BODY) << s.what;

    // Clear of the view on either side, or hidden: nothing of it shows.
    for (float x : {ScreenWipe::WIPE_START_X, ScreenWipe::WIPE_END_X}) {
        wipe->PlaceAt(x);
        Step(1);
        for (float fx : {0.0f, 0.5f, 1.0f}) EXPECT_NE(At(fx, 0.5f), BODY) << s.what << " wipe at " << x;
    }
    wipe->PlaceAt(ScreenWipe::WIPE_COVER_X);
    wipe->SetShown(false);
    Step(1);
    EXPECT_EQ(At(0.5f, 0.5f), Background()) << s.what;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenWipeShapes,
                         ::testing::Values(Shape{"16:9", 256, 144}, Shape{"4:3, bars above and below", 192, 144},
                                           Shape{"21:9, bars left and right", 336, 144}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
