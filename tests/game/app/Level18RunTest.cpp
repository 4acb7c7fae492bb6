// Level 3-2 "Shallow Sea": what its map holds once the game has loaded it (the tide, the urchins it
// covers and uncovers, the face columns, the trap bubbles under spikes, the two spiked channels, one
// short enough for an ebb and one not), and the real executable playing it headless from its start
// to its exit with a recorded script.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "LevelRun.h"
#include "engine/core/Transform.h"
#include "game/enemies/DurrchinTidal.h"
#include "game/enemies/TrubbleBubble.h"
#include "game/enemies/Tubulon.h"
#include "game/enemies/TubulonBlock.h"
#include "game/state/GameStateFixture.h"
#include "game/world/Ball.h"
#include "game/world/Gem.h"
#include "game/world/MapContainer.h"
#include "game/world/TidalWaterOverlay.h"

namespace {

constexpr int LEVEL_INDEX = 18;
constexpr int LEVEL_SCENE = OverMaster::OFFSET_FIRST_LEVEL + LEVEL_INDEX;
constexpr int LEVEL_COLUMNS = 104;
constexpr int LEVEL_ROWS = 11;
constexpr float ROUTE_Y = 112;   // the ball's line, from the level's ball-height marker
constexpr float EBB_Y = 8;       // the still water, from the water marker
constexpr float FLOOD_Y = 104;   // the tide's high point, from the tide marker
constexpr float CHANNEL_Y = 56;  // the script's line through the channels
constexpr float SPIKES_Y = 88;   // the row of spikes under the curtains
constexpr float BALL_REACH = Ball::HIT_DETECTION_SIZE * 2;
constexpr float PI = 3.14159265f;
// The script sends the ball out through the right edge near frame 2120; the level ends about
// 20 frames later and its record is written then.
constexpr int RUN_FRAMES = 2300;
const std::string LEVEL18_SCRIPT = GLANCE_TEST_DATA "/scripts/level18.txt";

class Level18 : public LevelScene<LEVEL_SCENE> {
protected:
    // Seconds per tide on normal: the timer runs 4 pi per swing.
    float TidePeriod() { return 4 * PI / master().waterTideRate; }
    // How long in each swing the water stays below y.
    float DryTime(float y) {
        const float c = (y - master().baseWaterLevel) / master().waterTide;
        return TidePeriod() * (1 - std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))) / PI);
    }
};

}  // namespace

TEST_F(Level18, TheSceneLoadsItsOwnMapAndItsTideSwingsUnderTheLine) {
    ExpectOwnMap("levels/Level-3-2.tmj", LEVEL_COLUMNS, LEVEL_ROWS);
    EXPECT_FLOAT_EQ(master().baseWaterLevel - master().waterTide, EBB_Y);
    EXPECT_FLOAT_EQ(master().baseWaterLevel + master().waterTide, FLOOD_Y);
    // The flood stays under the ball's line, where it starts and flies between the channels.
    EXPECT_LT(master().baseWaterLevel + master().waterTide, ROUTE_Y);
    EXPECT_FLOAT_EQ(eng::GameObject::Find("Ball")->transform()->position().y, ROUTE_Y);
    ASSERT_TRUE(master().waterObject);
    EXPECT_NE(master().waterObject->GetComponent<TidalWaterOverlay>(), nullptr) << "the tidal overlay shows the water";
    // The way out is open along the line.
    EXPECT_EQ(grid().MapContents(LEVEL_COLUMNS * 16.0f - 8, ROUTE_Y), MapContainer::EMPTY);
}

TEST_F(Level18, EveryTidalUrchinIsCoveredAtTheFloodAndBareAtTheEbbAndHoldsOnToRock) {
    std::vector<DurrchinTidal*> urchins = eng::GameObject::FindObjectsOfType<DurrchinTidal>();
    ASSERT_GE(urchins.size(), 6u);
    for (DurrchinTidal* u : urchins) {
        const eng::Vector3 p = u->transform()->position();
        SCOPED_TRACE("urchin at x " + std::to_string(p.x));
        EXPECT_GT(p.y, EBB_Y) << "the ebb leaves it dry";
        EXPECT_LT(p.y, FLOOD_Y) << "the flood covers it";
        const bool onRock = grid().MapContents(p.x, p.y - 16) == MapContainer::SOLID;
        const bool underRock = grid().MapContents(p.x, p.y + 16) == MapContainer::SOLID;
        EXPECT_TRUE(onRock || underRock);
        EXPECT_EQ(u->state, DurrchinTidal::ST_SPIKES) << "the tide begins high";
    }
}

TEST_F(Level18, TheFaceColumnsStandOnTheFloorAndFireBelowTheLine) {
    int masters = 0, faces = 0;
    for (TubulonBlock* b : eng::GameObject::FindObjectsOfType<TubulonBlock>()) {
        if (!b->isMaster) continue;
        ++masters;
        const eng::Vector3 p = b->transform()->position();
        SCOPED_TRACE("column at x " + std::to_string(p.x));
        EXPECT_GE(b->originalCount, 3) << "a column of blocks down to the floor";
        EXPECT_EQ(grid().MapContents(p.x, p.y - 16 * (b->originalCount + 1)), MapContainer::SOLID);
        // The top face's shot flies along its row: clear of the ball on its line.
        EXPECT_LT(p.y + 8 + BALL_REACH, ROUTE_Y);
    }
    for (Tubulon* t : eng::GameObject::FindObjectsOfType<Tubulon>()) {
        ++faces;
        EXPECT_LT(t->transform()->position().y + BALL_REACH, ROUTE_Y);
    }
    EXPECT_EQ(masters, 2);
    EXPECT_GE(faces, 2 * 4);
}

