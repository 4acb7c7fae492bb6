// Level 5-2 "Plains of Combat": what its map holds once the game has loaded it, and the real
// executable playing it headless from its start to its exit with a recorded input script.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/enemies/Blobbite.h"
#include "game/enemies/Morningstar.h"
#include "game/enemies/TubulonII.h"
#include "game/state/GameStateFixture.h"
#include "game/world/Gem.h"
#include "LevelRun.h"

namespace {

constexpr int LEVEL = 34;
constexpr int LEVEL_SCENE = OverMaster::OFFSET_FIRST_LEVEL + LEVEL;
constexpr int LEVEL_COLUMNS = 114;
constexpr int LEVEL_ROWS = 11;
constexpr float ROUTE_Y = 112;       // the ball's line, from the level's ball-height marker
constexpr float BALL_CLEARANCE = 8;  // about the ball's radius
constexpr float CEILING_Y = 128;     // the underside of the ceiling along the line
constexpr float FLOOR_Y = 32;        // the top of the plain
// The script leaves through the right edge near frame 2220; the record is written some 20 later.
constexpr int RUN_FRAMES = 2500;
const std::string LEVEL34_SCRIPT = GLANCE_TEST_DATA "/scripts/level34.txt";

class Level34 : public LevelScene<LEVEL_SCENE> {
protected:
    // A flail sunk below the plain: the twist.
    static bool Sunk(Morningstar* m) { return m->transform()->position().y < FLOOR_Y; }
    static eng::Vector3 Pivot(Morningstar* m) {
        return m->transform()->position() + eng::Vector3{m->projectileLaunchOffset.x, 0, 0};
    }
    static float HeadRadius(Morningstar* m) { return m->star->GetComponent<eng::CircleCollider2D>()->radius(); }
    static std::vector<TubulonII*> TopTubes() {
        std::vector<TubulonII*> out;
        for (TubulonII* t : eng::GameObject::FindObjectsOfType<TubulonII>())
            if (t->onTop) out.push_back(t);
        return out;
    }
    static bool PlugsTheLine(TubulonII* t) {
        const float y = t->transform()->position().y;
        const float half = HalfHeight(t);
        return y - half < ROUTE_Y && ROUTE_Y < y + half;
    }
};

}  // namespace

TEST_F(Level34, TheSceneLoadsItsOwnMap) {
    ExpectOwnMap("levels/Level-5-2.tmj", LEVEL_COLUMNS, LEVEL_ROWS);
    // The way out: open from the ball's line to the ceiling in the last column.
    ExpectWayOutOpen(LEVEL_COLUMNS, ROUTE_Y - BALL_CLEARANCE, CEILING_Y);
}

TEST_F(Level34, EveryCrawlerCirclesAFloatingBlockBelowTheLine) {
    const std::vector<Blobbite*> crawlers = eng::GameObject::FindObjectsOfType<Blobbite>();
    ASSERT_GE(crawlers.size(), 2u);
    for (Blobbite* b : crawlers) {
        SCOPED_TRACE(b->gameObject()->name);
        ASSERT_TRUE(b->HasRoute());
        // A closed round of a small block: a crawler wedged between block and plain follows the
        // plain instead, for ever.
        EXPECT_LE(b->destinations.size(), 16u);
        for (const eng::Vector3& node : b->destinations) {
            EXPECT_LT(node.y + BALL_CLEARANCE, ROUTE_Y - BALL_CLEARANCE) << node.x;
            EXPECT_GT(node.y, FLOOR_Y + 16) << node.x << ": it never crawls the plain";
        }
    }
}

TEST_F(Level34, FlailsSwingUnderTheLineAndTheSunkOneCannotThrowIntoItsOpening) {
    const std::vector<Morningstar*> flails = eng::GameObject::FindObjectsOfType<Morningstar>();
    ASSERT_GE(flails.size(), 3u);
    int sunk = 0;
    for (Morningstar* m : flails) {
        SCOPED_TRACE(m->gameObject()->name);
        const eng::Vector3 p = Pivot(m);
        const float r = HeadRadius(m);
        EXPECT_TRUE(Solid(p.x, p.y - 16)) << "it stands on rock";
        // The circles never reach a ball flying the line, on either difficulty.
        for (int d = 0; d < 2; ++d) EXPECT_LT(p.y + m->FAR_DIST[d] + r, ROUTE_Y - BALL_CLEARANCE) << d;
        if (!Sunk(m)) continue;
        ++sunk;
        // Up in the opening over its pit the ball waits beyond its throw, then dives through a
        // green gem onto it.
        const float roof = CeilingAbove(p.x, ROUTE_Y);
        EXPECT_GT(roof, CEILING_Y + 8) << "an opening in the ceiling";
        for (int d = 0; d < 2; ++d) EXPECT_LT(p.y + m->ATTACK_DIST[d] + r, roof - 2 * BALL_CLEARANCE) << d;
        const float x = m->transform()->position().x;
        int onTheDive = 0;
        for (Gem* gem : eng::GameObject::FindObjectsOfType<Gem>()) {
            const eng::Vector3 g = gem->transform()->position();
            onTheDive += !gem->isBlue && g.x == x && g.y > p.y && g.y < ROUTE_Y ? 1 : 0;
        }
        EXPECT_EQ(onTheDive, 1);
    }
    EXPECT_EQ(sunk, 1);
}

