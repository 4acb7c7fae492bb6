// Bouncy blocks: the turn against the nearer wall, and the bounce on every touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ball/BallFixture.h"
#include "LockFixture.h"
#include "engine/anim/Animator.h"
#include "engine/data/SceneLoader.h"
#include "game/world/BouncyBlock.h"

namespace {

using eng::Vector3;

// 12 * 16 + 8 = 200 is the centre of column 12, so a wall in column 11 ends 8 units away at 192,
// and one in column 14 begins 24 units away at 224.
constexpr float BLOCK_X = 200;  // column 12
constexpr int ROW = 6;

struct WallCase {
    const char* name;
    std::vector<std::pair<int, int>> cells;  // (column, code) along the block's row
    // Expected 4 units towards the chosen wall: 196 with rotation -90 on the left, 204 with
    // rotation 90 on the right.
    float expectX;
    float expectRotation;
};

class BouncyWallTest : public LockTest, public ::testing::WithParamInterface<WallCase> {};

}  // namespace

TEST_P(BouncyWallTest, TurnsToFaceAwayFromTheNearerWall) {
    const WallCase& c = GetParam();
    OpenHeld();
    // The row is emptied before the case's tiles go in, so that no tile of the fixture map in
    // columns 1 to 38 can be taken for a nearer wall than the ones listed.
    for (int col = 1; col < 39; ++col) mapC().SetTile(col, ROW, MapContainer::EMPTY);
    // In the slope case the tile in column 11 would win at 8 units if it counted; passed over, it
    // leaves 56 units to column 8 against 24 to column 14, so the block goes right.
    for (auto [col, code] : c.cells) mapC().SetTile(col, ROW, code);
    BouncyBlock* block = SpawnObject<BouncyBlock>("BouncyBlock", {BLOCK_X, DOOR_Y, 0});
    Step();
    EXPECT_FLOAT_EQ(block->transform()->position().x, c.expectX);
    EXPECT_FLOAT_EQ(block->transform()->position().y, DOOR_Y);
    EXPECT_FLOAT_EQ(block->transform()->localRotation(), c.expectRotation);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, BouncyWallTest,
    ::testing::Values(
        WallCase{"MidwayGoesRight", {{10, MapContainer::SOLID}, {14, MapContainer::SOLID}}, BLOCK_X + 4, 90},
        WallCase{"LeftNearer", {{11, MapContainer::SOLID}, {14, MapContainer::SOLID}}, BLOCK_X - 4, -90},
        WallCase{"RightNearer", {{9, MapContainer::SOLID}, {13, MapContainer::SOLID}}, BLOCK_X + 4, 90},
        WallCase{"SpikesCountAsTheWall", {{11, MapContainer::DAMAGE}, {14, MapContainer::SOLID}}, BLOCK_X - 4, -90},
        WallCase{"SlopesArePassed",
                 {{8, MapContainer::SOLID}, {11, MapContainer::SLOPE_UL}, {14, MapContainer::SOLID}},
                 BLOCK_X + 4,
                 90}),
    [](const auto& info) { return std::string(info.param.name); });

// The prefab on its own, in a bare world with the ball.
class BouncyReboundTest : public BallWorldTest {
protected:
    BouncyBlock* SpawnBlock(Vector3 pos) {
        nlohmann::json objects = nlohmann::json::array(
            {{{"prefab", "prefabs/objects/BouncyBlock.json"}, {"transform", {{"position", {pos.x, pos.y, 0}}}}}});
        std::string error;
        EXPECT_TRUE(eng::SceneLoader::Prepare(objects, "bouncy test", error)) << error;
        auto made = eng::SceneLoader::Instantiate(objects, nullptr);
        BouncyBlock* b = made.empty() ? nullptr : made[0]->GetComponent<BouncyBlock>();
        {
            // The inner scope ends the capture after the set-up frame, before the test's own
            // steps.
            eng::LogCapture quiet;  // no level around it
            Step();
        }
        return b;
    }
};

TEST_F(BouncyReboundTest, BallSpringsBackAndEveryTouchBounces) {
    BouncyBlock* block = SpawnBlock({130, 100, 0});
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(block->hardRebound) << "the pad's spring comes from its rebound settings";
    eng::AudioDevice::ClearHistory();

    Place({110, 100, 0}, {96, 0, 0});
    // The cap of 30 steps ends the loop for a ball that never turns; its vel.x is then still
    // positive and the next check fails.
    for (int i = 0; i < 30 && ball->vel.x > 0; ++i) ball->MoveStep();
    EXPECT_LT(ball->vel.x, -96) << "a hard rebound, faster than it came";
    EXPECT_EQ(Played("SFX/BouncyBlock"), 1);
    ASSERT_NE(block->anim.Get(), nullptr);
    EXPECT_TRUE(block->anim->GetCurrentAnimatorStateInfo(0).IsName("BouncyBlock_Bounce"));

    // A second touch after the ball has left bounces again.
    Place(PARKED, {});
    Step(2);
    Place({110, 100, 0}, {96, 0, 0});
    for (int i = 0; i < 30 && ball->vel.x > 0; ++i) ball->MoveStep();
    // The history is not cleared between the touches, so the count runs on from 1 to 2.
    EXPECT_EQ(Played("SFX/BouncyBlock"), 2);
}
