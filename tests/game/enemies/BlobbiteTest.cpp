// The Blobbite: the route it traces round a one-tile and an L-shaped block and round a block that
// floats one tile over a floor, its travel round the
// loop at both steps, one placed with nothing to cling to, its shots up at a ball lined up over
// its head (and none with the ball beside it or while it rounds a corner), and its death.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "game/enemies/Blobbite.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/ProjectileSimple.h"

namespace {
eng::Vector3 TileCentre(int c, int r) { return {16.0f * c + 8, 168.0f - 16.0f * r, 0}; }

struct Node {
    int col, row, angle;
};
}  // namespace

class BlobbiteTest : public GroundEnemyTest {
protected:
    // A Blobbite at p with a pool of shots, set up.
    Blobbite* Blob(eng::Vector3 p, int shots = 0) {
        Blobbite* b = Spawn<Blobbite>(p, false);
        for (int i = 0; i < shots; ++i) pool.push_back(Shot<ProjectileSimple>(b, "BlobShot" + std::to_string(i)));
        Step();
        return b;
    }
    void ExpectRoute(const Blobbite* b, const std::vector<Node>& want) {
        ASSERT_EQ(b->destinations.size(), want.size());
        ASSERT_EQ(b->angles.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            const eng::Vector3 at = TileCentre(want[i].col, want[i].row);
            EXPECT_FLOAT_EQ(b->destinations[i].x, at.x) << "node " << i;
            EXPECT_FLOAT_EQ(b->destinations[i].y, at.y) << "node " << i;
            EXPECT_EQ(b->angles[i], want[i].angle) << "node " << i;
        }
    }
};

TEST_P(BlobbiteTest, TracesTheOutlineOfTheBlockItStartsOn) {
    struct Case {
        const char* block;
        std::vector<std::pair<int, int>> tiles;  // (column, row), rows counted down
        std::vector<Node> route;                 // from the start, above the block's top left
        int startRow = 4;
        bool floorUnder = false;  // a floor one tile under the block (rows 9 and 10 solid, its top at y 32)
    } cases[] = {
        {"one tile",
         {{10, 5}},
         {{10, 4, 0}, {9, 4, 0}, {9, 5, 45}, {9, 6, 90}, {10, 6, 45}, {11, 6, 180}, {11, 5, 45}, {11, 4, 270}}},
        // A column of two with a foot to the right: the inner corner above the foot is rounded
        // in place, so the node there is the one it turns on.
        {"L",
         {{10, 5}, {10, 6}, {11, 6}},
         {{10, 4, 0},
          {9, 4, 0},
          {9, 5, 45},
          {9, 6, 90},
          {9, 7, 90},
          {10, 7, 45},
          {11, 7, 180},
          {12, 7, 180},
          {12, 6, 45},
          {12, 5, 270},
          {11, 5, 45},
          {11, 4, 270}}},
        // Its block at y 48..64: it crawls the tunnel under the block and comes back up, never
        // taking the floor for its own.
        {"two tiles over a floor one tile below",
         {{10, 7}, {11, 7}},
         {{10, 6, 0},
          {9, 6, 0},
          {9, 7, 45},
          {9, 8, 90},
          {10, 8, 180},
          {11, 8, 180},
          {12, 8, 180},
          {12, 7, 45},
          {12, 6, 270},
          {11, 6, 45}},
         6,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        for (auto [col, row] : c.tiles) grid->map[col][row] = MapContainer::SOLID;
        if (c.floorUnder) Tiles(0, GRID_W - 1, FLOOR_ROW - 1, MapContainer::SOLID);
        eng::LogCapture log;
        Blobbite* b = Blob(TileCentre(10, c.startRow));
        EXPECT_FALSE(log.Contains("on the loose"));
        ExpectRoute(b, c.route);
        EXPECT_FLOAT_EQ(b->loopLength, 16.0f * c.route.size());
        // Once round the loop and it is back where it started, on its node path all the way.
        const float loop = b->loopLength / Blobbite::SPEED_WALK;
        float farthest = 0;
        for (int i = 0; i < Frames(loop); ++i) {
            Step();
            const eng::Vector3 p = b->transform()->position();
            float nearest = 1e9f;
            for (const eng::Vector3& n : b->destinations) nearest = std::min(nearest, (p - n).magnitude());
            farthest = std::max(farthest, nearest);
        }
        EXPECT_LE(farthest, 8.01f) << "never more than half a segment from a node";
        EXPECT_NEAR((b->transform()->position() - TileCentre(10, c.startRow)).magnitude(), 0,
                    Blobbite::SPEED_WALK * dt() + 0.01f);
        b->gameObject()->SetActive(false);
        for (auto [col, row] : c.tiles) grid->map[col][row] = MapContainer::EMPTY;
        if (c.floorUnder) Tiles(0, GRID_W - 1, FLOOR_ROW - 1, MapContainer::EMPTY);
    }
}

TEST_P(BlobbiteTest, CrawlsAlongItsSurfaceAtItsSpeedAndReportsTheFramesMove) {
    grid->map[10][5] = MapContainer::SOLID;
    Blobbite* b = Blob(TileCentre(10, 4));
    Step(3);
    const eng::Vector3 v = b->GetVel();
    // Along the top toward the left, one frame's travel, not a speed per second.
    EXPECT_NEAR(v.x, -Blobbite::SPEED_WALK * dt(), 1e-3f);
    EXPECT_NEAR(v.y, 0, 1e-4f);
    EXPECT_FLOAT_EQ(b->transform()->position().y, TileCentre(10, 4).y);
}

TEST_P(BlobbiteTest, TurnsToTheSurfaceOfTheNodeAfterTheNext) {
    grid->map[10][5] = MapContainer::SOLID;
    Blobbite* b = Blob(TileCentre(10, 4));
    EXPECT_FLOAT_EQ(b->transform()->rotation(), 0) << "head up on the block's top";
    struct Case {
        int nextNode, shown;  // the rotation after UpdateRotation with that next node
    } cases[] = {{2, 90}, {3, 90}, {4, 180}, {6, 270}, {7, 0}};
    for (const Case& c : cases) {
        b->nextNode = c.nextNode;
        b->UpdateRotation();
        EXPECT_FLOAT_EQ(b->transform()->rotation(), static_cast<float>(c.shown)) << "next node " << c.nextNode;
    }
    // A corner marker after the next node keeps the rotation it had.
    b->nextNode = 1;
    b->UpdateRotation();
    EXPECT_FLOAT_EQ(b->transform()->rotation(), 0);
}

TEST_P(BlobbiteTest, PlacedInTheOpenItStaysPutAndSaysSo) {
    eng::LogCapture log;
    Blobbite* b = Blob({200, 120, 0});
    EXPECT_FALSE(b->HasRoute());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("stays put"));
    Step(Frames(1));
    EXPECT_EQ(b->transform()->position(), (eng::Vector3{200, 120, 0}));
    EXPECT_EQ(b->GetVel(), eng::Vector3());
    EXPECT_EQ(log.Lines().size(), 1u) << "one line, not one a frame";
}

