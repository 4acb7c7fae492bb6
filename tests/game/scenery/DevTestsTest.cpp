// The developers' touch, pointer and button-face screens: inert without --dev; with it, the
// 16:9 fitting and resolution for several screens, the finger read-out, the pointer marker and
// the face stepper's wrap on sheets of any size.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/level/SpeedTest.h"
#include "game/scenery/SceneryFixture.h"
#include "game/ui/ButtonTest.h"
#include "game/ui/CursorTest.h"
#include "game/ui/TouchThresholdTest.h"

using eng::GameObject;

class DevTestsTest : public SceneryTest {
protected:
    // The 400 is the screen's DPI, which the finger read-out is expected to print. Tests call this
    // before the first Step, so the components start on the wanted size.
    void Screen(int w, int h) { eng::System::ConfigureHeadless(w, h, 400); }
    TouchThresholdTest* MakeTouch() {
        GameObject* go = GameObject::Create("TouchTest");
        auto* t = go->AddComponent<TouchThresholdTest>();
        text = GameObject::Create("Display")->AddComponent<eng::TextMesh>();
        t->display = text;
        // The order matters: index 0 marks where the press began, index 1 follows the finger.
        t->targets = {GameObject::Create("PressMarker"), GameObject::Create("FingerMarker")};
        return t;
    }
    ButtonTest* MakeButtons(int count) {
        GameObject* go = GameObject::Create("Faces");
        face = go->AddComponent<eng::SpriteRenderer>();
        auto* b = go->AddComponent<ButtonTest>();
        // Faces are numbered from 0, so a sheet of five ends at Buttons/Face_4 and a position can
        // be compared directly with the sprite's name.
        for (int i = 0; i < count; ++i) b->buttonSprites.push_back("Buttons/Face_" + std::to_string(i));
        return b;
    }
    // Both stay null until MakeTouch or MakeButtons has run, so a test must call the matching one
    // before reading them.
    eng::TextMesh* text = nullptr;
    eng::SpriteRenderer* face = nullptr;
};

TEST_F(DevTestsTest, WithoutDevModeTheyDoNothing) {
    Screen(1024, 768);
    TouchThresholdTest* touch = MakeTouch();
    ButtonTest* buttons = MakeButtons(5);
    GameObject* cursor = GameObject::Create("Cursor");
    cursor->AddComponent<CursorTest>();
    cursor->transform()->SetPosition({7, 7, 7});
    auto* speed = GameObject::Create("SpeedTest")->AddComponent<SpeedTest>();
    // Real input is queued, so the checks show that the screens ignore it and not just that they
    // were left idle.
    Queue("pointer down 100 100");
    Queue("key down Right");
    Step(2);
    EXPECT_EQ(cam->viewport, (std::array<float, 4>{0, 0, 1, 1}));
    // A width of 0 means that no resolution was picked.
    EXPECT_EQ(touch->chosen.width, 0);
    EXPECT_TRUE(text->text.empty());
    EXPECT_TRUE(face->sprite.empty());
    EXPECT_EQ(buttons->pos, 0);
    EXPECT_EQ(cursor->transform()->position(), (eng::Vector3{7, 7, 7}));
    EXPECT_FALSE(speed->enabled());
}

// The 16:9 picture and the resolution chosen for a screen.
struct ScreenCase {
    const char* name;
    int w, h;
    // Left, bottom, width and height as fractions of the screen. A 1024 x 768 screen fits a
    // picture 576 high: 576 / 768 = 0.75, and the other 0.25 is split into bars of 0.125 below and
    // above.
    std::array<float, 4> viewport;
    int resW, resH;
    const char* log;
};

