// Bubble blocks: a neutral bounce from every side, popped only by a fireball.
#include <gtest/gtest.h>

#include <string>

#include "../ball/BallFixture.h"
#include "LockFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/BubbleBlock.h"
#include "game/world/Gem.h"

namespace {

using eng::Vector3;

struct SideCase {
    const char* name;
    // Each box has its near face 10 units from the ball: 110 - 100 when the ball comes from the
    // left, 100 - 90 when it comes from the right.
    float x0, y0, x1, y1;  // the block's box; the ball starts at (100, 100)
    Vector3 vel;
};

class BubbleBounceTest : public BallWorldTest, public ::testing::WithParamInterface<SideCase> {};

class BubbleLevelTest : public LockTest {
protected:
    // Runs a frame so that the bubble's set-up is done on return. A field that set-up needs must
    // be given before that frame, which is why the contents test spawns its bubble directly.
    BubbleBlock* MakeBubble(float x) {
        BubbleBlock* b = SpawnObject<BubbleBlock>("BubbleBlock", {x, DOOR_Y, 0});
        Step();
        return b;
    }
};

}  // namespace

TEST_P(BubbleBounceTest, BallBouncesOffAndNobodyIsHurt) {
    const SideCase& c = GetParam();
    BubbleBlock* block = Target<BubbleBlock>("Bubble", c.x0, c.y0, c.x1, c.y1);
    const int ballHealth = ball->health;
    Place({100, 100, 0}, c.vel);
    // The dot product with the starting velocity serves all four sides: it is 96 * 96 = 9216 at
    // the start and below zero once the ball is reversed. If 30 steps bring no turn, the next
    // check fails.
    for (int i = 0; i < 30 && Vector3::Dot(ball->vel, c.vel) > 0; ++i) ball->MoveStep();
    EXPECT_LT(Vector3::Dot(ball->vel, c.vel), 0) << "sent back the way it came";
    EXPECT_EQ(ball->health, ballHealth);
    EXPECT_EQ(block->health, 1);
    EXPECT_TRUE(block->gameObject()->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Sides, BubbleBounceTest,
                         ::testing::Values(SideCase{"FromLeft", 110, 92, 126, 108, {96, 0, 0}},
                                           SideCase{"FromRight", 74, 92, 90, 108, {-96, 0, 0}},
                                           SideCase{"FromBelow", 92, 110, 108, 126, {0, 96, 0}},
                                           SideCase{"FromAbove", 92, 74, 108, 90, {0, -96, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BubbleLevelTest, FireballPopsItAndLetsOutWhatItHolds) {
    OpenHeld();
    Gem* gem = Spawn<Gem>("Gem", {0, -300, 0});
    gem->gameObject()->SetActive(false);
    BubbleBlock* bubble = SpawnObject<BubbleBlock>("BubbleBlock", {200, DOOR_Y, 0});
    bubble->contentsPrefab = gem->gameObject();
    Step();
    ASSERT_NE(bubble->edges.Get(), nullptr);
    ASSERT_NE(bubble->contents.Get(), nullptr);
    // Fatal, because back() needs a list that is not empty. The bubble is the last object spawned,
    // so its entry is looked for at the end.
    ASSERT_FALSE(gm().enemyList.empty());
    EXPECT_TRUE(gm().enemyList.back().standing()) << "an unpopped bubble counts as a live enemy";

    EXPECT_TRUE(bubble->OnHitByFireball({190, DOOR_Y, 0})) << "the fireball is spent";
    EXPECT_EQ(bubble->health, 0);
    EXPECT_FALSE(bubble->rend->enabled());
    EXPECT_FALSE(bubble->edges->activeSelf());
    EXPECT_FALSE(bubble->coll->enabled());
    EXPECT_TRUE(bubble->contents->activeInHierarchy());
    EXPECT_FALSE(gm().enemyList.back().standing());

    EXPECT_FALSE(bubble->OnHitByFireball({190, DOOR_Y, 0})) << "nothing left to pop";
}

TEST_F(BubbleLevelTest, AsleepOutsideTheWindowYetAFireballStillPopsIt) {
    OpenHeld();
    // The screen's right edge is at 256.
    BubbleBlock* near = MakeBubble(256 + 7);
    BubbleBlock* far = MakeBubble(256 + 9);
    // The enemy step copies the facing into the scale: a sign that it ran.
    near->facing = far->facing = {1, 2, 0};
    Step();
    // Only y tells the two apart: the facing puts 2 there but 1 in x, the same as an unchanged
    // scale. The window's limit therefore lies between 7 and 9 units past the edge.
    EXPECT_FLOAT_EQ(near->transform()->localScale().y, 2);
    EXPECT_FLOAT_EQ(far->transform()->localScale().y, 1);

    // The hit comes from 265 - 10 = 255, and no frame runs before the checks, so the pop cannot
    // depend on the enemy step that the bubble is sleeping through.
    EXPECT_TRUE(far->OnHitByFireball({far->transform()->position().x - 10, DOOR_Y, 0}));
    EXPECT_EQ(far->health, 0);
    EXPECT_FALSE(far->rend->enabled());
}
