// Level 5-1 "Lava Field": what its map holds once the game has loaded it, and the real executable
// playing it headless from its start to its exit with a recorded input script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/enemies/Frask.h"
#include "game/enemies/ProjectileSalamander.h"
#include "game/enemies/Salamander.h"
#include "game/enemies/ShortFuse.h"
#include "game/enemies/SpikeBug.h"
#include "game/state/GameStateFixture.h"
#include "game/world/Gem.h"
#include "game/world/MapContainer.h"
#include "LevelRun.h"

namespace {

constexpr int LEVEL = 33;
constexpr int LEVEL_SCENE = OverMaster::OFFSET_FIRST_LEVEL + LEVEL;
constexpr int LEVEL_COLUMNS = 116;
constexpr int LEVEL_ROWS = 11;
constexpr float ROUTE_Y = 112;       // the ball's line, from the level's ball-height marker
constexpr float BALL_CLEARANCE = 8;  // about the ball's radius
constexpr float LINE_BOTTOM = ROUTE_Y - BALL_CLEARANCE;
constexpr float CEILING_Y = 128;     // the underside of the ceiling along the line
constexpr float DEG = 3.14159265f / 180;
constexpr float RING_RISE = 5;       // a fuse's ring starts this far above its centre
// The script leaves through the right edge near frame 2520; the record is written some 20 later.
constexpr int RUN_FRAMES = 2800;
const std::string LEVEL33_SCRIPT = GLANCE_TEST_DATA "/scripts/level33.txt";

// A pen: the walls either side of an enemy's floor, as the grid reads them.
struct Pen {
    float left = 0, right = 0;  // the inner faces of its walls
    float wallTop[2] = {};      // the top of the left and the right wall
};

class Level33 : public LevelScene<LEVEL_SCENE> {
protected:
    int At(float x, float y) { return grid().MapContents(x, y); }
    // Up from (x, y) to the first open cell: the top of the rock there.
    float TopOfRock(float x, float y) {
        while (y < CEILING_Y && At(x, y) == MapContainer::SOLID) y += 1;
        return y;
    }
    // From an enemy standing at p, along its row to the wall on each side.
    Pen PenAround(eng::Vector3 p) {
        Pen pen;
        float x[2] = {p.x, p.x};
        for (int side = 0; side < 2; ++side) {
            const float dir = side == 0 ? -1.0f : 1.0f;
            int steps = 0;
            while (At(x[side], p.y) == MapContainer::EMPTY && steps++ < 8) x[side] += dir * 16;
            pen.wallTop[side] = TopOfRock(x[side], p.y);
        }
        pen.left = std::floor(x[0] / 16) * 16 + 16;
        pen.right = std::floor(x[1] / 16) * 16;
        return pen;
    }
    static std::vector<Salamander*> SalamandersLeftToRight() {
        std::vector<Salamander*> out = eng::GameObject::FindObjectsOfType<Salamander>();
        std::sort(out.begin(), out.end(), [](Salamander* a, Salamander* b) { return a->basePos.x < b->basePos.x; });
        return out;
    }
};

}  // namespace

TEST_F(Level33, TheSceneLoadsItsOwnMap) {
    ExpectOwnMap("levels/Level-5-1.tmj", LEVEL_COLUMNS, LEVEL_ROWS);
    // The way out: open from the ball's line to the ceiling in the last column.
    ExpectWayOutOpen(LEVEL_COLUMNS, LINE_BOTTOM, CEILING_Y);
}

TEST_F(Level33, EveryFireOfTheFieldIsPlaced) {
    EXPECT_GE(eng::GameObject::FindObjectsOfType<Salamander>().size(), 4u);
    EXPECT_GE(eng::GameObject::FindObjectsOfType<ShortFuse>().size(), 1u);
    EXPECT_GE(eng::GameObject::FindObjectsOfType<SpikeBug>().size(), 1u);
    EXPECT_GE(eng::GameObject::FindObjectsOfType<Frask>().size(), 1u);
}

TEST_F(Level33, EverySalamanderLurksInLavaAndOnlyTheFirstOnesDropsStayUnderTheLine) {
    const std::vector<Salamander*> salamanders = SalamandersLeftToRight();
    ASSERT_GE(salamanders.size(), 4u);
    for (size_t i = 0; i < salamanders.size(); ++i) {
        Salamander* s = salamanders[i];
        const eng::Vector3 base = s->basePos;
        SCOPED_TRACE("salamander at x " + std::to_string(base.x));
        // In a pool wide enough for its sway, on rock: the grid reads the lava as damage.
        for (float dx : {-16.0f, 0.0f, 16.0f}) EXPECT_EQ(At(base.x + dx, base.y + 4), MapContainer::DAMAGE) << dx;
        EXPECT_EQ(At(base.x, base.y - 4), MapContainer::SOLID);
        // Its own leap stays under the ball's line on normal: only its drops can reach it.
        EXPECT_LT(base.y + Apex(s->JUMPSPEED[0], s->FALLSPEED[0]) + HalfHeight(s), LINE_BOTTOM);
        ASSERT_FALSE(s->projectile.empty());
        const float dropRadius = s->projectile[0]->GetComponent<eng::CircleCollider2D>()->radius();
        const float dropsTop = base.y + Salamander::SALAMANDER_SURFACE + Salamander::SALAMANDER_LAUNCH_RISE +
                               Apex(Salamander::SALAMANDER_DROP_SPEED_Y, ProjectileSalamander::SPEED_FALL) +
                               dropRadius;
        // The lesson first, harmless; every pool after it throws its drops through the line.
        if (i == 0)
            EXPECT_LT(dropsTop, LINE_BOTTOM);
        else
            EXPECT_GT(dropsTop, LINE_BOTTOM);
    }
}

