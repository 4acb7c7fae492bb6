// Spiky vines: the two looks of the checkerboard, and the withering that runs along a column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BlockFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/world/SpikyVine.h"

using eng::Vector3;

namespace {
constexpr int COL = 12, TOP = 3, COUNT = 4;  // a column of four in open air
}  // namespace

// Withering from one vine of the column; each vine's delay until its own first wither.
namespace {
struct WitherCase {
    const char* name;
    float dt;
    int start;
    std::vector<float> delays;
};
}  // namespace

class VineWitherTest : public BlockLevelTest, public ::testing::WithParamInterface<WitherCase> {};

TEST_P(VineWitherTest, WitheringRunsAlongTheColumnOneTileEveryTenthOfASecond) {
    const WitherCase& c = GetParam();
    OpenHeld(c.dt);
    std::vector<SpikyVine*> vines;
    for (int i = 0; i < COUNT; ++i) {
        // The level's vine layer gives the cells a code; withering clears it.
        mapC->SetTile(COL, TOP + i, MapContainer::DAMAGE);
        vines.push_back(Spawn<SpikyVine>("SpikyVine", Centre(COL, TOP + i), "Vine" + std::to_string(i)));
    }
    // Two cells off the column: never part of it.
    SpikyVine* apart = Spawn<SpikyVine>("SpikyVine", Centre(COL + 2, TOP + 1), "VineApart");
    Step();
    for (int i = 0; i < COUNT; ++i) EXPECT_EQ(vines[i]->whichTile, (COL + TOP + i) % 2 + 1) << i;
    EXPECT_NE(vines[0]->whichTile, vines[1]->whichTile);

    // As the vine crawler dies on it.
    SpikyVine* first = vines[static_cast<size_t>(c.start)];
    first->Wither();
    first->DisableNeighborColliders();
    for (int i = 0; i < COUNT; ++i) EXPECT_FALSE(CollOn(vines[i])) << "the whole column at once: " << i;
    EXPECT_TRUE(CollOn(apart));
    EXPECT_EQ(Cell(COL, TOP + c.start), MapContainer::EMPTY);

    // Each vine's first wither and its switch-off, as frame times from the first wither. The game
    // clock may hold a wait one frame longer than its time, never shorter.
    const float yStart = first->transform()->position().y;
    std::vector<float> withered(COUNT, -1), gone(COUNT, -1);
    withered[static_cast<size_t>(c.start)] = 0;
    float t = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        t += c.dt;
        for (size_t i = 0; i < COUNT; ++i) {
            if (withered[i] < 0 && vines[i]->broken) {
                withered[i] = t;
                EXPECT_EQ(Cell(COL, TOP + static_cast<int>(i)), MapContainer::EMPTY) << i;
            }
            if (withered[i] < 0) {
                EXPECT_EQ(Cell(COL, TOP + static_cast<int>(i)), MapContainer::DAMAGE) << i;
            }
            if (gone[i] < 0 && !Active(vines[i])) gone[i] = t;
        }
        if (frame == 9) {
            EXPECT_NEAR(first->transform()->position().y, yStart - 30 * t, 0.01f) << "sinking";
        }
    }
    const float late = c.dt * 1.5f;
    for (size_t i = 0; i < COUNT; ++i) {
        SCOPED_TRACE(i);
        const float links = c.delays[i] / SpikyVine::VINE_SPREAD_TIME;  // waits passed on the way
        EXPECT_GE(withered[i], c.delays[i] - c.dt / 2);
        EXPECT_LE(withered[i], c.delays[i] + late * links + c.dt / 2);
        const float life = gone[i] - withered[i];
        EXPECT_GE(life, SpikyVine::VINE_SPREAD_TIME + SpikyVine::VINE_VANISH_TIME - c.dt / 2);
        EXPECT_LE(life, SpikyVine::VINE_SPREAD_TIME + SpikyVine::VINE_VANISH_TIME + 2 * late);
    }
    if (c.start == 0) {
        for (size_t i = 1; i < COUNT; ++i) EXPECT_GT(withered[i], withered[i - 1]) << "one after another, from the top";
    }
    EXPECT_TRUE(Active(apart));
    EXPECT_FALSE(apart->broken);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, VineWitherTest,
    ::testing::Values(WitherCase{"FromTop60", BlockLevelTest::STEP_60, 0, {0, 0.1f, 0.2f, 0.3f}},
                      WitherCase{"FromTop50", BlockLevelTest::STEP_50, 0, {0, 0.1f, 0.2f, 0.3f}},
                      WitherCase{"FromSecond60", BlockLevelTest::STEP_60, 1, {0.1f, 0, 0.1f, 0.2f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockLevelTest, PausedVineNeitherSinksNorWithersOn) {
    OpenHeld();
    SpikyVine* v = Spawn<SpikyVine>("SpikyVine", Centre(COL, TOP), "Vine");
    Step();
    v->Wither();
    const float y = v->transform()->position().y;
    GameMaster::gamePaused = true;
    Step(10);
    EXPECT_FLOAT_EQ(v->transform()->position().y, y);
    GameMaster::gamePaused = false;
    Step(10);
    EXPECT_LT(v->transform()->position().y, y);
}
