// The intro as it plays: the title card and its music cue, the witch's walk that settles at
// exactly her walking speed, the twelve treasures and the flurry of 32 thrown into the knight's
// bag in their order, each caught once, the bat's moods, and the end on the title, or a skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StorySceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "game/cutscenes/CutsceneIntro.h"
#include "game/cutscenes/intro/Bat.h"
#include "game/cutscenes/intro/FlyingTreasure.h"
#include "game/cutscenes/intro/Knight.h"
#include "game/cutscenes/intro/Vuvez.h"
#include "game/state/MusicMaster.h"

namespace {

struct Throw {
    int item;
    int sprite;
    float at;
};

class IntroTest : public StorySceneTest {
protected:
    CutsceneIntro* OpenIntro() {
        cs = Open<CutsceneIntro>(68, "CutsceneIntro");
        if (!cs) return nullptr;
        EXPECT_TRUE(cs->vuvez);
        vuvez = cs->vuvez.Get();
        knight = eng::GameObject::Find("Knight")->GetComponent<Knight>();
        bat = eng::GameObject::Find("Bat")->GetComponent<Bat>();
        return cs;
    }
    // Steps to the end of the witch's script, noting every throw (a flight restarted) and catch.
    void RunScript() {
        std::vector<float> last;
        for (auto& t : vuvez->treasure) last.push_back(t->posTimer);
        while (!vuvez->finished && Now() < 120) {
            Step();
            for (size_t i = 0; i < vuvez->treasure.size(); ++i) {
                FlyingTreasure* t = vuvez->treasure[i].Get();
                if (t->posTimer < last[i]) throws.push_back({static_cast<int>(i), t->spriteShown, Now()});
                last[i] = t->posTimer;
            }
            if (knight->catches > static_cast<int>(catches.size())) catches.push_back(Now());
            walkMin = std::min(walkMin, vuvez->vel.x);
        }
    }
    CutsceneIntro* cs = nullptr;
    Vuvez* vuvez = nullptr;
    Knight* knight = nullptr;
    Bat* bat = nullptr;
    std::vector<Throw> throws;
    std::vector<float> catches;
    float walkMin = 0;
};

TEST_F(IntroTest, TheTitleCardGivesWayToTheHouseMusicAtSixSeconds) {
    ASSERT_NE(OpenIntro(), nullptr);
    ASSERT_TRUE(cs->shortlyThereafter);
    EXPECT_EQ(Played("SFX/IntroSting"), 1);
    RunTo(5.9f);
    EXPECT_TRUE(cs->shortlyThereafter->activeSelf());
    EXPECT_NE(MusicMaster::Instance()->currentMusic, MusicMaster::TRACK_HOUSE);
    RunTo(6.1f);
    EXPECT_FALSE(cs->shortlyThereafter->activeSelf());
    EXPECT_EQ(MusicMaster::Instance()->currentMusic, MusicMaster::TRACK_HOUSE);
}

TEST_F(IntroTest, TreasuresThenTheFlurryLandInTheBagInOrderEachCaughtOnce) {
    ASSERT_NE(OpenIntro(), nullptr);
    RunScript();
    ASSERT_TRUE(vuvez->finished);
    ASSERT_EQ(throws.size(), 44u);
    // The twelve treasures, one by one from the first item, 0.9 s apart.
    for (int n = 0; n < 12; ++n) {
        EXPECT_EQ(throws[n].item, 0) << n;
        EXPECT_EQ(throws[n].sprite, n);
        if (n > 0) {
            EXPECT_NEAR(throws[n].at - throws[n - 1].at, 0.9f, FRAME_SLACK);
        }
    }
    // The flurry: five items in turn, 0.2 s apart; numbers 0, 4, ..., 28 are the rarer odd.
    int rare = 0;
    for (int i = 0; i < 32; ++i) {
        const Throw& t = throws[12 + static_cast<size_t>(i)];
        EXPECT_EQ(t.item, i % 5) << i;
        const bool every4th = i / 4 * 4 == i;
        EXPECT_EQ(t.sprite, every4th ? Vuvez::SPRITE_BONE : Vuvez::SPRITE_MUSHROOM) << i;
        rare += t.sprite == Vuvez::SPRITE_BONE;
        if (i > 0) {
            EXPECT_NEAR(t.at - throws[11 + static_cast<size_t>(i)].at, 0.2f, FRAME_SLACK);
        }
    }
    EXPECT_EQ(rare, 8);
    // Every throw lands once: 0.8 s for the treasures, 0.75 s for the flurry.
    ASSERT_EQ(catches.size(), throws.size());
    for (size_t n = 0; n < throws.size(); ++n)
        EXPECT_NEAR(catches[n] - throws[n].at, n < 12 ? 0.8f : 0.75f, FRAME_SLACK) << n;
}

TEST_F(IntroTest, TheWitchWalksAtExactlyFiftyAndTheKnightSkidsToAStop) {
    ASSERT_NE(OpenIntro(), nullptr);
    RunTo(9);
    float settled = 0;
    StepUntil(
        [&] {
            walkMin = std::min(walkMin, vuvez->vel.x);
            if (vuvez->vel.x == -Vuvez::WALK_SPEED) settled = Now();
            return vuvez->vel.x == 0 && walkMin < 0;
        },
        600);
    EXPECT_FLOAT_EQ(walkMin, -Vuvez::WALK_SPEED) << "never faster than her walking speed";
    EXPECT_GT(settled, 0.0f);
    EXPECT_LE(vuvez->transform()->position().x, Vuvez::CHEST_X);
    EXPECT_GT(vuvez->transform()->position().x, Vuvez::CHEST_X - 1.5f);
    // The knight runs in, passes the skid point and stops short of the witch, at rest.
    StepUntil([&] { return knight->vel.x < 0; }, 600);
    float stopX = 0;
    StepUntil(
        [&] {
            stopX = knight->transform()->position().x;
            return knight->vel.x == 0;
        },
        600);
    EXPECT_NEAR(stopX, Knight::STOP_X - 32, 2) << "a 0.8 s skid from 80 px/s";
    EXPECT_GT(stopX, vuvez->transform()->position().x);
    ASSERT_TRUE(knight->airPuff);
    EXPECT_EQ(knight->airPuff->transform()->parent(), nullptr) << "the dust stays where he dug in";
}

TEST_F(IntroTest, TheBatPanicsAfterItsSurpriseAndKeepsFacingTheThief) {
    ASSERT_NE(OpenIntro(), nullptr);
    ASSERT_TRUE(bat->surpriseIcon);
    StepUntil([&] { return bat->surpriseTimer > 0; }, 3000);
    EXPECT_TRUE(bat->surpriseIcon->activeSelf());
    EXPECT_TRUE(bat->lockFacing);
    const eng::Vector3 held = bat->transform()->position();
    Step(30);
    EXPECT_EQ(bat->transform()->position().x, held.x) << "it hangs still while surprised";
    StepUntil([&] { return bat->freakingOut; }, 120);
    EXPECT_FALSE(bat->surpriseIcon->activeSelf());
    EXPECT_TRUE(bat->anim->GetCurrentAnimatorStateInfo(0).IsName("Bat_Freakout")) << "not the angry one";
    EXPECT_FLOAT_EQ(bat->accel, 200);
    RunScript();
    EXPECT_FALSE(bat->freakingOut) << "calm again at the end";
    EXPECT_FLOAT_EQ(bat->transform()->localScale().x, -1);
    EXPECT_FLOAT_EQ(bat->anim->speed, 1.5f) << "nothing slows its wings again";
}

TEST_F(IntroTest, TheEndFadesOutAndGoesToTheTitle) {
    ASSERT_NE(OpenIntro(), nullptr);
    RunScript();
    ASSERT_TRUE(vuvez->finished);
    EXPECT_GE(vuvez->transform()->position().x, Vuvez::RUN_END_X);
    EXPECT_EQ(Played("SFX/IntroRecordScratch"), 1);
    EXPECT_EQ(Played("SFX/IntroHey"), 1);
    const float finished = Now();
    ASSERT_GE(StepUntil([&] { return om().loading; }, 120), 0);
    EXPECT_NEAR(Now() - finished, 1, FRAME_SLACK);
    ASSERT_TRUE(ReachScene(1, 600));
}

// A skip, early or late in the scene, reaches the title half a second after it is confirmed.
class IntroSkipTest : public IntroTest, public ::testing::WithParamInterface<float> {};

TEST_P(IntroSkipTest, AConfirmedSkipGoesToTheTitle) {
    ASSERT_NE(OpenIntro(), nullptr);
    RunTo(GetParam());
    ConfirmSkip(cs);
    const float confirmed = Now();
    ASSERT_GE(StepUntil([&] { return om().loading; }, 60), 0);
    EXPECT_NEAR(Now() - confirmed, Cutscene::SKIP_LOAD_DELAY, FRAME_SLACK);
    ASSERT_TRUE(ReachScene(1, 600));
}

INSTANTIATE_TEST_SUITE_P(Moments, IntroSkipTest, ::testing::Values(2.0f, 25.0f, 50.0f));

}  // namespace