TEST_F(Level18, TrapBubblesRiseThroughTheLineIntoSpikes) {
    std::vector<TrubbleBubble*> bubbles = eng::GameObject::FindObjectsOfType<TrubbleBubble>();
    ASSERT_GE(bubbles.size(), 3u);
    for (TrubbleBubble* b : bubbles) {
        const float x = b->transform()->position().x;
        SCOPED_TRACE("bubble at x " + std::to_string(x));
        // Up from the line, the first thing overhead hurts the ball it carries.
        float y = ROUTE_Y;
        while (y < LEVEL_ROWS * 16 && grid().MapContents(x, y) == MapContainer::EMPTY) y += 4;
        EXPECT_EQ(grid().MapContents(x, y), MapContainer::DAMAGE) << y;
        EXPECT_LT(y, TrubbleBubble::TRUBBLEBUBBLE_TOP) << "it meets them before it wraps";
    }
}

TEST_F(Level18, TheFirstChannelTakesLessThanAnEbbAndTheSecondMore) {
    // The channels: runs of columns whose spikes hang under the curtains, within the flood's reach
    // (column 0 is the wall behind the start).
    std::vector<std::pair<int, int>> channels;
    for (int c = 1; c < LEVEL_COLUMNS; ++c) {
        const float x = c * 16.0f + 8;
        const int code = grid().MapContents(x, SPIKES_Y);
        const bool closed = code == MapContainer::DAMAGE || code == MapContainer::SOLID;
        if (!closed) continue;
        if (!channels.empty() && channels.back().second == c - 1)
            channels.back().second = c;
        else
            channels.push_back({c, c});
    }
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_LT(SPIKES_Y - 8, FLOOD_Y) << "the flood lifts the ball into the spikes";
    for (auto [first, last] : channels)
        for (int c = first; c <= last; ++c) {
            const float x = c * 16.0f + 8;
            EXPECT_EQ(grid().MapContents(x, CHANNEL_Y), MapContainer::EMPTY) << "the channel's line at " << x;
            EXPECT_NE(grid().MapContents(x, ROUTE_Y), MapContainer::EMPTY) << "the curtain closes the line at " << x;
        }
    // Flown at the ball's speed from the first cell to past the last, while the water is below.
    const float dry = DryTime(CHANNEL_Y);
    auto crossing = [](std::pair<int, int> ch) { return (ch.second - ch.first + 2) * 16.0f / Ball::DEFAULT_SPEED; };
    EXPECT_LT(crossing(channels[0]), dry);
    EXPECT_GT(crossing(channels[1]), dry);
    // Something on the second channel's line closes it: an urchin to knock out while it is dry.
    bool closedByUrchin = false;
    for (DurrchinTidal* u : eng::GameObject::FindObjectsOfType<DurrchinTidal>()) {
        const eng::Vector3 p = u->transform()->position();
        if (p.x > channels[1].first * 16 && p.x < (channels[1].second + 1) * 16 &&
            std::fabs(p.y - CHANNEL_Y) < BALL_REACH + 6)
            closedByUrchin = true;
    }
    EXPECT_TRUE(closedByUrchin);
}

TEST_F(Level18, ItHoldsThreeGreenGemsAndABlueOneADiveReachesOnlyAtTheEbb) {
    int green = 0, blue = 0;
    for (Gem* gem : eng::GameObject::FindObjectsOfType<Gem>()) {
        (gem->isBlue ? blue : green) += 1;
        const eng::Vector3 p = gem->transform()->position();
        EXPECT_EQ(grid().MapContents(p.x, p.y), MapContainer::EMPTY) << p.x << "," << p.y;
        if (gem->isBlue) {
            // A ball falling into the flood stops v^2 / 2b under the surface, short of the gem.
            const float v = Ball::DEFAULT_SPEED;
            EXPECT_LT(p.y, FLOOD_Y - v * v / (2 * Ball::BUOYANCY));
            EXPECT_GT(p.y, EBB_Y);
        }
    }
    EXPECT_EQ(green, 3);
    EXPECT_EQ(blue, 1);
}

TEST(Level18Run, TheSceneFindsEverythingItUsesWithoutAPlaceholder) {
    ExpectRunsBrieflyWithoutPlaceholders(LEVEL_SCENE);
}

TEST(Level18Run, TheScriptCrossesTheChannelsAtTheEbbAndReachesTheExitWithEveryGem) {
    const std::string dump = PlayLevelScript(LEVEL_SCENE, LEVEL18_SCRIPT, RUN_FRAMES);
    ExpectClearedWithEveryGem(dump, LEVEL_INDEX);
}
