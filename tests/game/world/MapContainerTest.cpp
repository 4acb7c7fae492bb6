// The tile grid: sampled from a Tiled fixture with every kind of tile, and the queries on it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TiledMap.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/world/MapContainer.h"
#include "game/world/MapPropertiesSetters/MapPropertiesSetter.h"
#include "support/WorldFixture.h"

using eng::GameObject;
using eng::Vector3;

namespace {

// Sits on the fixture's object layer with a terrain-layer collider; counts its callbacks.
class GridSetupProbe : public eng::Behaviour {
public:
    int awakes = 0, enables = 0, disables = 0;
    bool markerWasSetUp = false;
    void Awake() override {
        ++awakes;
        GameObject* marker = GameObject::Find("Marker");
        auto* m = marker ? marker->GetComponent<MapPropertiesSetter>() : nullptr;
        markerWasSetUp = m && m->awoken();
    }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

constexpr int E = MapContainer::EMPTY, S = MapContainer::SOLID, UL = MapContainer::SLOPE_UL,
              UR = MapContainer::SLOPE_UR, DL = MapContainer::SLOPE_DL, DR = MapContainer::SLOPE_DR,
              H = MapContainer::HITTABLE, D = MapContainer::DAMAGE;
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

// Row by row, as the fixture map draws them.
const int FIXTURE_ROWS[6][10] = {
    {E, E, E, E, E, E, E, E, E, E},      // a draw-only layer's tiles never collide
    {E, S, E, S, E, E, E, E, E, E},      // (6, 1): a placed actor's collider, not terrain
    {S, E, E, E, S, E, E, E, E, E},      //
    {UL, UR, DL, DR, E, D, E, D, E, H},  // slopes, spikes, lava, a hittable block
    {S, UL, S, E, E, E, E, E, E, E},     // sand: full and a slope
    {S, S, S, S, S, S, S, S, S, S},      // ground
};

float CentreX(int c) { return 16.0f * c + 8; }
float CentreY(int r) { return 168.0f - 16.0f * r; }

}  // namespace

GLANCE_COMPONENT(GridSetupProbe, eng::Behaviour) {}

class GridTest : public WorldTest {
protected:
    GridTest() {
        previousAssets = eng::SceneLoader::AssetsDir();
        eng::SceneLoader::SetAssetsDir(GLANCE_TEST_DATA "/level");
        game::InstallGame(world);
        world.SetSceneCount(1);
    }
    ~GridTest() override { eng::SceneLoader::SetAssetsDir(previousAssets); }

    MapContainer& LoadFixture() {
        std::string error;
        EXPECT_TRUE(world.LoadSceneImmediate(0, &error)) << error;
        GameObject* go = GameObject::Find("MapContainer");
        EXPECT_NE(go, nullptr);
        return *go->GetComponent<MapContainer>();
    }

    std::string previousAssets;
};

TEST_F(GridTest, EveryTileKindGetsItsCode) {
    MapContainer& mc = LoadFixture();
    ASSERT_TRUE(mc.mapParsed);
    ASSERT_EQ(mc.mapWidth, 10);
    ASSERT_EQ(mc.mapHeight, 6);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 10; ++c) {
            EXPECT_EQ(mc.map[c][r], FIXTURE_ROWS[r][c]) << "tile (" << c << ", " << r << ")";
            EXPECT_EQ(mc.MapContents(CentreX(c), CentreY(r)), FIXTURE_ROWS[r][c]) << c << ", " << r;
        }
}

TEST_F(GridTest, PlacedActorsAreLeftOutWithoutNoticingAndSetUpInTheirOrder) {
    LoadFixture();
    GameObject* blocker = GameObject::Find("Blocker");
    ASSERT_NE(blocker, nullptr);
    EXPECT_TRUE(blocker->activeInHierarchy());
    EXPECT_EQ(eng::Physics2D::OverlapPoint({CentreX(6), CentreY(1)}, MapContainer::MAP_TERRAIN_MASK),
              blocker->GetComponent<eng::BoxCollider2D>());
    auto* probe = blocker->GetComponent<GridSetupProbe>();
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->enables, 1);
    EXPECT_EQ(probe->disables, 0);
    // The grid's sampling did not set the actor up ahead of objects that come before it.
    EXPECT_TRUE(probe->markerWasSetUp);
}

