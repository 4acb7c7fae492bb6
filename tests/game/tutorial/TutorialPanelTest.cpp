// The hint panels of the levels (swipe-and-stop, shake-free), the panel's rise and side, the
// crystal holder and the map swap of the tutorial scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TutorialFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/DataMaster.h"
#include "game/state/SaveKeys.h"
#include "game/tutorial/CrystalHolder.h"
#include "game/tutorial/TutorialMapSwapper.h"
#include "game/tutorial/TutorialShakePanel.h"
#include "game/tutorial/TutorialSwipePanel.h"

namespace {

using eng::Vector3;

// Runs the tutorial components in a small simulated world: each test spawns an object from a
// prefab or inline JSON, changes the ball, the pause flag or a sprite's size, advances frames and
// then reads the component's public state. The panel tests follow the numbered `state` and compare
// `destPos`, where the panel is heading, with `localPosition`, where it is now. `OpenPanels` must
// come first in each test, since it sets up the world and the save slot that the panels use. The
// two hint sequences run once per entry of this array, so their timing must hold at both step
// lengths.
constexpr float STEPS[] = {PickupTest::STEP_60, PickupTest::STEP_50};

class PanelTest : public TutorialTest {
protected:
    void OpenPanels(float dt) {
        OpenHeld(dt);
        // `SavedFlag` reads slot 0, so the slot selected here has to match it or the saved-hint
        // checks would look at another slot's keys.
        om().currentSaveSlot = 0;
        Quiet();
    }
    bool Playing(eng::Animator* a, const char* state) { return a->GetCurrentAnimatorStateInfo(0).IsName(state); }
    // A key that was never written falls back to 0 and so counts as not seen.
    static bool SavedFlag(int which) { return DataMaster::GetInt(SaveKeys::Tutorial(0, which), 0) == 1; }
};

class SwipePanelTest : public PanelTest, public ::testing::WithParamInterface<float> {};

TEST_P(SwipePanelTest, ShowsTheSwipeThenTheStopThenOpensTheDoorAndIsDone) {
    OpenPanels(GetParam());
    LockTutorial* door = SpawnObject<LockTutorial>("LockTutorial", {200, DOOR_Y, 0});
    auto* panel = SpawnPrefab<TutorialSwipePanel>("prefabs/tutorial/TutorialSwipePanel.json");
    ASSERT_NE(panel, nullptr);
    // 0.9 s and then 0.2 s more bracket the one-second delay from both sides, leaving a margin for
    // rounding to whole frames at either step length.
    Run(0.9f);
    EXPECT_EQ(panel->state, 0) << "a second before the hint";
    Run(0.2f);
    ASSERT_EQ(panel->state, 1);
    EXPECT_FLOAT_EQ(panel->destPos.y, panel->HIGHPOS.y);
    Run(2);
    EXPECT_EQ(panel->state, 1) << "waits for a launch however long it takes";
    Launch({1, 0, 0});
    Step();
    EXPECT_EQ(panel->state, 2);
    EXPECT_EQ(Played("SFX/TutorialDing"), 1);
    EXPECT_TRUE(Playing(panel->anim.Get(), "TutorialPanel_ThumbsUpShine"));
    // Slightly over a second, so that a stage lasting one second has ended at both step lengths.
    Run(1.05f);
    EXPECT_EQ(panel->state, 3);
    EXPECT_FLOAT_EQ(panel->destPos.y, panel->LOWPOS.y);
    Run(1.05f);
    ASSERT_EQ(panel->state, 4);
    EXPECT_TRUE(Playing(panel->anim.Get(), "TutorialPanel_Stop"));
    // Still flying: no stop yet.
    Run(1);
    EXPECT_EQ(panel->state, 4);
    Stop();
    // The rest is measured at 0.25 s and again at 0.35 s, either side of the 0.3 s limit.
    Run(0.25f);
    EXPECT_EQ(panel->state, 4) << "a rest shorter than 0.3 s";
    Run(0.1f);
    ASSERT_EQ(panel->state, 5);
    EXPECT_GE(StepUntil([&] { return door->broken; }, 200), 0) << "the level's tutorial door opens";
    Run(1);
    EXPECT_EQ(panel->state, 6);
    // Both records are checked: the flag in memory, which alone is enough to keep a panel hidden
    // in `PanelOnceTest`, and the value stored for the slot.
    EXPECT_TRUE(om().showedTutorial[OverMaster::TUTORIAL_PANEL_SWIPE]);
    EXPECT_TRUE(SavedFlag(OverMaster::TUTORIAL_PANEL_SWIPE));
}

INSTANTIATE_TEST_SUITE_P(Steps, SwipePanelTest, ::testing::ValuesIn(STEPS));

struct ShownCase {
    // Becomes the suffix of the test's name, so it must be unique in the suite and free of spaces
    // and punctuation.
    const char* name;
    const char* prefab;
    // Index into `showedTutorial`; it must belong to the same hint as the prefab.
    int flag;
};

class PanelOnceTest : public PanelTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(PanelOnceTest, APanelTheSlotHasSeenNeverShows) {
    OpenPanels(STEP_60);
    // Set before the panel is spawned, so the panel finds its hint already seen from its first
    // frame.
    om().showedTutorial[GetParam().flag] = true;
    auto* panel = SpawnPrefab<TutorialPanel>(GetParam().prefab);
    ASSERT_NE(panel, nullptr);
    // A web is what raises the shake hint, so that panel stays hidden here despite its trigger
    // being present.
    theBall->status = Ball::STATUS_WEB;
    Run(0.1f);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelOnceTest,
    ::testing::Values(ShownCase{"Swipe", "prefabs/tutorial/TutorialSwipePanel.json", OverMaster::TUTORIAL_PANEL_SWIPE},
                      ShownCase{"Shake", "prefabs/tutorial/TutorialShakePanel.json", OverMaster::TUTORIAL_PANEL_SHAKE}),
    [](const auto& info) { return std::string(info.param.name); });

class ShakePanelTest : public PanelTest, public ::testing::WithParamInterface<float> {};

TEST_P(ShakePanelTest, RisesAtTheFirstWebAndCheersWhenTheBallIsFree) {
    OpenPanels(GetParam());
    auto* panel = SpawnPrefab<TutorialShakePanel>("prefabs/tutorial/TutorialShakePanel.json");
    ASSERT_NE(panel, nullptr);
    Run(1);
    EXPECT_FALSE(panel->ready);
    theBall->status = Ball::STATUS_WEB;
    theBall->health = 0;
    Run(0.2f);
    EXPECT_FALSE(panel->ready) << "a dead ball in a web gets no hint";
    // The status has stayed at web, so the returned health is the only change that can raise the
    // hint.
    theBall->health = 3;
    Step();
    Step();
    EXPECT_TRUE(panel->ready);
    EXPECT_EQ(panel->state, 1);
    EXPECT_FLOAT_EQ(panel->destPos.y, panel->HIGHPOS.y);
    Run(3);
    EXPECT_EQ(panel->state, 1) << "waits while the ball is stuck";
    theBall->status = Ball::STATUS_NORMAL;
    Step();
    EXPECT_EQ(panel->state, 2);
    EXPECT_EQ(Played("SFX/TutorialDing"), 1);
    EXPECT_TRUE(SavedFlag(OverMaster::TUTORIAL_PANEL_SHAKE));
    theBall->status = Ball::STATUS_WEB;  // caught again: the hint stays done
    Run(1.05f);
    EXPECT_EQ(panel->state, 3);
    EXPECT_FLOAT_EQ(panel->destPos.y, panel->LOWPOS.y);
    // The ball is in a web again all this time, so staying in state 3 shows that a finished hint
    // does not restart.
    Run(2);
    EXPECT_EQ(panel->state, 3);
}

INSTANTIATE_TEST_SUITE_P(Steps, ShakePanelTest, ::testing::ValuesIn(STEPS));

// ------------------------------------------------------------------ the panel itself

struct SideCase {
    const char* name;
    float ballOffset;  // from the camera's centre
    // True when the panel is expected at a negative local x: with the ball 60 right of the
    // camera's centre, the panel goes left.
    bool panelLeft;
};

class PanelSideTest : public PanelTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(PanelSideTest, RisesOnTheSideAwayFromTheBallAndSettlesAfterOvershooting) {
    OpenPanels(STEP_60);
    auto* panel = SpawnPrefab<TutorialSwipePanel>("prefabs/tutorial/TutorialSwipePanel.json");
    ASSERT_NE(panel, nullptr);
    Step();
    panel->state = 6;  // only the base behaviour runs
    // The ball has to be in place before `Enter`, which picks the side at once: the checks below
    // run without a step in between.
    PlaceBall({camX() + GetParam().ballOffset, 100, 0});
    panel->Enter();
    EXPECT_EQ(panel->destPos.x < 0, GetParam().panelLeft);
    EXPECT_EQ(panel->transform()->localPosition().x < 0, GetParam().panelLeft);
    float highest = -1000;
    for (int i = 0; i < 120; ++i) {
        Step();
        highest = std::max(highest, panel->transform()->localPosition().y);
    }
    // The peak must pass the resting height by more than 3, while the final height must be within
    // 0.5 of it, so a plain rise without overshoot fails.
    EXPECT_GT(highest, panel->HIGHPOS.y + 3) << "it rises past its place";
    EXPECT_NEAR(panel->transform()->localPosition().y, panel->HIGHPOS.y, 0.5f);
    panel->Exit();
    Run(1.5f);
    EXPECT_NEAR(panel->transform()->localPosition().y, panel->LOWPOS.y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Sides, PanelSideTest,
                         ::testing::Values(SideCase{"BallRight", 60, true}, SideCase{"BallLeft", -60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTest, APanelMovedAcrossStillAvoidsTheBallNextTime) {
    OpenPanels(STEP_60);
    auto* panel = SpawnPrefab<TutorialSwipePanel>("prefabs/tutorial/TutorialSwipePanel.json");
    ASSERT_NE(panel, nullptr);
    Step();
    panel->state = 6;
    PlaceBall({camX() + 60, 100, 0});
    panel->Enter();
    Run(1);
    panel->Exit();
    Run(0.3f);
    // The panel still has the left side from its first entry; with the ball now at -60, `Enter`
    // must choose again from the ball's position and give a positive x.
    PlaceBall({camX() - 60, 100, 0});
    panel->Enter();
    EXPECT_GT(panel->destPos.x, 0);
    EXPECT_GT(panel->transform()->localPosition().x, 0);
}

TEST_F(PanelTest, APausedGameHoldsThePanelAndItsAnimation) {
    OpenPanels(STEP_60);
    auto* panel = SpawnPrefab<TutorialSwipePanel>("prefabs/tutorial/TutorialSwipePanel.json");
    ASSERT_NE(panel, nullptr);
    Step();
    panel->Enter();
    Step();
    // Frames keep running while this static flag is set, so the panel itself has to hold still;
    // the flag is cleared below because it outlives the panel.
    GameMaster::gamePaused = true;
    const Vector3 at = panel->transform()->localPosition();
    Run(0.5f);
    EXPECT_EQ(panel->transform()->localPosition(), at);
    EXPECT_FLOAT_EQ(panel->anim->speed, 0);
    GameMaster::gamePaused = false;
    Step();
    EXPECT_FLOAT_EQ(panel->anim->speed, 1);
    // Movement resumes within one step, which proves the panel was held in mid-rise and had not
    // simply come to rest.
    EXPECT_NE(panel->transform()->localPosition(), at);
}

// ------------------------------------------------------------------ holder and map swap

TEST_F(PanelTest, CrystalsHangTenUnitsBelowTheInstructionWhateverItsHeight) {
    OpenPanels(STEP_60);
    eng::GameObject* board = Make({{"name", "Board"},
                                   {"transform", {{"position", {100, 80, 0}}}},
                                   {"children",
                                    {{{"name", "BG"},
                                      {"components",
                                       {{{"type", "SpriteRenderer"},
                                         {"fields", {{"sprite", "Tutorial/MessageBG"}, {"drawMode", 1}, {"size", {120, 20}}}}}}}},
                                     {{"name", "Holder"},
                                      {"transform", {{"position", {5, 0, 0}}}},
                                      {"components", {{{"type", "CrystalHolder"}, {"fields", {{"messageBG", "../BG"}}}}}}}}}});
    ASSERT_NE(board, nullptr);
    auto* bg = board->transform()->Find("BG")->gameObject()->GetComponent<eng::SpriteRenderer>();
    eng::Transform* holder = board->transform()->Find("Holder");
    for (float h : {20.0f, 36.0f}) {
        bg->size = {120, h};
        // One step is enough for the holder to follow a background resized during play.
        Step();
        // Half the height is taken off because the background is centred on the board at y 80: its
        // lower edge is at 70 for height 20 and at 62 for height 36, and the gap is subtracted
        // from that.
        EXPECT_FLOAT_EQ(holder->position().y, 80 - h / 2 - CrystalHolder::GAP) << "height " << h;
        EXPECT_FLOAT_EQ(holder->position().x, 105) << "x is kept";
    }
}

TEST_F(PanelTest, TheSwapperPlaysTheTouchMapUnderTheNameTheLevelFindsItBy) {
    OpenPanels(STEP_60);
    eng::GameObject* mobile = Make({{"name", "MobileMap"}, {"active", false}});
    eng::GameObject* console = Make({{"name", "ConsoleMap"}});
    // Created after both maps, because its fields refer to them by name, and `MobileMap` has to be
    // found although it is inactive. The swap is complete when `Make` returns, as no step follows.
    eng::GameObject* swapper = Make(
        {{"name", "Swapper"},
         {"components", {{{"type", "TutorialMapSwapper"}, {"fields", {{"mobileMap", "MobileMap"}, {"consoleMap", "ConsoleMap"}}}}}}});
    ASSERT_NE(swapper, nullptr);
    EXPECT_TRUE(mobile->activeSelf());
    EXPECT_EQ(mobile->name, "Map");
    EXPECT_FALSE(console->activeSelf());
    // The component turns itself off once the swap is done.
    EXPECT_FALSE(swapper->GetComponent<TutorialMapSwapper>()->enabled());
}

}  // namespace
