// Level 2-2 "Leafy Glade": what its map holds once the game has loaded it, and the real executable
// playing it headless from its start to its exit with a recorded input script.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LevelRun.h"
#include "engine/core/Transform.h"
#include "game/enemies/Beeder.h"
#include "game/enemies/Craw.h"
#include "game/enemies/Niche.h"
#include "game/enemies/ProjectileSimple.h"
#include "game/enemies/Weedler.h"
#include "game/state/GameStateFixture.h"
#include "game/world/Ball.h"
#include "game/world/Gem.h"
#include "game/world/MapContainer.h"
#include "game/world/SpikyVine.h"

namespace {

constexpr int LEVEL_SCENE = OverMaster::OFFSET_FIRST_LEVEL + 9;
constexpr int LEVEL_COLUMNS = 90;
constexpr int LEVEL_ROWS = 11;
constexpr float ROUTE_Y = 96;     // the ball's line, from the level's ball-height marker
constexpr float LOW_Y = 56;       // the line under the hanging rock and the low ceiling
constexpr float CEILING_Y = 128;  // the underside of the canopy, but for the blue gem's gap
constexpr float ROCK_FOOT = 80;   // the underside of the rock before the second vine and of the low ceiling
constexpr float BALL_REACH = Ball::HIT_DETECTION_SIZE * 2;
// The script sends the ball out through the right edge near frame 1640; the level ends about
// 20 frames later and its record is written then.
constexpr int RUN_FRAMES = 1900;
const std::string LEVEL9_SCRIPT = GLANCE_TEST_DATA "/scripts/level9.txt";

class Level9 : public LevelScene<LEVEL_SCENE> {
protected:
    static int Column(float x) { return MapContainer::XtoTilePos(x); }
    static int Row(float y) { return MapContainer::YtoTilePos(y); }
    // How far a weed's aimed shot flies before it burns out, from the weed's own pool.
    static float ShotRange(const Weedler* w) {
        const ProjectileSimple* shot =
            w->projectile.empty() || !w->projectile[0] ? nullptr : w->projectile[0]->GetComponent<ProjectileSimple>();
        return shot ? shot->SPEED[0] * shot->BURNOUT_TIME[0] : 0;
    }
    static float UpY(const Weedler* w) { return w->upPos.y + Weedler::WEEDLER_LAUNCH_DROP; }
};

}  // namespace

TEST_F(Level9, TheSceneLoadsItsOwnMap) { ExpectOwnMap("levels/Level-2-2.tmj", LEVEL_COLUMNS, LEVEL_ROWS); }

TEST_F(Level9, EveryPlantOfTheGladeIsPlaced) {
    const struct {
        const char* kind;
        size_t count;
        size_t least;
    } cases[] = {
        {"Beeder", eng::GameObject::FindObjectsOfType<Beeder>().size(), 3},
        {"Weedler", eng::GameObject::FindObjectsOfType<Weedler>().size(), 3},
        {"Niche", eng::GameObject::FindObjectsOfType<Niche>().size(), 1},
        {"Craw", eng::GameObject::FindObjectsOfType<Craw>().size(), 2},
    };
    for (const auto& c : cases) EXPECT_GE(c.count, c.least) << c.kind;
}

TEST_F(Level9, EachCrawlerClimbsAVineThatBarsItsColumnFromFloorToCeiling) {
    std::set<std::pair<int, int>> vines;
    for (SpikyVine* v : eng::GameObject::FindObjectsOfType<SpikyVine>()) {
        const eng::Vector3 p = v->transform()->position();
        vines.insert({Column(p.x), Row(p.y)});
    }
    std::vector<Beeder*> crawlers = eng::GameObject::FindObjectsOfType<Beeder>();
    ASSERT_EQ(crawlers.size(), 3u);
    for (Beeder* b : crawlers) {
        const eng::Vector3 p = b->transform()->position();
        // On the vine's near side, where the ball comes from.
        EXPECT_EQ(b->facing.x, -1) << p.x;
        const float x = p.x + Beeder::BEEDER_VINE_OFFSET;
        int low = Row(p.y), high = Row(p.y);
        while (grid().TileAt(Column(x), low + 1) != MapContainer::SOLID && low < LEVEL_ROWS) ++low;
        while (grid().TileAt(Column(x), high - 1) != MapContainer::SOLID && high > 0) --high;
        // Rows count down from the top: every open cell from the ceiling to the floor is vine.
        ASSERT_LT(low, LEVEL_ROWS) << "a floor under " << x;
        ASSERT_GT(high, 0) << "a ceiling over " << x;
        for (int row = high; row <= low; ++row)
            EXPECT_TRUE(vines.count({Column(x), row})) << "the vine at " << x << " leaves row " << row << " open";
    }
}