class TouchScreenTest : public DevTestsTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(TouchScreenTest, FitsSixteenNineAndPicksTheResolution) {
    const ScreenCase& c = GetParam();
    DevMode::Set(true);
    Screen(c.w, c.h);
    TouchThresholdTest* touch = MakeTouch();
    // The capture has to exist before the first Step, which is when the messages checked below are
    // written.
    eng::LogCapture log;
    Step();
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(cam->viewport[static_cast<size_t>(k)], c.viewport[static_cast<size_t>(k)], 1e-4f) << k;
    EXPECT_EQ(touch->chosen.width, c.resW);
    EXPECT_EQ(touch->chosen.height, c.resH);
    EXPECT_TRUE(log.Contains(c.log)) << c.log;
    EXPECT_TRUE(log.Contains("Device resolution: " + std::to_string(c.w) + " " + std::to_string(c.h)));
    EXPECT_FLOAT_EQ(touch->originalWidth, static_cast<float>(c.w));
}

// The wide case worked through: 1080 lines need 1920 columns for 16:9, and 1920 / 2400 = 0.8,
// leaving 0.1 on each side. The resolution keeps the whole screen's shape at 576 lines: 576 x 2400
// / 1080 = 1280.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchScreenTest,
    ::testing::Values(
        ScreenCase{"SixteenNine", 1920, 1080, {0, 0, 1, 1}, 1024, 576, "16:9 detected, resolution set to 1024 x 576"},
        ScreenCase{"FourThree",
                   1024,
                   768,
                   {0, 0.125f, 1, 0.75f},
                   1024,
                   767,
                   "More square aspect detected, resolution set to 1024 x 767"},
        ScreenCase{"Wide",
                   2400,
                   1080,
                   {0.1f, 0, 0.8f, 1},
                   1280,
                   576,
                   "More rectangular aspect detected, resolution set to 1280 x 576"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DevTestsTest, TouchShowsHowFarTheFingerTravels) {
    DevMode::Set(true);
    Screen(1280, 720);
    TouchThresholdTest* touch = MakeTouch();
    Step();
    Queue("pointer down 100 200");
    Step();
    // Queued pointer positions count y down from the top, touchPos counts it up from the bottom:
    // 720 - 200 = 520.
    EXPECT_EQ(touch->touchPos, (eng::Vector3{100, 520, 0}));
    eng::Vector3 press = touch->targets[0]->transform()->position();
    Queue("pointer move 130 240");
    Step();
    // The move is 30 across and 40 down, so the distance is the square root of 900 + 1600, which
    // is 50. The newline in the searched text keeps 500 or 50.5 from matching.
    EXPECT_NE(text->text.find("Relative distance: 50\n"), std::string::npos) << text->text;
    EXPECT_NE(text->text.find("Screen width: 1280\n"), std::string::npos) << text->text;
    EXPECT_NE(text->text.find("Original width: 1280\n"), std::string::npos) << text->text;
    EXPECT_NE(text->text.find("Android real DPI: 400"), std::string::npos) << text->text;
    EXPECT_EQ(text->color, eng::Color::white());
    eng::Vector3 finger = touch->targets[1]->transform()->position();
    // The finger's marker sits 30 and 40 pixels away, in world units, and only it moved.
    EXPECT_EQ(finger.z, 0);
    EXPECT_GT(finger.x, press.x);
    // Down on the screen is a larger pointer y but a smaller world y, hence the opposite signs of
    // the two comparisons.
    EXPECT_LT(finger.y, press.y);
    EXPECT_EQ(touch->targets[0]->transform()->position(), press);
    Queue("pointer up 130 240");
    Step();
    EXPECT_EQ(text->color, (eng::Color{1, 0.92156863f, 0.015686275f, 1}));
}

TEST_F(DevTestsTest, CursorMarkerMapsThePointerAroundTheCamera) {
    DevMode::Set(true);
    Screen(1280, 720);
    GameObject* cursor = GameObject::Create("Cursor");
    cursor->AddComponent<CursorTest>();
    // Away from the origin, so a marker that ignored the camera would miss all three places.
    MoveCamera(500, 300);
    struct Case {
        float x, yDown;
        eng::Vector3 expect;
    };
    // The screen's 1280 x 720 pixels cover 256 x 144 units, five pixels to a unit. The bottom left
    // corner is 640 / 5 = 128 left of the camera and 360 / 5 = 72 below it: 500 - 128 = 372 and
    // 300 - 72 = 228.
    for (const Case& c :
         std::vector<Case>{{640, 360, {500, 300, 0}}, {0, 720, {372, 228, 0}}, {1280, 0, {628, 372, 0}}}) {
        Queue("pointer move " + std::to_string(c.x) + " " + std::to_string(c.yDown));
        Step();
        EXPECT_EQ(cursor->transform()->position(), c.expect) << c.x << " " << c.yDown;
    }
}

// The face stepper on sheets of several sizes, rows of 15: every step lands on the sheet.
struct StepCase {
    int pos, step, count, expect;
};

TEST(ButtonTestStep, WrapsOntoTheSheetForAnySize) {
    // Each result is pos + step brought into 0 .. count - 1 by adding or taking away whole sheets.
    // From 3 a step of -15 gives -12: on 45 faces that is 33, while on 5 faces it takes three
    // sheets, -12 + 15 = 3. A count of 0 has no valid position and gives 0.
    for (const StepCase& c : std::vector<StepCase>{{3, -15, 45, 33},  // a full sheet: the row above, wrapped
                                                   {3, -15, 16, 4},
                                                   {3, -15, 15, 3},
                                                   {3, -15, 14, 2},  // shorter than a row: one wrap is not enough
                                                   {3, -15, 5, 3},
                                                   {3, 15, 5, 3},
                                                   {14, 15, 16, 13},
                                                   {40, 15, 45, 10},
                                                   {4, 1, 5, 0},
                                                   {0, -1, 5, 4},
                                                   {0, -1, 1, 0},
                                                   {0, 15, 1, 0},
                                                   {7, 1, 0, 0},    // no sheet at all
                                                   {99, 0, 5, 4}})  // a start past the end
    {
        int got = ButtonTest::Step(c.pos, c.step, c.count);
        EXPECT_EQ(got, c.expect) << c.pos << " " << c.step << " of " << c.count;
    }
}

TEST_F(DevTestsTest, ButtonFacesStepWithTheArrows) {
    DevMode::Set(true);
    ButtonTest* b = MakeButtons(5);
    // Set before the first Step, so the stepper has to start from 3 and show that face without a
    // key press.
    b->pos = 3;
    eng::LogCapture log;
    Step();
    EXPECT_EQ(face->sprite, "Buttons/Face_3");
    EXPECT_TRUE(log.Contains("3 5"));
    struct Case {
        const char* key;
        int expect;
    };
    // Five faces are fewer than a row of 15, and 15 is a multiple of 5, so Up and Down land where
    // they began: 4 + 15 = 19, less three sheets, is 4. Right from 4 wraps to 0, and Left from 0
    // back to 4.
    for (const Case& c : std::vector<Case>{{"Up", 3}, {"Right", 4}, {"Right", 0}, {"Left", 4}, {"Down", 4}}) {
        Queue(std::string("key down ") + c.key);
        Step();
        // The key is let go for a step before the next press, so the second Right counts as a new
        // one. Checking after the release also shows that one press moves one step only.
        Queue(std::string("key up ") + c.key);
        Step();
        EXPECT_EQ(b->pos, c.expect) << c.key;
        EXPECT_EQ(face->sprite, "Buttons/Face_" + std::to_string(c.expect)) << c.key;
    }
}

TEST_F(DevTestsTest, EmptySheetShowsNothing) {
    DevMode::Set(true);
    ButtonTest* b = MakeButtons(0);
    Queue("key down Up");
    // The key goes down with no faces at all, so both the stepping and the choice of sprite must
    // cope with an empty list.
    Step(2);
    EXPECT_EQ(b->pos, 0);
    EXPECT_TRUE(face->sprite.empty());
}