TEST_F(Level34, TubeColumnsFireBelowTheLineButOnePlugsItBehindHangingRock) {
    const std::vector<TubulonII*> tubes = TopTubes();
    ASSERT_GE(tubes.size(), 3u);
    int gates = 0;
    for (TubulonII* t : tubes) {
        SCOPED_TRACE(t->gameObject()->name);
        const eng::Vector3 p = t->transform()->position();
        const float half = HalfHeight(t);
        // Built down to the rock it stands on, a tube every 32 units.
        const float bottom = p.y - half - TubulonII::TUBULONII_SPACING * static_cast<float>(t->children.size());
        EXPECT_TRUE(Solid(p.x, bottom - 8));
        EXPECT_FALSE(Solid(p.x, bottom + 8));
        if (!PlugsTheLine(t)) {
            EXPECT_LT(p.y + half, ROUTE_Y - BALL_CLEARANCE) << "its top under the line";
            continue;
        }
        ++gates;
        EXPECT_TRUE(t->children.empty()) << "one tube on a post: two broken gems bring it down";
        // Left of it, across a bay the ball can rise in, rock hangs through the line: the shots,
        // flat along the line, break on it while the ball passes under.
        float x = p.x - 16;
        while (x > 0 && !Solid(x, ROUTE_Y)) x -= 1;
        const float bay = p.x - 12 - x;
        EXPECT_GE(bay, 2 * BALL_CLEARANCE + 8) << "room to rise";
        EXPECT_LE(bay, 48.0f) << "narrow: the struck ball rebounds between rock and tube";
        float foot = ROUTE_Y;
        while (Solid(x - 8, foot - 1)) foot -= 1;
        EXPECT_GT(foot - 2 * BALL_CLEARANCE, FLOOR_Y + 2 * BALL_CLEARANCE) << "room under the rock";
    }
    EXPECT_EQ(gates, 1);
}

TEST_F(Level34, ItHoldsThreeGreenGemsAndABlueOneInAGuardedOpeningAboveTheLine) {
    int green = 0, blue = 0;
    for (Gem* gem : eng::GameObject::FindObjectsOfType<Gem>()) {
        (gem->isBlue ? blue : green) += 1;
        const eng::Vector3 p = gem->transform()->position();
        EXPECT_FALSE(Solid(p.x, p.y)) << p.x << "," << p.y;
        if (gem->isBlue) {
            EXPECT_GT(p.y, CEILING_Y) << "off the line, above the ceiling's underside";
            EXPECT_TRUE(Solid(p.x - 24, p.y));
            EXPECT_TRUE(Solid(p.x + 24, p.y));
            // Guarded: a crawler's round passes under the climb to it, close enough to spit at it.
            int guards = 0;
            for (Blobbite* b : eng::GameObject::FindObjectsOfType<Blobbite>())
                for (const eng::Vector3& node : b->destinations)
                    if (std::abs(node.x - p.x) < Blobbite::BLOBBITE_TRIGGER_NEAR && node.y < ROUTE_Y) {
                        ++guards;
                        break;
                    }
            EXPECT_EQ(guards, 1);
        }
    }
    EXPECT_EQ(green, 3);
    EXPECT_EQ(blue, 1);
}

TEST(Level34Run, TheSceneRunsHeadlessWithoutErrorLines) {
    ExpectRunsBrieflyWithoutLines(LEVEL_SCENE, "warning");
}

TEST(Level34Run, TheScriptWaitsOutEachFighterBeatsThePitsFlailBreaksTheGateAndTakesEveryGem) {
    const std::string dump = PlayLevelScript(LEVEL_SCENE, LEVEL34_SCRIPT, RUN_FRAMES);
    ExpectClearedWithEveryGem(dump, LEVEL);
}