TEST_F(Level9, TheTurretGuardsTheSecondVineOnTheLineButNotUnderTheRock) {
    std::vector<Niche*> turrets = eng::GameObject::FindObjectsOfType<Niche>();
    ASSERT_EQ(turrets.size(), 1u);
    const Niche* n = turrets[0];
    const eng::Vector3 p = n->transform()->position();
    EXPECT_EQ(n->facing.x, 1) << "faces on, toward the vine";
    EXPECT_EQ(grid().MapContents(p.x - 16, p.y), MapContainer::SOLID) << "the niche's back";
    EXPECT_EQ(grid().MapContents(p.x, p.y + 16), MapContainer::SOLID) << "the niche's roof";
    const Beeder* guarded = nullptr;
    for (Beeder* b : eng::GameObject::FindObjectsOfType<Beeder>()) {
        const float dx = b->transform()->position().x - p.x;
        if (dx > 0 && dx < static_cast<float>(n->X_RANGE[0])) guarded = b;
    }
    ASSERT_NE(guarded, nullptr) << "a crawler in the turret's reach";
    const float band = static_cast<float>(n->Y_RANGE[0]);
    EXPECT_LT(std::fabs(ROUTE_Y - p.y), band) << "a ball waiting on the line is fired at";
    EXPECT_GE(std::fabs(LOW_Y - p.y), band) << "a ball on the low line is not";
    // The low line runs open from before the rock to the guarded vine.
    for (float x = p.x - 48; x < guarded->transform()->position().x - 8; x += 8)
        EXPECT_EQ(grid().MapContents(x, LOW_Y), MapContainer::EMPTY) << x;
    // The rock the turret sits in hangs down to its foot, over the low line.
    EXPECT_EQ(grid().MapContents(p.x - 16, ROCK_FOOT + 8), MapContainer::SOLID);
    EXPECT_EQ(grid().MapContents(p.x - 16, ROCK_FOOT - 8), MapContainer::EMPTY);
    EXPECT_GT(ROCK_FOOT - LOW_Y, BALL_REACH);
}

TEST_F(Level9, WeedsUnderTheLineFallShortAndTheGuardOfTheLastVineDoesNot) {
    std::vector<Weedler*> weeds = eng::GameObject::FindObjectsOfType<Weedler>();
    ASSERT_GE(weeds.size(), 3u);
    int meadow = 0, guards = 0;
    for (Weedler* w : weeds) {
        const eng::Vector3 p = w->transform()->position();
        const float range = ShotRange(w);
        ASSERT_GT(range, 0) << p.x;
        EXPECT_EQ(grid().MapContents(p.x, p.y), MapContainer::SOLID) << "hides inside the floor at " << p.x;
        EXPECT_EQ(grid().MapContents(p.x, p.y + 16), MapContainer::EMPTY) << "rises into the open at " << p.x;
        if (grid().MapContents(p.x, ROUTE_Y) == MapContainer::EMPTY) {
            ++meadow;
            EXPECT_LT(UpY(w) + range, ROUTE_Y - BALL_REACH) << p.x;
        }
        for (Beeder* b : eng::GameObject::FindObjectsOfType<Beeder>()) {
            const float ahead = b->transform()->position().x - p.x;
            if (ahead > 0 && ahead < 64) {
                ++guards;
                EXPECT_GT(UpY(w) + range, LOW_Y + BALL_REACH) << "its shots reach a ball waiting over it";
            }
        }
    }
    EXPECT_GE(meadow, 2);
    EXPECT_EQ(guards, 1);
}

TEST_F(Level9, TheSecondLureWaitsUnderAGreenGemJustOutOfItsReach) {
    std::vector<Craw*> lures = eng::GameObject::FindObjectsOfType<Craw>();
    ASSERT_GE(lures.size(), 2u);
    int baited = 0;
    for (Craw* c : lures) {
        const eng::Vector3 p = c->transform()->position();
        EXPECT_EQ(grid().MapContents(p.x, p.y), MapContainer::SOLID) << "lies in the floor at " << p.x;
        EXPECT_EQ(grid().MapContents(p.x, p.y + 16), MapContainer::EMPTY) << p.x;
        // A ball this high never sets it off: the line is safe over every lure.
        EXPECT_GT(ROUTE_Y - p.y, Craw::CRAW_REACH_Y) << p.x;
        for (Gem* g : eng::GameObject::FindObjectsOfType<Gem>()) {
            const eng::Vector3 q = g->transform()->position();
            if (g->isBlue || std::fabs(q.x - p.x) >= Craw::CRAW_REACH_X) continue;
            ++baited;
            // A ball that stops on the gem stays out of reach; one that drops on to the floor does not.
            EXPECT_GT(q.y - BALL_REACH - p.y, Craw::CRAW_REACH_Y);
            EXPECT_LT(q.y - BALL_REACH - p.y, ROUTE_Y - p.y);
        }
    }
    EXPECT_EQ(baited, 1);
}

TEST_F(Level9, ThreeGreenGemsAndTheBlueOneUpInAGapInTheCanopy) {
    int green = 0, blue = 0;
    for (Gem* gem : eng::GameObject::FindObjectsOfType<Gem>()) {
        const eng::Vector3 p = gem->transform()->position();
        EXPECT_EQ(grid().MapContents(p.x, p.y), MapContainer::EMPTY) << p.x << "," << p.y;
        if (gem->isBlue) {
            ++blue;
            EXPECT_GT(p.y, CEILING_Y) << "above the canopy's underside";
            EXPECT_EQ(grid().MapContents(p.x - 24, p.y), MapContainer::SOLID);
            EXPECT_EQ(grid().MapContents(p.x + 24, p.y), MapContainer::SOLID);
        } else {
            ++green;
        }
    }
    EXPECT_EQ(green, 3);
    EXPECT_EQ(blue, 1);
}

TEST(Level9Run, TheSceneRunsHeadlessWithoutErrorLines) {
    ExpectRunsBrieflyWithoutLines(LEVEL_SCENE, "warning");
}

TEST(Level9Run, TheScriptWithersEveryVineTakesEveryGemAndReachesTheExit) {
    const std::string dump = PlayLevelScript(LEVEL_SCENE, LEVEL9_SCRIPT, RUN_FRAMES);
    ExpectClearedWithEveryGem(dump, 9);
}
