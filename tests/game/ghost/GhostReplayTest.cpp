// The ghost ball flying a saved path in a level, in step with the level timer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/InputRecorder.h"
#include "game/level/LevelFixture.h"
#include "game/level/PlayerGhost.h"

namespace {

using eng::Vector2;

// ---------------------------------------------------------------- the pieces

TEST(GhostMath, SpanFractionNeverDividesByAZeroSpan) {
    struct Case {
        float t, ta, tb, u;
    };
    for (Case c : {Case{0.5f, 0, 1, 0.5f}, Case{-1, 0, 1, 0}, Case{2, 0, 1, 1}, Case{1.25f, 1, 2, 0.25f},
                   // Two samples at one time: before it the first, from it on the second.
                   Case{0, 0, 0, 1}, Case{-0.1f, 0, 0, 0}, Case{3, 1, 1, 1},
                   // Times that run backwards are no span either.
                   Case{1.5f, 2, 1, 1}, Case{0.5f, 2, 1, 0}}) {
        float u = PlayerGhost::SpanFraction(c.t, c.ta, c.tb);
        EXPECT_TRUE(std::isfinite(u));
        EXPECT_FLOAT_EQ(u, c.u) << c.t << " in " << c.ta << ".." << c.tb;
    }
}

TEST(GhostMath, SectorsRunClockwiseFromUp) {
    struct Case {
        Vector2 v;
        int sector;
    };
    for (Case c : {Case{{0, 1}, 0}, Case{{1, 1}, 1}, Case{{1, 0}, 2}, Case{{1, -1}, 3}, Case{{0, -1}, 4},
                   Case{{-1, -1}, 5}, Case{{-1, 0}, 6}, Case{{-1, 1}, 7}, Case{{-0.1f, 1}, 0}, Case{{0.1f, 1}, 0},
                   Case{{3, 0.2f}, 2}, Case{{0, 0}, 0}, Case{{NAN, 1}, 0}})
        EXPECT_EQ(PlayerGhost::Sector(c.v), c.sector) << c.v.x << ", " << c.v.y;
}

TEST(GhostMath, TheControllerHoldsEveryStateTheGhostPlays) {
    int checked = 0;
    for (const auto& c : eng::AnimatorRequirements::All()) {
        if (c.name != "PlayerGhost") continue;
        ++checked;
        EXPECT_EQ(eng::AnimatorRequirements::Check(c), std::vector<std::string>{});
    }
    EXPECT_EQ(checked, 1);
}

// ---------------------------------------------------------------- in a level

// The level 1-1 scene with a ghost loaded from the store; the level timer is held and set by
// the test, frame by frame.
class GhostReplay : public LevelTest {
protected:
    void Open(const std::string& ghostText) {
        OpenLevel();
        ir = eng::GameObject::Find("InputRecorder")->GetComponent<InputRecorder>();
        ASSERT_NE(ir, nullptr);
        for (eng::GameObject* go : eng::GameObject::FindAll("PlayerGhost", true)) ghostGo = go;
        ASSERT_NE(ghostGo, nullptr);
        ghost = ghostGo->GetComponent<PlayerGhost>();
        ASSERT_NE(ghost, nullptr);
        DataMaster::SetString(ir->SaveString(false), ghostText);
        ir->LoadSavedGhost();
        gm().pauseTimer = true;
    }
    // One frame with the level timer at t, play running.
    Vector2 At(float t) {
        gm().levelTimer = t;
        GameMaster::gamePaused = false;
        Step();
        return Pos();
    }
    Vector2 Pos() { return ghostGo->transform()->position(); }

