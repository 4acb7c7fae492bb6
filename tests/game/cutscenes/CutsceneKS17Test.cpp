// The scene before world 1's boss: a new slot entering level 7 sees it first; untouched it asks
// for the boss level when its fade-out reaches black; its eyes stay dark through the glide; and
// it can be skipped, which loads the level half a second later.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/cutscenes/CutsceneKS17.h"
#include "game/state/GameStateFixture.h"

namespace {

constexpr int LEVEL = 7;
constexpr int LEVEL_SCENE = OverMaster::OFFSET_FIRST_LEVEL + LEVEL;
constexpr int KS17_SCENE = 61;
constexpr float TIMELINE_SECONDS = 39.9f;

class CutsceneKS17Test : public FlowTest {
protected:
    // A new game on slot 0, from the map, opening level 7 the way the map does.
    // Counts the frames from the scene's set-up in setUpFrames.
    void EnterLevel7() {
        StartAt(OverMaster::SCENE_MAP);
        om().LoadLevel(LEVEL);
        ASSERT_GE(StepUntil([&] { return Scene() != nullptr; }), 0);
        const int waited = StepUntil([&] { return !om().loading; });
        ASSERT_GE(waited, 0);
        setUpFrames = waited;
    }
    int setUpFrames = 0;
    CutsceneKS17* Scene() { return eng::GameObject::FindObjectOfType<CutsceneKS17>(); }
};

}  // namespace

TEST_F(CutsceneKS17Test, ANewSlotSeesItBeforeTheBossLevelOnceAndThenTheLevel) {
    EnterLevel7();
    CutsceneKS17* scene = Scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->sceneLoadWhenFinished, LEVEL);
    EXPECT_EQ(om().levelStates[LEVEL].cutsceneAttached, -1);  // used up for this slot
    EXPECT_FALSE(scene->ks17EyesAnim->enabled());
    EXPECT_EQ(scene->rockBombs.size(), static_cast<size_t>(CutsceneKS17::ROCK_BOMBS));

    // Untouched, the level is asked for when the fade-out reaches black.
    const int frames = StepUntil([&] { return om().loading; }, 4000);
    ASSERT_GT(frames, 0);
    EXPECT_NEAR((setUpFrames + frames) / 60.0f, TIMELINE_SECONDS, 2.0f / 60.0f);
    ASSERT_TRUE(ReachScene(LEVEL_SCENE));
}

TEST_F(CutsceneKS17Test, TheEyesLightUpOnlyAfterTheGlideAndTheRocksFallInTurn) {
    EnterLevel7();
    CutsceneKS17* scene = Scene();
    Step(60 * 20);
    EXPECT_FALSE(scene->ks17EyesAnim->enabled());
    EXPECT_TRUE(scene->rockBombs[1]->activeSelf());
    EXPECT_FALSE(scene->rockBombs[2]->activeSelf());
    Step(60 * 7);
    EXPECT_TRUE(scene->ks17EyesAnim->enabled());
    EXPECT_FALSE(scene->ks17WallAnim->enabled());
    Step(60 * 12);
    EXPECT_TRUE(scene->ks17WallAnim->enabled());
    for (int b = 0; b < CutsceneKS17::ROCK_BOMBS; ++b)
        EXPECT_TRUE(scene->rockBombs[static_cast<size_t>(b)]->activeSelf()) << b;
}

TEST_F(CutsceneKS17Test, ASkipLoadsTheBossLevelHalfASecondLater) {
    EnterLevel7();
    CutsceneKS17* scene = Scene();
    Step(60 * 12);
    scene->StartRoutine(scene->SkipCutscene());
    const int frames = StepUntil([&] { return om().loading; }, 600);
    ASSERT_GE(frames, 0);
    EXPECT_NEAR(frames / 60.0f, Cutscene::SKIP_LOAD_DELAY, 2.0f / 60.0f);
    ASSERT_TRUE(ReachScene(LEVEL_SCENE));
}
