// Level 1-6 "Cave of Spiny Toadles": what its map holds once the game has loaded it, and the real
// executable playing it headless from its start to its exit with a recorded input script.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/enemies/Bladebug.h"
#include "game/enemies/Pogogo.h"
#include "game/enemies/Toadle.h"
#include "game/state/GameStateFixture.h"
#include "game/world/Ball.h"
#include "game/world/Gem.h"
#include "game/world/MapContainer.h"
#include "LevelRun.h"

namespace {

constexpr int LEVEL_SCENE = OverMaster::OFFSET_FIRST_LEVEL + 5;
constexpr int LEVEL_COLUMNS = 76;
constexpr int LEVEL_ROWS = 11;
constexpr float ROUTE_Y = 112;  // the ball's line, from the level's ball-height marker
// The script's line drifts a few units after the blue gem's nook; a hop that reaches this high
// can touch the ball on it.
constexpr float ROUTE_LOW = ROUTE_Y - 4;
// The ball touches what comes within its probes: one probe ahead of its centre, one to each side.
constexpr float BALL_REACH = Ball::HIT_DETECTION_SIZE * 2;
constexpr float CEILING_Y = 128;  // the underside of the ceiling along the route
constexpr float LEDGE_TOP = 64;   // where the raised ledges lift their Toadles
// The script sends the ball out through the right edge near frame 1420; the level ends about
// 20 frames later and its record is written then.
constexpr int RUN_FRAMES = 1650;
const std::string LEVEL5_SCRIPT = GLANCE_TEST_DATA "/scripts/level5.txt";

struct Hopper {
    const char* kind;
    eng::Vector3 at;
    float halfHeight;
    float reach[2];  // the top of its body at its highest jump, [normal, hard]
};

std::vector<Hopper> Hoppers() {
    std::vector<Hopper> out;
    for (Toadle* t : eng::GameObject::FindObjectsOfType<Toadle>()) {
        const eng::Vector3 p = t->transform()->position();
        const float h = HalfHeight(t);
        // On hard its jumps step through three heights, the first the highest.
        const float hard = t->SPEED_JUMP[1] * static_cast<float>(Toadle::TOADLE_JUMP_STEPS);
        out.push_back({"Toadle", p, h, {p.y + h + Apex(t->SPEED_JUMP[0], t->SPEED_FALL[0]),
                                        p.y + h + Apex(hard, t->SPEED_FALL[1])}});
    }
    for (Bladebug* b : eng::GameObject::FindObjectsOfType<Bladebug>()) {
        const eng::Vector3 p = b->transform()->position();
        const float h = HalfHeight(b);
        float reach[2];
        for (int d = 0; d < 2; ++d)
            reach[d] = p.y + h + Apex(b->SPEED_JUMP[d] * Bladebug::BLADEBUG_HIGH_JUMP, b->SPEED_FALL[d]);
        out.push_back({"Bladebug", p, h, {reach[0], reach[1]}});
    }
    for (Pogogo* g : eng::GameObject::FindObjectsOfType<Pogogo>()) {
        const eng::Vector3 p = g->transform()->position();
        const float h = HalfHeight(g);
        const float r = p.y + h + Apex(Pogogo::SPEED_JUMP, Pogogo::SPEED_FALL);
        out.push_back({"Pogogo", p, h, {r, r}});
    }
    return out;
}

class Level5 : public LevelScene<LEVEL_SCENE> {};

}  // namespace

TEST_F(Level5, TheSceneLoadsItsOwnMap) {
    ExpectOwnMap("levels/Level-1-6.tmj", LEVEL_COLUMNS, LEVEL_ROWS);
    // The way out: open from the ball's line to the ceiling in the last column.
    ExpectWayOutOpen(LEVEL_COLUMNS, ROUTE_Y - 8, CEILING_Y);
}

