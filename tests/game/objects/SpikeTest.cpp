// Breakable spikes: the line each finds after the first frame, the look it takes from the grid,
// and what the sword, fireballs and the lantern's smash break.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BlockFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/BreakableBlock.h"
#include "game/world/BreakableSpike.h"

using eng::Vector3;

namespace {

// Stands in for the lantern: takes a hit from a spike only while not invincible.
class SpikeTestLantern : public eng::Behaviour {
public:
    int calls = 0, hits = 0;
    bool invincible = false;
    void HitBySpike() {
        ++calls;
        if (invincible) return;
        ++hits;
        invincible = true;
    }
};

// Notes the order in which spikes switch their debris on.
class DebrisRecorder : public eng::Behaviour {
public:
    static inline std::vector<int>* order = nullptr;
    int id = 0;
    void OnEnable() override {
        if (order) order->push_back(id);
    }
};

std::vector<std::pair<int, int>> Row(int from, int to, int row) {
    std::vector<std::pair<int, int>> v;
    for (int c = from; c <= to; ++c) v.push_back({c, row});
    return v;
}
std::vector<std::pair<int, int>> Column(int column, int from, int to) {
    std::vector<std::pair<int, int>> v;
    for (int r = from; r <= to; ++r) v.push_back({column, r});
    return v;
}

}  // namespace

GLANCE_COMPONENT(SpikeTestLantern, eng::Behaviour) { r.Method("HitBySpike", &SpikeTestLantern::HitBySpike); }
GLANCE_COMPONENT(DebrisRecorder, eng::Behaviour) {}

class SpikeTest : public BlockLevelTest {
protected:
    ~SpikeTest() override { DebrisRecorder::order = nullptr; }

    // A lantern level: the lantern must be there before the spikes' set-up.
    SpikeTestLantern* AddLantern(Vector3 at = {200, 150, 0}) {
        eng::GameObject* go = eng::GameObject::Create("Vidavazezazud");
        go->transform()->SetPosition(at);
        return go->AddComponent<SpikeTestLantern>();
    }

    // Spikes at these cells, set up and oriented (the line is known after the first frame,
    // the look after the next).
    std::vector<BreakableSpike*> Spikes(const std::vector<std::pair<int, int>>& cells) {
        std::vector<BreakableSpike*> out;
        for (auto [c, r] : cells)
            out.push_back(Spawn<BreakableSpike>("BreakableSpike", Centre(c, r),
                                                "Spike" + std::to_string(c) + "_" + std::to_string(r)));
        Step(2);
        return out;
    }
    static int Look(const BreakableSpike* s) {
        for (size_t i = 0; i < s->sprites.size(); ++i)
            if (s->spr->sprite == s->sprites[i]) return static_cast<int>(i);
        return -1;
    }
    static std::string Broken(const std::vector<BreakableSpike*>& spikes) {
        std::string s;
        for (auto* b : spikes) s += b->broken ? '1' : '0';
        return s;
    }
    // Each spike's debris replaced by a recorder carrying its index.
    void RecordBreaks(const std::vector<BreakableSpike*>& spikes) {
        DebrisRecorder::order = &order;
        for (size_t i = 0; i < spikes.size(); ++i) {
            eng::GameObject* go = eng::GameObject::Create("Debris");
            go->SetActive(false);
            go->AddComponent<DebrisRecorder>()->id = static_cast<int>(i);
            spikes[i]->particles = {go};
        }
    }

    std::vector<int> order;
};

// Rows and columns in open air, under a ceiling and against a wall.
namespace {
struct LayoutCase {
    const char* name;
    std::vector<std::pair<int, int>> cells;
    bool isVert;
    float nx, ny;
    bool mirrored;
    std::vector<int> looks;
};
}  // namespace

