// Breakable blocks: their grid cell, the four ways to strike them, the fall of a dropped block and
// the restore a carrier relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BlockFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/BouncingParticle.h"
#include "game/world/BreakableBlock.h"
#include "game/world/BreakableBlockWFragments.h"

using eng::Vector3;

namespace {
constexpr int COL = 12, ROW = 5;  // open air on both sides
const std::string BREAK_CLIP = "SFX/BlockBreak";
}  // namespace

class BlockTest : public BlockLevelTest {
protected:
    BreakableBlock* Block(nlohmann::json fields = nlohmann::json::object(), int column = COL, int row = ROW) {
        BreakableBlock* b = Spawn<BreakableBlock>("BreakableBlock", Centre(column, row), "Block", fields);
        Step();  // its set-up
        return b;
    }
    float RayRight(float x, float y) const { return mapC->CastMapRay(x, y, 1, 0, true, true).distance; }
};

TEST_F(BlockTest, BallBreaksBlockClearsItsCellAndThenPassesThrough) {
    OpenHeld();
    BreakableBlock* block = Block();
    ASSERT_EQ(Cell(COL, ROW), MapContainer::HITTABLE);
    const Vector3 at = Centre(COL, ROW);
    EXPECT_FLOAT_EQ(RayRight(at.x - 40, at.y), 32) << "the standing block stops map rays";

    PlaceBall({at.x - 30, at.y, 0});
    theBall->vel = {96, 0, 0};
    // The cell is clear on the very frame of the break, ready for any later ray of that frame.
    ASSERT_GE(StepUntil([&] { return block->broken; }, 60), 0);
    EXPECT_EQ(Cell(COL, ROW), MapContainer::EMPTY);
    EXPECT_GT(RayRight(at.x - 40, at.y), 100);
    EXPECT_FALSE(CollOn(block));
    EXPECT_EQ(Played(BREAK_CLIP), 1);

    // A second run goes straight through where the block stood.
    PlaceBall({at.x - 30, at.y, 0});
    theBall->vel = {96, 0, 0};
    Step(30);
    EXPECT_GT(theBall->transform()->position().x, at.x + 16);
    EXPECT_GT(theBall->vel.x, 0);
}

// Every way to strike a block, and the throw each gives it (block at the tile centre).
namespace {
struct StrikeCase {
    const char* name;
    int kind;  // 0 touch, 1 sword, 2 lantern smash, 3 fireball
    Vector3 ballOffset;
    Vector3 lanternOffset;
    Vector3 vel;
};
}  // namespace

class BlockStrikeTest : public BlockTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(BlockStrikeTest, BreaksAndFliesOffAlongTheHit) {
    const StrikeCase& c = GetParam();
    OpenHeld();
    BreakableBlock* block = Block();
    const Vector3 at = Centre(COL, ROW);
    PlaceBall(at + c.ballOffset);
    switch (c.kind) {
        case 0: block->GetHit({96, 0, 0}); break;
        case 1: block->OnHitBySword(); break;
        case 2: block->OnHitByVidavazezazud(at + c.lanternOffset); break;
        default: EXPECT_TRUE(block->OnHitByFireball(at)); break;
    }
    EXPECT_TRUE(block->broken);
    EXPECT_EQ(block->health, 0);
    EXPECT_EQ(Cell(COL, ROW), MapContainer::EMPTY);
    EXPECT_NEAR(block->vel.x, c.vel.x, 1e-3);
    EXPECT_NEAR(block->vel.y, c.vel.y, 1e-3);
    EXPECT_GE(block->rend->sortingOrder, BreakableBlock::BLOCK_ORDER_BROKEN);
    EXPECT_EQ(block->anim->GetCurrentAnimatorStateInfo(0).shortNameHash,
              eng::Animator::StringToHash("BreakableBlock_Break"));
}