TEST_F(GridTest, ColliderParentsDecideTheCode) {
    // One row of four tiles, built by hand: each column shows one rule.
    GameObject* map = GameObject::Create("Map");
    auto* tiled = map->AddComponent<eng::TiledMap>();
    tiled->width = 4;
    tiled->height = 1;
    auto box = [](GameObject* go, int column) {
        go->SetLayer(8);
        go->transform()->SetPosition({CentreX(column), CentreY(0), 0});
        go->AddComponent<eng::BoxCollider2D>()->SetSize({16, 16});
    };
    box(GameObject::Create("Loose"), 0);  // no parent: left alone
    GameObject* deco = GameObject::Create("Decoration", map->transform());
    deco->tag = "Decoration";
    box(GameObject::Create("Vase", deco->transform()), 1);  // a tag the grid does not know
    GameObject* ground = GameObject::Create("Ground", map->transform());
    ground->tag = "Foreground";
    GameObject* block = GameObject::Create("Block", ground->transform());
    block->tag = "Hittable";
    box(block, 2);
    box(GameObject::Create("Rock", ground->transform()), 3);  // plain ground, sampled after the block

    auto* mc = GameObject::Create("MapContainer")->AddComponent<MapContainer>();
    EXPECT_EQ(mc->map[0][0], E);
    EXPECT_EQ(mc->map[1][0], E);
    EXPECT_EQ(mc->map[2][0], H);
    EXPECT_EQ(mc->map[3][0], H);  // one hittable collider made the whole layer hittable
    EXPECT_EQ(ground->tag, "Hittable");
}

TEST_F(GridTest, ABrokenSceneStillAnswersEveryQuery) {
    eng::LogCapture log;
    auto* mc = GameObject::Create("MapContainer")->AddComponent<MapContainer>();
    EXPECT_TRUE(log.Contains("no \"Map\" object"));
    EXPECT_FALSE(mc->mapParsed);
    EXPECT_EQ(mc->MapContents(8, 168), S);
    EXPECT_EQ(mc->CastMapRay(8, 168, 1, 0, true, true).contents, S);
    EXPECT_FALSE(mc->InWaterfallOverlay({8, 168, 0}));
}

TEST_F(GridTest, OutsideTheGridIsSolid) {
    MapContainer& mc = LoadFixture();
    struct Case {
        float x, y;
        int code;
    };
    const std::vector<Case> cases = {
        {-0.5f, 170, E},   // truncated toward zero: still column 0
        {-1, 170, S},      // column -1
        {8, 176.5f, E},    // still row 0
        {8, 177, S},       // row -1
        {159.9f, 170, E},  // the last column
        {160, 170, S},     // one past it
        {8, 80.5f, S},     // the bottom row's ground
        {72, 80, S},       // the bottom edge belongs to the row below, outside
        {72, 95.5f, S},    // ground
        {72, 100, E},
    };
    for (const Case& k : cases) EXPECT_EQ(mc.MapContents(k.x, k.y), k.code) << k.x << ", " << k.y;
}

TEST_F(GridTest, RaysStopAtTheNearEdgeOfTheFirstBlockingTile) {
    MapContainer& mc = LoadFixture();
    struct Case {
        const char* what;
        float x, y;
        int xDir, yDir;
        bool slopes, damage;
        int contents;
        float distance;
    };
    const std::vector<Case> cases = {
        {"5 units into its tile, solid to the right", 37, CentreY(1), 1, 0, true, true, S, 11},
        {"solid to the left", 37, CentreY(1), -1, 0, true, true, S, 5},
        {"one empty tile, then solid, to the right", 37, CentreY(2), 1, 0, true, true, S, 27},
        {"one empty tile, then solid, to the left", 37, CentreY(2), -1, 0, true, true, S, 21},
        {"from inside a solid tile", 24, CentreY(1), 1, 0, true, true, S, 24},
        {"on a left edge, to the left", 32, CentreY(1), -1, 0, true, true, S, 0},
        {"on a left edge, to the right", 32, CentreY(1), 1, 0, true, true, S, 16},
        {"spikes block", 72, CentreY(3), 1, 0, true, true, D, 8},
        {"through spikes and lava", 72, CentreY(3), 1, 0, true, false, H, 72},
        {"slopes block", 72, CentreY(3), -1, 0, true, true, DR, 8},
        {"through slopes to the border", 72, CentreY(3), -1, 0, false, true, S, 72},
        {"an empty row ends at the right border", 37, CentreY(0), 1, 0, true, true, S, 123},
        {"an empty row ends at the left border", 37, CentreY(0), -1, 0, true, true, S, 37},
        {"down to the ground", 72, 100, 0, -1, true, true, S, 4},
        {"up past an empty tile", 72, 100, 0, 1, true, true, S, 28},
        {"up into a slope", 40, 100, 0, 1, true, true, DL, 12},
        {"up through a slope", 40, 100, 0, 1, false, true, S, 76},
    };
    for (const Case& k : cases) {
        MapRay ray = mc.CastMapRay(k.x, k.y, k.xDir, k.yDir, k.slopes, k.damage);
        EXPECT_EQ(ray.contents, k.contents) << k.what;
        EXPECT_FLOAT_EQ(ray.distance, k.distance) << k.what;
    }
    // A ray with no direction would never leave its tile.
    EXPECT_FLOAT_EQ(mc.CastMapRay(37, CentreY(0), 0, 0, true, true).distance, 0);
}