TEST_F(Level5, EveryHopperStandsOnFloorAndOnlyTheLedgeToadlesJumpIntoTheBallsLine) {
    std::vector<Hopper> hoppers = Hoppers();
    int toadles = 0, bladebugs = 0, pogogos = 0, onLedges = 0;
    for (const Hopper& h : hoppers) {
        SCOPED_TRACE(std::string(h.kind) + " at x " + std::to_string(h.at.x));
        std::string kind = h.kind;
        (kind == "Toadle" ? toadles : kind == "Bladebug" ? bladebugs : pogogos) += 1;
        // Resting on the floor: open where it stands, solid just under its feet.
        EXPECT_EQ(grid().MapContents(h.at.x, h.at.y), MapContainer::EMPTY);
        EXPECT_EQ(grid().MapContents(h.at.x, h.at.y - h.halfHeight - 1), MapContainer::SOLID);
        const bool onLedge = std::abs(h.at.y - h.halfHeight - LEDGE_TOP) < 0.5f;
        if (onLedge) {
            ++onLedges;
            // The twist: the ball's line is in its reach on both difficulties.
            EXPECT_EQ(kind, "Toadle");
            for (float reach : h.reach) EXPECT_GE(reach + BALL_REACH, ROUTE_LOW);
        } else {
            // Taught safely: the ball flies over it whatever it does.
            for (float reach : h.reach) EXPECT_LT(reach + BALL_REACH, ROUTE_LOW);
        }
    }
    EXPECT_GE(toadles, 3);
    EXPECT_GE(bladebugs, 1);
    EXPECT_GE(pogogos, 1);
    EXPECT_EQ(onLedges, 2);
}

TEST_F(Level5, EachLedgeLiesBetweenWallsTheBallCanWaitOver) {
    int ledges = 0;
    for (const Hopper& h : Hoppers()) {
        if (std::abs(h.at.y - h.halfHeight - LEDGE_TOP) >= 0.5f) continue;
        ++ledges;
        SCOPED_TRACE("ledge Toadle at x " + std::to_string(h.at.x));
        for (float dir : {-1.0f, 1.0f}) {
            // Along the ledge to the first wall that rises above it.
            float x = h.at.x;
            int steps = 0;
            while (grid().MapContents(x, LEDGE_TOP + 8) == MapContainer::EMPTY && steps++ < 16) x += dir * 16;
            ASSERT_EQ(grid().MapContents(x, LEDGE_TOP + 8), MapContainer::SOLID) << dir;
            // Room for the hop between the walls, and the wall's top under the ball's line with
            // the ceiling well above it: the ball can stop there.
            EXPECT_GE(std::abs(x - h.at.x), 32) << dir;
            EXPECT_EQ(grid().MapContents(x, ROUTE_LOW - 8), MapContainer::EMPTY) << dir;
            EXPECT_EQ(grid().MapContents(x, CEILING_Y - 4), MapContainer::EMPTY) << dir;
        }
    }
    EXPECT_EQ(ledges, 2);
}

TEST_F(Level5, ItHoldsThreeGreenGemsAndABlueOneInANookAboveTheLine) {
    int green = 0, blue = 0;
    for (Gem* gem : eng::GameObject::FindObjectsOfType<Gem>()) {
        (gem->isBlue ? blue : green) += 1;
        const eng::Vector3 p = gem->transform()->position();
        EXPECT_EQ(grid().MapContents(p.x, p.y), MapContainer::EMPTY) << p.x << "," << p.y;
        // The blue one off the line, above the ceiling the route runs under.
        if (gem->isBlue) {
            EXPECT_GT(p.y, CEILING_Y) << p.x;
        }
    }
    EXPECT_EQ(green, 3);
    EXPECT_EQ(blue, 1);
}

TEST(Level5Run, TheSceneFindsEverythingItUsesWithoutAPlaceholder) {
    ExpectRunsBrieflyWithoutPlaceholders(LEVEL_SCENE);
}

TEST(Level5Run, TheScriptWaitsOutTheLedgeToadlesAndReachesTheExitWithEveryGem) {
    const std::string dump = PlayLevelScript(LEVEL_SCENE, LEVEL5_SCRIPT, RUN_FRAMES);
    // Cleared with every gem: complete from the next map visit on, and the next level opens.
    ExpectClearedWithEveryGem(dump, 5);
}
