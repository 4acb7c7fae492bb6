// The parallax background: where layers sit for a camera position, how drift and camera motion
// wrap both ways, the vertical fold, the intro ease, hover and the pause.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/level/BackgroundScroll.h"
#include "game/scenery/SceneryFixture.h"

using eng::GameObject;

namespace {

struct Layer {
    float scrollSpeed = 0;
    float xScroll = 0, yScroll = 0;
    bool freeObject = false;
    float x = 0, y = 100;  // where the level puts it
};

}  // namespace

class BackgroundScrollTest : public SceneryTest {
protected:
    explicit BackgroundScrollTest(float dt = 1.0f / 60.0f) : SceneryTest(dt) {}

    BackgroundScroll* Make(const std::vector<Layer>& layers) {
        GameObject* go = GameObject::Create("Background");
        bg = go->AddComponent<BackgroundScroll>();
        for (const Layer& l : layers) {
            GameObject* obj = GameObject::Create("Layer");
            obj->transform()->SetPosition({l.x, l.y, 0});
            bg->bgObjects.emplace_back(obj);
            bg->scrollSpeed.push_back(l.scrollSpeed);
            bg->xScroll.push_back(l.xScroll);
            bg->yScroll.push_back(l.yScroll);
            bg->freeObject.push_back(l.freeObject);
        }
        return bg;
    }
    eng::Vector3 At(int i) const { return bg->bgObjects[static_cast<size_t>(i)]->transform()->position(); }
    float CamX() const { return camObj->transform()->position().x; }
    // Where the layer sits relative to the camera: a strip's 256 units always span the view.
    float Offset(int i) const { return At(i).x - CamX(); }

    BackgroundScroll* bg = nullptr;
};

// A layer's place for a camera position, with the camera still: fixed in the world, fixed on the
// screen and half-way between, on both sides of the level's origin.
struct CameraCase {
    const char* name;
    float scrollSpeed;
    float camX;
    float expectX;
};