TEST_P(BlobbiteTest, ShootsUpAtABallLinedUpOverItsHeadEveryFifthOfASecond) {
    struct Case {
        const char* where;
        eng::Vector3 offset;  // of the ball from the crawler, kept each frame
        bool shoots;
    } cases[] = {
        {"100 above", {0, 100, 0}, true},  {"above, 12 aside", {12, 60, 0}, true},  {"only 6 above", {0, 6, 0}, false},
        {"beside it", {-50, 0, 0}, false}, {"above, 20 aside", {20, 60, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // On the floor, far from its corners: it crawls left along the top.
        Blobbite* b = Blob({400, ON_FLOOR_Y, 0}, 8);
        std::vector<int> at;
        int active = ActiveShots();
        for (int f = 1; f <= Frames(1); ++f) {
            PlaceBall(b->transform()->position() + c.offset);
            Step();
            if (ActiveShots() > active) at.push_back(f);
            active = ActiveShots();
        }
        if (!c.shoots) {
            EXPECT_TRUE(at.empty());
        } else {
            ASSERT_GE(at.size(), 4u);
            for (size_t i = 1; i < at.size(); ++i) {
                const int gap = at[i] - at[i - 1];
                EXPECT_GE(gap, Frames(Blobbite::BLOBBITE_SHOT_PAUSE));
                EXPECT_LE(gap, Frames(Blobbite::BLOBBITE_SHOT_PAUSE) + 1);
            }
        }
        b->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        pool.clear();
    }
}

TEST_P(BlobbiteTest, HoldsItsFireWhileTheNodeAfterTheNextIsACorner) {
    grid->map[10][5] = MapContainer::SOLID;
    // Its first segment leads to the node before the block's corner.
    Blobbite* b = Blob(TileCentre(10, 4), 4);
    int shots = 0, active = ActiveShots();
    for (int f = 0; f < Frames(0.35f); ++f) {
        PlaceBall(b->transform()->position() + eng::Vector3{0, 100, 0});
        Step();
        shots += ActiveShots() > active ? 1 : 0;
        active = ActiveShots();
    }
    EXPECT_EQ(shots, 0);
    EXPECT_FLOAT_EQ(b->xTrigRange, 0);
}

TEST_P(BlobbiteTest, AnyTouchKillsIt) {
    for (Side s : {Side::Front, Side::Back, Side::Above, Side::Below}) {
        PlaceBall(BALL_AWAY);  // nothing to shoot at: its pool is empty
        Blobbite* b = Blob({400, ON_FLOOR_Y, 0});
        EXPECT_EQ(Touch(b, s), Outcome::EnemyHurt) << Name(s);
        EXPECT_EQ(b->health, 0) << Name(s);
        b->gameObject()->SetActive(false);
    }
}

GROUND_ENEMY_STEPS(BlobbiteTest);

TEST(BlobbiteData, AnimationDataHoldsTheStatesItsCodePlays) { ExpectAnimationData("Blobbite"); }