    InputRecorder* ir = nullptr;
    eng::GameObject* ghostGo = nullptr;
    PlayerGhost* ghost = nullptr;
};

TEST_F(GhostReplay, TheLevelHoldsARecorderAndAHiddenGhost) {
    OpenLevel();
    Step();
    eng::GameObject* recGo = eng::GameObject::Find("InputRecorder");
    ASSERT_NE(recGo, nullptr);
    InputRecorder* rec = recGo->GetComponent<InputRecorder>();
    ASSERT_NE(rec, nullptr);
    ASSERT_TRUE(rec->ghostObject);
    EXPECT_EQ(rec->ghostObject->name, "PlayerGhost");
    EXPECT_NE(rec->ghostObject->GetComponent<PlayerGhost>(), nullptr);
    EXPECT_FALSE(rec->ghostObject->activeSelf());
}

TEST_F(GhostReplay, FollowsThePathBetweenSamples) {
    Open("0 0 0.00 100 0 1.00 100 50 2.00");
    EXPECT_TRUE(ghostGo->activeSelf());
    EXPECT_EQ(At(0.5f), Vector2(50, 0));
    EXPECT_EQ(At(1.0f), Vector2(100, 0));
    EXPECT_EQ(At(1.5f), Vector2(100, 25));
    EXPECT_EQ(ghost->curAngle, 0);  // heading up
    EXPECT_TRUE(ghost->anim->GetCurrentAnimatorStateInfo(0).IsName("PlayerGhost_MoveUp"));
}

TEST_F(GhostReplay, RestsOnTheFirstSampleUntilItsClockGetsThere) {
    Open("5 5 1.00 100 5 2.00");
    EXPECT_EQ(At(0.5f), Vector2(5, 5));
    EXPECT_EQ(At(1.5f), Vector2(52.5f, 5));
}

TEST_F(GhostReplay, SamplesAtOneTimeMakeItJumpNotVanish) {
    Open("0 0 0.00 10 0 0.00 20 0 1.00 20 30 1.00");
    Vector2 p = At(0);
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_EQ(p, Vector2(10, 0));
    EXPECT_EQ(At(0.5f), Vector2(15, 0));
    // The last two share a time: the ghost ends on the last sample.
    p = At(1.0f);
    EXPECT_EQ(p, Vector2(20, 0));
    EXPECT_EQ(At(1.01f), Vector2(20, 30));
}

TEST_F(GhostReplay, AfterThePathItFliesOffToTheRight) {
    Open("0 0 0.00 100 0 1.00");
    At(2);
    At(2);
    float x = Pos().x;
    At(2);
    EXPECT_NEAR(Pos().x - x, PlayerGhost::FLY_OFF_SPEED * TimeKeeper::capDeltaTime, 1e-3f);
    EXPECT_TRUE(ghost->anim->GetCurrentAnimatorStateInfo(0).IsName("PlayerGhost_MoveRight"));
    // Paused before the level's end it waits.
    x = Pos().x;
    GameMaster::gamePaused = true;
    Step();
    EXPECT_FLOAT_EQ(Pos().x, x);
}

TEST_F(GhostReplay, WhenTheLevelEndsItFinishesItsPathOnItsOwnClock) {
    Open("0 0 0.00 100 0 1.00 200 0 3.00");
    At(0.5f);
    gm().levelEnded = true;
    // The level timer no longer drives it: half a second of frames later it is at 1 s.
    for (int i = 0; i < 30; ++i) At(0.5f);
    EXPECT_NEAR(Pos().x, 100, 2);
}

TEST_F(GhostReplay, ShowGhostHidesOnlyTheSprite) {
    Open("0 0 0.00 100 0 1.00");
    ghost->ShowGhost(false);
    EXPECT_FALSE(ghost->sprite->enabled());
    EXPECT_EQ(At(0.5f), Vector2(50, 0));
    ghost->ShowGhost(true);
    EXPECT_TRUE(ghost->sprite->enabled());
}

TEST_F(GhostReplay, AMalformedGhostKeepsItHidden) {
    Open("0 0 0.00 100 0");
    Step();
    EXPECT_FALSE(ghostGo->activeSelf());
    EXPECT_EQ(ir->SavedCount(), 0);
}

}  // namespace