class SpikeLayoutTest : public SpikeTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SpikeLayoutTest, FindsItsLineAndItsLook) {
    const LayoutCase& c = GetParam();
    OpenHeld();
    auto spikes = Spikes(c.cells);
    for (size_t i = 0; i < spikes.size(); ++i) {
        const BreakableSpike* s = spikes[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(Cell(c.cells[i].first, c.cells[i].second), MapContainer::DAMAGE);
        EXPECT_EQ(s->isVert, c.isVert);
        EXPECT_EQ(s->neighborVec, eng::Vector2(c.nx, c.ny));
        EXPECT_FLOAT_EQ(s->transform()->localRotation(), c.isVert ? 0 : BreakableSpike::SPIKE_ROW_ROTATION);
        EXPECT_FLOAT_EQ(s->transform()->localScale().x, c.mirrored ? -1 : 1);
        EXPECT_EQ(Look(s), c.looks[i]);
        EXPECT_EQ(s->neighbors[0].Get(), i > 0 ? spikes[i - 1] : nullptr);
        EXPECT_EQ(s->neighbors[1].Get(), i + 1 < spikes.size() ? spikes[i + 1] : nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SpikeLayoutTest,
    ::testing::Values(LayoutCase{"Lone", {{12, 7}}, false, 0, 1, false, {3}},
                      LayoutCase{"FloorRow", Row(11, 13, 7), false, 0, 1, false, {0, 1, 2}},
                      // Row 5, columns 20 to 23, is solid ground.
                      LayoutCase{"CeilingRow", Row(20, 22, 6), false, 0, -1, true, {0, 1, 2}},
                      LayoutCase{"LeftWallColumn", Column(12, 4, 6), true, -1, 0, false, {0, 1, 2}},
                      // Column 39, rows 3 to 8, is a wall.
                      LayoutCase{"RightWallColumn", Column(38, 4, 6), true, 1, 0, true, {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// Any damage cell beside a lone spike counts as part of its row; other codes do not.
namespace {
struct NeighbourCellCase {
    int left, right;
    int look;
};
}  // namespace

class SpikeNeighbourCellTest : public SpikeTest, public ::testing::WithParamInterface<NeighbourCellCase> {};

TEST_P(SpikeNeighbourCellTest, LookFollowsTheCellsBeside) {
    OpenHeld();
    BreakableSpike* s = Spikes({{12, 7}})[0];
    mapC->SetTile(11, 7, GetParam().left);
    mapC->SetTile(13, 7, GetParam().right);
    Step();
    EXPECT_EQ(Look(s), GetParam().look);
}

INSTANTIATE_TEST_SUITE_P(Cells, SpikeNeighbourCellTest,
                         ::testing::Values(NeighbourCellCase{MapContainer::DAMAGE, 0, 2},
                                           NeighbourCellCase{0, MapContainer::DAMAGE, 0},
                                           NeighbourCellCase{MapContainer::DAMAGE, MapContainer::DAMAGE, 1},
                                           NeighbourCellCase{MapContainer::HITTABLE, MapContainer::SOLID, 3}));

TEST_F(SpikeTest, SwordBreaksOneSpikeAndTheRowRedrawsItsEnds) {
    OpenHeld();
    auto spikes = Spikes(Row(11, 13, 7));
    BreakableSpike* mid = spikes[1];
    std::vector<eng::GameObject*> debris(mid->particles.begin(), mid->particles.end());
    ASSERT_FALSE(debris.empty());
    for (auto* d : debris) EXPECT_FALSE(d->activeSelf());

    mid->OnHitBySword();
    EXPECT_EQ(Broken(spikes), "010");
    EXPECT_EQ(Cell(12, 7), MapContainer::EMPTY);
    EXPECT_FALSE(CollOn(mid));
    for (auto* d : debris) EXPECT_TRUE(d->activeSelf());
    EXPECT_EQ(Played("SFX/SpikeBreak"), 1);
    EXPECT_EQ(Played("SFX/SpikeShatter"), 1);
    const float pitch = mid->sounds[1]->pitch();
    EXPECT_GE(pitch, BreakableSpike::SPIKE_PITCH_MIN);
    EXPECT_LE(pitch, BreakableSpike::SPIKE_PITCH_MAX);

    Step();
    EXPECT_FALSE(mid->spr->enabled());
    // The looks follow the grid, not the neighbour lists the two still hold.
    EXPECT_EQ(Look(spikes[0]), BreakableSpike::SPIKE_SPRITE_LONE);
    EXPECT_EQ(Look(spikes[2]), BreakableSpike::SPIKE_SPRITE_LONE);
    EXPECT_EQ(spikes[0]->neighbors[1].Get(), mid);
}

// A fireball breaks the spike it strikes and that spike's two direct neighbours.
namespace {
struct FireballCase {
    int struck;
    const char* broken;
};
}  // namespace

class SpikeFireballTest : public SpikeTest, public ::testing::WithParamInterface<FireballCase> {};

TEST_P(SpikeFireballTest, BreaksTheStruckSpikeAndItsNeighbours) {
    OpenHeld();
    auto spikes = Spikes(Row(11, 15, 7));
    BreakableSpike* s = spikes[static_cast<size_t>(GetParam().struck)];
    EXPECT_TRUE(s->OnHitByFireball(s->transform()->position()));
    EXPECT_EQ(Broken(spikes), GetParam().broken);
    for (size_t i = 0; i < spikes.size(); ++i)
        EXPECT_EQ(Cell(11 + static_cast<int>(i), 7), spikes[i]->broken ? MapContainer::EMPTY : MapContainer::DAMAGE);
}

INSTANTIATE_TEST_SUITE_P(Struck, SpikeFireballTest,
                         ::testing::Values(FireballCase{2, "01110"}, FireballCase{0, "11000"},
                                           FireballCase{4, "00011"}));

TEST_F(SpikeTest, LanternLevelFireballIsSpentButBreaksNothing) {
    OpenHeld();
    AddLantern();
    auto spikes = Spikes(Row(16, 18, 8));  // on the ground
    EXPECT_TRUE(spikes[1]->OnHitByFireball(spikes[1]->transform()->position()));
    Step();
    EXPECT_EQ(Broken(spikes), "000");
    EXPECT_EQ(Cell(17, 8), MapContainer::DAMAGE);
}

// The smash breaks the whole line in one call, depth first from the struck spike, and costs the
// lantern one hit however many spikes report.
namespace {
struct SmashCase {
    int struck;
    std::vector<int> order;
};
}  // namespace

class SpikeSmashTest : public SpikeTest, public ::testing::WithParamInterface<SmashCase> {};

TEST_P(SpikeSmashTest, BreaksTheWholeLineForOneHit) {
    OpenHeld();
    SpikeTestLantern* lantern = AddLantern();
    auto spikes = Spikes(Row(16, 20, 8));  // on the ground
    ASSERT_EQ(Broken(spikes), "00000");
    RecordBreaks(spikes);
    spikes[static_cast<size_t>(GetParam().struck)]->OnHitByVidavazezazud(lantern->transform()->position());
    EXPECT_EQ(Broken(spikes), "11111");
    EXPECT_EQ(order, GetParam().order);
    EXPECT_EQ(lantern->calls, 5);
    EXPECT_EQ(lantern->hits, 1);
    for (int c = 16; c <= 20; ++c) EXPECT_EQ(Cell(c, 8), MapContainer::EMPTY);
}

INSTANTIATE_TEST_SUITE_P(Struck, SpikeSmashTest,
                         ::testing::Values(SmashCase{0, {0, 1, 2, 3, 4}}, SmashCase{2, {2, 1, 0, 3, 4}},
                                           SmashCase{4, {4, 3, 2, 1, 0}}));

TEST_F(SpikeTest, LanternLevelLineGoesTheFrameAfterItsBlockIsSmashed) {
    OpenHeld();
    SpikeTestLantern* lantern = AddLantern();
    std::vector<BreakableBlock*> blocks;
    for (int c = 10; c <= 12; ++c)
        blocks.push_back(Spawn<BreakableBlock>("BreakableBlock", Centre(c, 5), "Block" + std::to_string(c)));
    auto spikes = Spikes(Row(10, 12, 4));  // standing on the blocks
    ASSERT_EQ(spikes[1]->neighborVec, eng::Vector2(0, 1));
    ASSERT_EQ(Broken(spikes), "000") << "every spike is mounted";
    RecordBreaks(spikes);

    blocks[2]->OnHitByVidavazezazud(lantern->transform()->position());
    EXPECT_EQ(Cell(12, 5), MapContainer::EMPTY);
    EXPECT_EQ(Broken(spikes), "000") << "the spikes notice in their own step";
    Step();
    EXPECT_EQ(Broken(spikes), "111");
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(lantern->hits, 1);
    EXPECT_FALSE(blocks[0]->broken);
}