TEST(GridPositions, TileAndOffsetOfAPosition) {
    struct Case {
        float x, y;
        int column, row;
        Vector3 centre;
        int xOffset, yOffset;
    };
    const std::vector<Case> cases = {
        {37, 100, 2, 4, {40, 104, 0}, -3, -4},     {0, 176, 0, 0, {8, 184, 0}, -8, -8},
        {15.9f, 160.1f, 0, 0, {8, 168, 0}, 7, -8}, {-0.5f, 176.5f, 0, 0, {8, 184, 0}, -8, -8},
        {-1, 177, -1, -1, {8, 184, 0}, -9, -7},  // remainders keep the dividend's sign
        {-17, -3, -2, 11, {-8, 8, 0}, -9, 5},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(MapContainer::XtoTilePos(k.x), k.column) << k.x;
        EXPECT_EQ(MapContainer::YtoTilePos(k.y), k.row) << k.y;
        EXPECT_EQ(MapContainer::CenterOfCurrentTile({k.x, k.y, 5}), k.centre) << k.x << ", " << k.y;
        EXPECT_EQ(MapContainer::XOffset(k.x), k.xOffset) << k.x;
        EXPECT_EQ(MapContainer::YOffset(k.y), k.yOffset) << k.y;
    }
}

TEST_F(GridTest, WaterfallOverlayMarksSingleTiles) {
    MapContainer& mc = LoadFixture();
    EXPECT_FALSE(mc.InWaterfallOverlay({104, 152, 0}));
    mc.SetWaterfallOverlay({100, 150, 0});
    EXPECT_TRUE(mc.InWaterfallOverlay({104, 152, 0}));
    EXPECT_TRUE(mc.InWaterfallOverlay({96, 159.9f, 0}));
    EXPECT_FALSE(mc.InWaterfallOverlay({112, 152, 0}));
    mc.CreateWaterfallOverlay();  // an overlay that exists stays as it is
    EXPECT_TRUE(mc.InWaterfallOverlay({104, 152, 0}));
    mc.SetWaterfallOverlay({-8, 152, 0});  // outside: nothing to mark
    EXPECT_FALSE(mc.InWaterfallOverlay({-8, 152, 0}));
    EXPECT_FALSE(mc.InWaterfallOverlay({200, 152, 0}));
}

// Positions far outside the map, or not numbers at all, must land outside the grid rather than
// on an arbitrary tile, and every position that fits an int keeps its plain truncated tile.
TEST_F(GridTest, FarAndInvalidPositionsLandOutsideTheGrid) {
    MapContainer& mc = LoadFixture();
    struct Case {
        float x, y;
    };
    const std::vector<Case> cases = {{1e30f, 100}, {-1e30f, 100}, {NaN, 100}, {INF, 100},  {-INF, 100},
                                     {72, 1e30f},  {72, -1e30f},  {72, NaN},  {3e9f, 100}, {72, -3e9f}};
    for (const Case& k : cases) {
        EXPECT_EQ(mc.MapContents(k.x, k.y), S) << k.x << ", " << k.y;
        EXPECT_FALSE(mc.InWaterfallOverlay({k.x, k.y, 0})) << k.x << ", " << k.y;
        mc.SetWaterfallOverlay({k.x, k.y, 0});
        for (int dir : {-1, 1}) {
            MapRay h = mc.CastMapRay(k.x, k.y, dir, 0, true, true), v = mc.CastMapRay(k.x, k.y, 0, dir, true, true);
            EXPECT_EQ(h.contents, S) << k.x << ", " << k.y;
            EXPECT_EQ(v.contents, S) << k.x << ", " << k.y;
        }
    }
    // Far right stays right of the grid, far left left of it; far down is below the last row.
    EXPECT_GT(MapContainer::XtoTilePos(1e30f), mc.mapWidth);
    EXPECT_GT(MapContainer::XtoTilePos(3e9f), mc.mapWidth);
    EXPECT_LT(MapContainer::XtoTilePos(-1e30f), 0);
    EXPECT_GT(MapContainer::YtoTilePos(-1e30f), mc.mapHeight);
    EXPECT_LT(MapContainer::YtoTilePos(1e30f), 0);
    EXPECT_LT(MapContainer::XtoTilePos(NaN), 0);
    for (int c = 0; c < mc.mapWidth; ++c)
        for (int r = 0; r < mc.mapHeight; ++r) EXPECT_FALSE(mc.waterfallOverlay[c][r]) << c << ", " << r;

    for (float v = -40000.0f; v <= 40000.0f; v += 0.75f) {
        ASSERT_EQ(MapContainer::XtoTilePos(v), static_cast<int>(v) >> 4) << v;
        ASSERT_EQ(MapContainer::YtoTilePos(v), static_cast<int>(176 - v) >> 4) << v;
        ASSERT_EQ(MapContainer::XOffset(v), static_cast<int>(v) % 16 - 8) << v;
    }
}
