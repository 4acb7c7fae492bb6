// The sliding pause window: where Reset and LeaveAndDeactivate send it, which clock moves it, and
// in a level: the pause input opens it, Cancel closes it through its resume button.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BoxFixture.h"
#include "engine/core/Time.h"
#include "game/level/LevelFixture.h"
#include "game/ui/Button.h"
#include "game/ui/ButtonSelector.h"
#include "game/ui/PauseBox.h"

using eng::GameObject;
using eng::Vector3;

namespace {

PauseBox& BoxOf(GameObject* go) { return *go->GetComponent<PauseBox>(); }

}  // namespace

class PauseBoxTest : public BoxTest {};

TEST_F(PauseBoxTest, ResetStartsOneViewRightAndEasesToTheCentre) {
    Build();
    GameObject* go = Make("prefabs/PauseBox.json");
    ASSERT_FALSE(go->activeSelf());
    // Two offsets on the same box show that Reset reads yOffset afresh each time, and that it
    // starts over from wherever the box was left.
    for (float yOffset : {-8.0f, 12.0f}) {
        SCOPED_TRACE(yOffset);
        go->SetActive(true);
        PauseBox& box = BoxOf(go);
        box.yOffset = yOffset;
        box.Reset();
        EXPECT_EQ(box.dest, (Vector3{CAM_X, CAM_Y + yOffset, -1}));
        EXPECT_EQ(go->transform()->position(), (Vector3{CAM_X + 256, CAM_Y + yOffset, -1}));
        EXPECT_FALSE(box.deactivateWhenOffScreen);
        Step();
        // A sixth of the way in the first frame at 60 frames per second.
        EXPECT_NEAR(go->transform()->position().x, CAM_X + 256 * 5.0f / 6, 1e-3);
        // After 61 frames the distance left is 256 * (5/6)^61, about 0.004, which is inside the
        // tolerance of 0.01.
        Step(60);
        EXPECT_NEAR(go->transform()->position().x, CAM_X, 0.01);
        EXPECT_NEAR(go->transform()->position().y, CAM_Y + yOffset, 0.01);
        EXPECT_TRUE(go->activeSelf());
    }
}

TEST_F(PauseBoxTest, LeavingGoesOneViewLeftAndSwitchesOffOnArrival) {
    Build();
    GameObject* go = Make("prefabs/PauseBox.json");
    go->SetActive(true);
    PauseBox& box = BoxOf(go);
    box.Reset();
    Step(90);
    float z = go->transform()->position().z;
    box.LeaveAndDeactivate();
    EXPECT_EQ(box.dest, (Vector3{CAM_X - 256, CAM_Y - 8, box.dest.z}));
    EXPECT_TRUE(box.deactivateWhenOffScreen);
    // The distance left shrinks by a sixth each frame; the box goes once it is within 10.
    int expected = 0;
    // The loop counts the frames until the distance falls below 10: it is still about 11.5 after
    // 17 steps and about 9.6 after 18, so 18 frames are expected.
    for (double d = 256; d >= 10; d *= 5.0 / 6) ++expected;
    int frames = 0;
    while (go->activeSelf() && frames < 200) {
        // The position is checked before each step, so a box that is already within 10 of its goal
        // but still active fails at that frame.
        EXPECT_GE(go->transform()->position().x, box.dest.x + 10) << "frame " << frames;
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, expected);
    EXPECT_LT(go->transform()->position().x, box.dest.x + 10);
    EXPECT_FLOAT_EQ(go->transform()->position().z, z);

    // Opened again, it comes back from the right.
    go->SetActive(true);
    // Reset has to clear the flag left over from leaving, or reaching the centre could switch the
    // box off just as reaching the left side did.
    box.Reset();
    EXPECT_FALSE(box.deactivateWhenOffScreen);
    Step(90);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_NEAR(go->transform()->position().x, CAM_X, 0.01);
}