INSTANTIATE_TEST_SUITE_P(
    Strikes, BlockStrikeTest,
    ::testing::Values(StrikeCase{"Touch", 0, {-20, 0, 0}, {}, {60, 0, 0}},
                      StrikeCase{"Sword", 1, {-20, 0, 0}, {}, {120, 0, 0}},
                      StrikeCase{"Lantern", 2, {-200, 0, 0}, {0, -28, 0}, {0, 84, 0}},
                      // Never touched: nothing recorded a direction, so it drops straight down.
                      StrikeCase{"FireballUntouched", 3, {-20, 0, 0}, {}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockTest, ToughBlockSoundsAtEveryHitAndBreaksAtTheLast) {
    OpenHeld();
    BreakableBlock* block = Block({{"health", 2}});
    PlaceBall(Centre(COL, ROW) + Vector3{-20, 0, 0});
    block->GetHit({96, 0, 0});
    EXPECT_FALSE(block->broken);
    EXPECT_EQ(Cell(COL, ROW), MapContainer::HITTABLE);
    EXPECT_TRUE(CollOn(block));
    EXPECT_EQ(Played(BREAK_CLIP), 1);

    Step();  // the contact ends
    block->GetHit({96, 0, 0});
    EXPECT_TRUE(block->broken);
    EXPECT_EQ(Cell(COL, ROW), MapContainer::EMPTY);
    EXPECT_EQ(Played(BREAK_CLIP), 2);

    // Struck again while flying off: it only sounds.
    block->Break();
    EXPECT_TRUE(block->broken);
    EXPECT_EQ(Played(BREAK_CLIP), 3);
}

// The fireball breaks a block no more than 7 units outside the view; it is spent either way.
namespace {
struct FireballCase {
    float outside;
    bool breaks;
};
}  // namespace

class BlockFireballTest : public BlockTest, public ::testing::WithParamInterface<FireballCase> {};

TEST_P(BlockFireballTest, BreaksOnlyNearTheView) {
    OpenHeld();
    BreakableBlock* block = Block();
    const Vector3 p = block->transform()->position();
    block->transform()->SetPosition({gm().scrollPosR + GetParam().outside, p.y, 0});
    EXPECT_TRUE(block->OnHitByFireball(block->transform()->position()));
    EXPECT_EQ(block->broken, GetParam().breaks);
    EXPECT_EQ(Cell(COL, ROW), GetParam().breaks ? MapContainer::EMPTY : MapContainer::HITTABLE);
}

INSTANTIATE_TEST_SUITE_P(Margins, BlockFireballTest,
                         ::testing::Values(FireballCase{-20, true}, FireballCase{7.5f, true},
                                           FireballCase{8.5f, false}, FireballCase{60, false}));

class BlockStepTest : public BlockTest, public ::testing::WithParamInterface<float> {};

TEST_P(BlockStepTest, BrokenBlockSwitchesOffAfterItsTime) {
    const float dt = GetParam();
    OpenHeld(dt);
    BreakableBlock* block = Block();
    const Vector3 at = block->transform()->position();
    PlaceBall(at + Vector3{-20, 0, 0});
    block->OnHitBySword();
    const int n = static_cast<int>(std::lround(BreakableBlock::BLOCK_DEACTIVATE_TIME / dt));
    Step(n - 1);
    EXPECT_TRUE(Active(block));
    EXPECT_GT(block->transform()->position().x, at.x) << "thrown off along the hit";
    Step(2);
    EXPECT_FALSE(Active(block));
    EXPECT_EQ(block->deactivateTimer, 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, BlockStepTest, ::testing::Values(BlockLevelTest::STEP_60, BlockLevelTest::STEP_50));

TEST_F(BlockTest, ResetRestoresASwitchedOffBlockButLeavesTheGridToAddToMap) {
    OpenHeld();
    BreakableBlock* block = Block();
    const std::string look = block->rend->sprite;
    PlaceBall(Centre(COL, ROW) + Vector3{-20, 0, 0});
    block->OnHitBySword();
    Step(50);
    ASSERT_FALSE(Active(block));

    block->Reset();
    EXPECT_TRUE(Active(block));
    EXPECT_FALSE(block->broken);
    EXPECT_FALSE(block->falling);
    EXPECT_EQ(block->health, 1);
    EXPECT_TRUE(CollOn(block));
    EXPECT_TRUE(block->rend->enabled());
    EXPECT_EQ(block->rend->sprite, look) << "the standing look, not the last break frame";
    EXPECT_EQ(block->vel, Vector3());
    EXPECT_EQ(Cell(COL, ROW), MapContainer::EMPTY);

    // Put back somewhere else by its carrier: the cell is still the one it was set up in.
    block->transform()->SetPosition(Centre(COL + 3, ROW - 2));
    block->AddToMap();
    EXPECT_EQ(Cell(COL, ROW), MapContainer::HITTABLE);
    EXPECT_EQ(block->rend->sortingOrder, BreakableBlock::BLOCK_ORDER_STANDING);
}

// A dropped block breaks on the first frame its lower-left test point enters a non-empty cell, or
// its lower edge goes below the water line.
namespace {
struct FallCase {
    const char* name;
    float waterLevel;  // 0: dry
    bool blockBelow;   // a standing block in row 7
    float landAt;      // the lower edge's height when it lands
};
}  // namespace

class BlockFallTest : public BlockTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(BlockFallTest, BreaksOnLanding) {
    const FallCase& c = GetParam();
    OpenHeld();
    if (c.waterLevel > 0) gm().SetWaterLevel(c.waterLevel);
    BreakableBlock* below = c.blockBelow ? Block(nlohmann::json::object(), COL, 7) : nullptr;
    BreakableBlock* block = Spawn<BreakableBlock>("BreakableBlock", Centre(COL, 2), "Dropped");
    Step();
    // As a carrier has it: taken broken, restored, carried, dropped.
    block->OnHitByVidavazezazud(block->transform()->position() + Vector3{0, 10, 0});
    block->Reset();
    block->transform()->SetPosition(Centre(COL, 2));
    block->Fall();
    EXPECT_EQ(block->rend->sortingOrder, BreakableBlock::BLOCK_ORDER_FALLING);

    float before = block->transform()->position().y;
    float now = before;
    const int frames = StepUntil(
        [&] {
            before = now;
            now = block->transform()->position().y;
            return block->broken;
        },
        300);
    ASSERT_GE(frames, 0);
    EXPECT_FALSE(block->falling);
    EXPECT_GT(before - 8, c.landAt) << "not yet on the frame before";
    EXPECT_LE(now - 8, c.landAt);
    EXPECT_EQ(Cell(COL, 2), MapContainer::EMPTY);
    if (below) {
        EXPECT_FALSE(below->broken);
        EXPECT_EQ(Cell(COL, 7), MapContainer::HITTABLE);
    }
}

INSTANTIATE_TEST_SUITE_P(Landings, BlockFallTest,
                         ::testing::Values(FallCase{"Ground", 0, false, 32}, FallCase{"Water", 80, false, 80},
                                           FallCase{"OtherBlock", 0, true, 64}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockTest, FragmentBlockShowsOnlyItsFragments) {
    OpenHeld();
    auto* block = Spawn<BreakableBlockWFragments>("BreakableBlockWFragments", Centre(COL, ROW), "FragBlock");
    Step();
    ASSERT_EQ(block->fragments.size(), 4u);
    ASSERT_EQ(Cell(COL, ROW), MapContainer::HITTABLE);
    for (auto& f : block->fragments) EXPECT_FALSE(Active(f.Get()));

    PlaceBall(Centre(COL, ROW) + Vector3{-20, 0, 0});
    block->OnHitBySword();
    EXPECT_TRUE(block->broken);
    EXPECT_EQ(Cell(COL, ROW), MapContainer::EMPTY);
    EXPECT_FALSE(block->rend->enabled());
    EXPECT_FALSE(block->anim->enabled());
    for (size_t i = 0; i < block->fragments.size(); ++i) {
        BouncingParticle* f = block->fragments[i].Get();
        EXPECT_TRUE(Active(f)) << i;
        EXPECT_EQ(f->transform()->position(), Centre(COL, ROW) + block->fragmentOffsets[i]) << i;
    }

    // The hidden block switches itself off; its fragments fly on.
    Step(45);
    EXPECT_FALSE(Active(block));
    for (auto& f : block->fragments) EXPECT_TRUE(Active(f.Get()));
}