class BackgroundCameraTest : public BackgroundScrollTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(BackgroundCameraTest, PlacesTheLayerForTheCamera) {
    const CameraCase& c = GetParam();
    MoveCamera(c.camX);
    Make({{c.scrollSpeed}});
    Step();
    EXPECT_FLOAT_EQ(At(0).x, c.expectX);
    EXPECT_GT(Offset(0), -128.0f);
    EXPECT_LE(Offset(0), 128.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackgroundCameraTest,
    ::testing::Values(CameraCase{"WorldFixedRight", 1, 1000, 1024}, CameraCase{"WorldFixedLeft", 1, -500, -512},
                      CameraCase{"ScreenFixedRight", 0, 1000, 1128}, CameraCase{"ScreenFixedLeft", 0, -500, -372},
                      CameraCase{"HalfRight", 0.5f, 1000, 948}, CameraCase{"HalfLeft", 0.5f, -500, -570}),
    [](const auto& info) { return std::string(info.param.name); });

// Drift and camera motion over a long run, either way: every frame the layer moves by its own
// step or by exactly one wrap, and never leaves the view.
struct MotionCase {
    const char* name;
    Layer layer;
    float camSpeed;  // units per second
    float wrap;      // the layer's repeat
};

class BackgroundMotionTest : public BackgroundScrollTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(BackgroundMotionTest, WrapsWhicheverWayItRuns) {
    const MotionCase& c = GetParam();
    const float dt = 1.0f / 60.0f;
    Make({c.layer});
    Step();
    // A strip spans (-128, 128] around the camera, a lone object (-256, 256].
    float wrapOffset = c.layer.freeObject ? 128.0f : 0.0f;
    float lo = 128 - c.wrap + wrapOffset, hi = 128 + wrapOffset;
    float last = Offset(0);
    // On the screen a layer moves against its drift and its share of the camera's motion.
    float expected = -(c.layer.xScroll + c.layer.scrollSpeed * c.camSpeed) * dt;
    int wraps = 0;
    for (int f = 0; f < 60 * 60; ++f) {
        MoveCamera(CamX() + c.camSpeed * dt);
        Step();
        float now = Offset(0);
        ASSERT_GT(now, lo) << "frame " << f;
        ASSERT_LE(now, hi) << "frame " << f;
        float moved = now - last;
        if (std::fabs(moved - expected) > 0.01f) {
            ASSERT_NEAR(std::fabs(moved - expected), c.wrap, 0.05f) << "frame " << f;
            ++wraps;
        }
        last = now;
    }
    EXPECT_GT(wraps, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BackgroundMotionTest,
                         ::testing::Values(MotionCase{"DriftRight", {0, 30}, 0, 256},
                                           MotionCase{"DriftLeft", {0, -30}, 0, 256},
                                           MotionCase{"FreeObjectDriftLeft", {0, -30, 0, true, 40}, 0, 512},
                                           MotionCase{"FreeObjectDriftRight", {0, 30, 0, true, 40}, 0, 512},
                                           MotionCase{"CameraRight", {0.5f}, 60, 256},
                                           MotionCase{"CameraLeft", {0.5f}, -60, 256},
                                           MotionCase{"CameraLeftAgainstDrift", {0.25f, 20}, -90, 256}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackgroundScrollTest, VerticalDriftFoldsBackWithoutAJump) {
    Make({{0, 0, -10}});
    Step();
    float start = At(0).y;
    float last = start;
    bool folded = false;
    for (int f = 0; f < 60 * 20; ++f) {
        Step();
        float y = At(0).y;
        ASSERT_GT(y, 100 - 144.0f);
        ASSERT_LE(y, 100.0f);
        // Art that repeats every 144 units shows no jump at the fold.
        float moved = y - last;
        if (moved > 1) {
            EXPECT_NEAR(moved, 144 - 10.0f / 60, 0.01f);
            folded = true;
        }
        last = y;
    }
    EXPECT_TRUE(folded);
    EXPECT_LT(start, 100.0f);
}

TEST_F(BackgroundScrollTest, IntroEasesDownOverFourSeconds) {
    Make({{0}, {1}});
    bg->yRatio = {40, 10};
    Step();
    EXPECT_NEAR(At(0).y, 140, 0.1f);
    Step(119);  // two seconds in: half way
    EXPECT_NEAR(At(0).y, 120, 0.1f);
    EXPECT_NEAR(At(1).y, 105, 0.1f);
    Step(121);
    EXPECT_FLOAT_EQ(At(0).y, 100);
    EXPECT_FLOAT_EQ(At(1).y, 100);
}

TEST_F(BackgroundScrollTest, HoverBobsInWholeUnitsOutOfPhase) {
    Make({{0}, {0}});
    bg->hover = {true, true};
    bg->hoverSpeed = {3, 3};
    Step();
    bool differ = false;
    float lo0 = 0, hi0 = 0;
    for (int f = 0; f < 240; ++f) {
        Step();
        float y0 = At(0).y - 100, y1 = At(1).y - 100;
        ASSERT_EQ(y0, std::trunc(y0));
        ASSERT_LE(std::fabs(y0), 3.0f);
        lo0 = std::min(lo0, y0);
        hi0 = std::max(hi0, y0);
        differ = differ || y0 != y1;
    }
    EXPECT_EQ(hi0 - lo0, 4.0f);  // trunc toward 0: -2 .. 2 for a height of 3
    EXPECT_TRUE(differ);
}

TEST_F(BackgroundScrollTest, PausedLayersFollowTheCameraButStandStill) {
    Make({{0, 30, -10}});
    bg->yRatio = {40};
    bg->hover = {true};
    bg->hoverSpeed = {3};
    auto* anim = bg->bgObjects[0]->AddComponent<eng::Animator>();
    Step(30);
    GameMaster::gamePaused = true;
    Step();
    EXPECT_FALSE(anim->enabled());
    float offset = Offset(0), y = At(0).y;
    for (float x : {400.0f, -300.0f, 2000.0f}) {
        MoveCamera(x);
        Step(20);
        EXPECT_FLOAT_EQ(Offset(0), offset) << x;
        EXPECT_FLOAT_EQ(At(0).y, y) << x;
    }
    GameMaster::gamePaused = false;
    Step(2);
    EXPECT_TRUE(anim->enabled());
    EXPECT_NE(Offset(0), offset);
}

TEST_F(BackgroundScrollTest, WithoutAGameMasterTheAnimationsAreLeftAlone) {
    GameObject::Destroy(gmObj);
    Step();
    Make({{0}});
    auto* anim = bg->bgObjects[0]->AddComponent<eng::Animator>();
    GameMaster::gamePaused = true;
    Step(3);
    EXPECT_TRUE(anim->enabled());
}

TEST_F(BackgroundScrollTest, ShortListsCountAsZeroAndAreReported) {
    Make({{1}, {1}});
    bg->scrollSpeed.resize(1);
    bg->xScroll.clear();
    eng::LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains("scrollSpeed"));
    EXPECT_TRUE(log.Contains("xScroll"));
    EXPECT_FLOAT_EQ(Offset(1), 128);  // a missing factor holds it on the screen
}

TEST_F(BackgroundScrollTest, UpdatePositionReplacesLayersAtOnce) {
    Make({{0}});
    Step();
    MoveCamera(900);
    bg->UpdatePosition();
    EXPECT_FLOAT_EQ(Offset(0), 128);
}

TEST(BackgroundWrap, FoldsIntoOneRepeat) {
    struct Case {
        float x, wrap, offset, expect;
    };
    for (const Case& c : std::vector<Case>{{104, 256, 0, 104},
                                           {872, 256, 0, 104},
                                           {-1, 256, 0, 255},
                                           {-628, 256, 0, 140},
                                           {-256, 256, 0, 0},
                                           {384, 512, 128, -128},
                                           {-129, 512, 128, 383},
                                           {-1e-7f, 256, 0, 0}}) {
        float w = BackgroundScroll::WrapX(c.x, c.wrap, c.offset);
        EXPECT_FLOAT_EQ(w, c.expect) << c.x;
        EXPECT_GE(w, -c.offset) << c.x;
        EXPECT_LT(w, c.wrap - c.offset) << c.x;
    }
}