TEST_F(Level33, TheFuseAndTheSpikedWalkerPaceWalledPensThatCatchTheirFlattestShots) {
    struct Walker {
        const char* kind;
        Enemy* enemy;
        float launchY;
        std::vector<float> elevations;  // above the horizontal, of the shots its walls must stop
    };
    std::vector<Walker> walkers;
    for (ShortFuse* f : eng::GameObject::FindObjectsOfType<ShortFuse>()) {
        // The ring: a shot every 360/n degrees from straight up; the walls stop those under 45.
        std::vector<float> low;
        for (int k = 0; k < ShortFuse::FUSE_SHOTS; ++k) {
            const float elevation = 90 - 360.0f * static_cast<float>(k) / ShortFuse::FUSE_SHOTS;
            if (elevation > 0 && elevation < 45) low.push_back(elevation);
        }
        walkers.push_back({"ShortFuse", f, f->transform()->position().y + RING_RISE, low});
    }
    for (SpikeBug* b : eng::GameObject::FindObjectsOfType<SpikeBug>())
        walkers.push_back({"SpikeBug", b, b->transform()->position().y + SpikeBug::SPIKEBUG_LAUNCH_DROP, {45.0f}});
    ASSERT_GE(walkers.size(), 2u);
    for (const Walker& w : walkers) {
        const eng::Vector3 p = w.enemy->transform()->position();
        SCOPED_TRACE(std::string(w.kind) + " at x " + std::to_string(p.x));
        ASSERT_FALSE(w.elevations.empty());
        EXPECT_EQ(At(p.x, p.y - HalfHeight(w.enemy) - 1), MapContainer::SOLID) << "stands on the floor";
        const Pen pen = PenAround(p);
        const float width = pen.right - pen.left;
        EXPECT_GE(width, 32) << "room to walk";
        EXPECT_LE(width, 80) << "a pen, not the whole floor";
        // The farthest a shot flies to a wall: from the other end of the pen.
        const float reach = width - HalfWidth(w.enemy);
        for (float top : pen.wallTop) {
            EXPECT_LT(top, LINE_BOTTOM) << "the ball flies over the wall";
            // From anywhere in the pen a flat shot meets the far wall under its top.
            for (float e : w.elevations) EXPECT_GT(top, w.launchY + reach * std::tan(e * DEG)) << e;
        }
    }
}

TEST_F(Level33, ThreeGreenGemsAndABlueOneEachPastAFire) {
    ShortFuse* fuse = eng::GameObject::FindObjectOfType<ShortFuse>();
    Frask* flask = eng::GameObject::FindObjectOfType<Frask>();
    ASSERT_NE(fuse, nullptr);
    ASSERT_NE(flask, nullptr);
    const eng::Vector3 f = fuse->transform()->position();
    const eng::Vector3 k = flask->transform()->position();
    const Pen pen = PenAround(f);
    int green = 0, blue = 0, inPen = 0, overFlask = 0;
    for (Gem* gem : eng::GameObject::FindObjectsOfType<Gem>()) {
        const eng::Vector3 p = gem->transform()->position();
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(At(p.x, p.y), MapContainer::EMPTY);
        if (gem->isBlue) {
            ++blue;
            // Off the line: in a nook cut into the ceiling, rock either side of it.
            EXPECT_GT(p.y, CEILING_Y);
            EXPECT_EQ(At(p.x - 40, p.y), MapContainer::SOLID);
            EXPECT_EQ(At(p.x + 40, p.y), MapContainer::SOLID);
            continue;
        }
        ++green;
        // Down in the fuse's pen, under its walls' tops: the ball dips in once it has burst.
        inPen += p.x > pen.left && p.x < pen.right && p.y < std::min(pen.wallTop[0], pen.wallTop[1]) ? 1 : 0;
        // Between the flask's head and the line: the ball takes it on its way down onto the flask.
        overFlask += std::abs(p.x - k.x) < 4 && p.y > k.y + HalfHeight(flask) && p.y < LINE_BOTTOM ? 1 : 0;
    }
    EXPECT_EQ(green, 3);
    EXPECT_EQ(blue, 1);
    EXPECT_EQ(inPen, 1);
    EXPECT_EQ(overFlask, 1);
    // The flask keeps to the top of its one-tile pillar, its head under the line.
    EXPECT_LT(k.y + HalfHeight(flask), LINE_BOTTOM);
    const float feet = k.y - HalfHeight(flask);
    EXPECT_EQ(At(k.x, feet - 2), MapContainer::SOLID);
    for (float dx : {-16.0f, 16.0f}) EXPECT_EQ(At(k.x + dx, feet - 8), MapContainer::EMPTY) << dx;
}

TEST(Level33Run, TheSceneRunsHeadlessWithoutErrorLines) {
    ExpectRunsBrieflyWithoutLines(LEVEL_SCENE, "warning");
}

TEST(Level33Run, TheScriptWaitsOutEveryFireAndReachesTheExitWithEveryGem) {
    const std::string dump = PlayLevelScript(LEVEL_SCENE, LEVEL33_SCRIPT, RUN_FRAMES);
    ExpectClearedWithEveryGem(dump, LEVEL);
}