TEST_F(PauseBoxTest, WhichClockMovesTheBox) {
    struct Case {
        bool respectTimeScale;
        float timeScale;
        bool moves;
    };
    const std::vector<Case> cases = {
        {false, 1, true},
        {false, 0, true},  // the pause menu while time stands still
        {true, 1, true},
        {true, 0, false},
    };
    Build();
    GameObject* go = Make("prefabs/PauseBox.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("respectTimeScale ") + (c.respectTimeScale ? "on" : "off") + ", time scale " +
                     std::to_string(c.timeScale));
        eng::Time::timeScale = c.timeScale;
        go->SetActive(true);
        PauseBox& box = BoxOf(go);
        box.respectTimeScale = c.respectTimeScale;
        box.Reset();
        // Ten frames bring a moving box to about 41 from the centre, well under the limit of 200,
        // while a held one stays exactly at its start of 256.
        Step(10);
        float x = go->transform()->position().x;
        if (c.moves)
            EXPECT_LT(x, CAM_X + 200);
        else
            EXPECT_FLOAT_EQ(x, CAM_X + 256);
        // The time scale is global, so it is put back before the next case and before whatever
        // runs after this test.
        eng::Time::timeScale = 1;
    }
}

// The real level: pause opens the box with its dimmer; Cancel presses the box's resume button.
class PauseBoxLevelTest : public LevelTest {};

TEST_F(PauseBoxLevelTest, PauseOpensTheBoxAndCancelResumes) {
    OpenAndPlay();
    // The level may not allow pausing straight away, so the test waits up to 900 frames for the
    // pause button to become usable; an Escape sent earlier could be ignored.
    ASSERT_GE(StepUntil([&] { return gm().PauseButtonClickable() && !GameMaster::gamePaused; }, 900), 0);
    ASSERT_TRUE(gm().pauseBox) << "the level controller holds the pause box";
    GameObject* box = gm().pauseBox;
    EXPECT_FALSE(box->activeSelf());

    Tap("Escape");
    EXPECT_TRUE(GameMaster::gamePaused);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_TRUE(gm().pauseDimmer->activeSelf());
    // The box has to finish its slide while the game is paused. After 60 frames less than 0.01 of
    // the 256 is left, inside the tolerance of 0.05.
    Step(60);
    EXPECT_NEAR(box->transform()->position().x, camX(), 0.05);
    EXPECT_NEAR(box->transform()->position().y, cam().position().y - 8, 0.05);
    ButtonSelector* sel = box->GetComponent<ButtonSelector>();
    ASSERT_NE(sel, nullptr);
    ASSERT_NE(sel->Selected(), nullptr);
    EXPECT_EQ(sel->Selected()->gameObject()->name, "ResumeButton");

    Tap("Backspace");
    // The key press shows the pressed look for 0.1 s, then acts.
    ASSERT_GE(StepUntil([] { return !GameMaster::gamePaused; }, 30), 0);
    EXPECT_FALSE(gm().pauseMenuOpen);
    EXPECT_FALSE(gm().pauseDimmer->activeSelf());
    // The game and the dimmer are back at once, but the box still has to slide out before it
    // switches itself off, so that is waited for separately.
    EXPECT_GE(StepUntil([&] { return !box->activeSelf(); }, 60), 0);
}

TEST_F(PauseBoxLevelTest, ArrowKeysMoveTheMarkerAcrossTheButtons) {
    OpenAndPlay();
    ASSERT_GE(StepUntil([&] { return gm().PauseButtonClickable() && !GameMaster::gamePaused; }, 900), 0);
    Tap("Escape");
    Step();
    GameObject* box = gm().pauseBox;
    ButtonSelector* sel = box->GetComponent<ButtonSelector>();
    ASSERT_NE(sel, nullptr);
    std::vector<std::string> seen;
    // Starting on ResumeButton, three steps to the right go through the other two buttons and wrap
    // round to it; Left then wraps the other way, to BackToMapButton.
    for (const char* key : {"Right", "Right", "Right", "Left"}) {
        Tap(key);
        Step();
        ASSERT_NE(sel->Selected(), nullptr);
        seen.push_back(sel->Selected()->gameObject()->name);
        // The marker is compared exactly, one frame after the key: it is expected to jump to the
        // selected button, not to glide there.
        EXPECT_EQ(sel->marker->transform()->position().x, sel->Selected()->transform()->position().x);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"RestartButton", "BackToMapButton", "ResumeButton", "BackToMapButton"}));
    EXPECT_TRUE(GameMaster::gamePaused) << "moving the marker presses nothing";
}
