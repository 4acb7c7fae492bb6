// Level 1-1 "Waddler's Way": what its map holds once the game has loaded it, and the real
// executable playing it headless from its start to its exit with a recorded input script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/Waddler.h"
#include "game/state/GameStateFixture.h"
#include "game/world/Gem.h"
#include "game/world/Heart.h"
#include "game/world/MapContainer.h"
#include "LevelRun.h"

namespace {

constexpr int LEVEL_SCENE = OverMaster::OFFSET_FIRST_LEVEL;
constexpr int LEVEL_COLUMNS = 80;
constexpr int LEVEL_ROWS = 11;
constexpr float BALL_START_Y = 72;  // the level's ball-height marker
constexpr float FLOOR_TOP = 32;     // the top of the ground floor, both sides of the spike pit
// The script sends the ball out through the right edge near frame 1270; the level ends about
// 20 frames later and its record is written then.
constexpr int RUN_FRAMES = 1450;
const std::string LEVEL0_SCRIPT = GLANCE_TEST_DATA "/scripts/level0.txt";

class Level0 : public LevelScene<LEVEL_SCENE> {
protected:
    // The map as the scene starts, before its first frame.
    void SetUp() override { StartAt(LEVEL_SCENE); }
};

}  // namespace

TEST_F(Level0, TheSceneLoadsItsOwnMap) {
    ExpectOwnMap("levels/Level-1-1.tmj", LEVEL_COLUMNS, LEVEL_ROWS);
}

TEST_F(Level0, TheGridReadsTheSlopesTheSpikePitAndTheOpenExit) {
    struct Cell {
        int column, row, code;
        const char* what;
    };
    const Cell cells[] = {
        {16, 8, MapContainer::SLOPE_DR, "foot of the hill, going up"},
        {19, 5, MapContainer::SLOPE_DR, "shoulder of the hill"},
        {21, 5, MapContainer::SOLID, "top of the hill"},
        {27, 8, MapContainer::SLOPE_DL, "foot of the hill, going down"},
        {31, 9, MapContainer::EMPTY, "mouth of the spike pit"},
        {31, 10, MapContainer::DAMAGE, "spikes, left"},
        {34, 10, MapContainer::DAMAGE, "spikes, right"},
        {35, 10, MapContainer::SOLID, "floor after the pit"},
        {39, 2, MapContainer::SLOPE_UR, "cave ceiling coming down"},
        {45, 3, MapContainer::SOLID, "cave ceiling"},
        {49, 3, MapContainer::EMPTY, "the nook in the ceiling"},
        {60, 3, MapContainer::SLOPE_UL, "cave ceiling going up"},
        {53, 8, MapContainer::SLOPE_DR, "mound in the cave"},
        {10, 1, MapContainer::SOLID, "ceiling above the screen"},
    };
    for (const Cell& c : cells) EXPECT_EQ(grid().TileAt(c.column, c.row), c.code) << c.what;
    // Nothing stands between the floor and the ceiling in the last column: the way out.
    for (int row = 2; row <= 8; ++row) EXPECT_EQ(grid().TileAt(LEVEL_COLUMNS - 1, row), MapContainer::EMPTY) << row;
}

TEST_F(Level0, ItHoldsThreeGreenGemsABlueOneAndHeartsInOpenAirOnScreen) {
    int green = 0, blue = 0;
    std::vector<eng::Vector3> places;
    for (Gem* gem : eng::GameObject::FindObjectsOfType<Gem>()) {
        (gem->isBlue ? blue : green) += 1;
        places.push_back(gem->transform()->position());
    }
    EXPECT_EQ(green, 3);
    EXPECT_EQ(blue, 1);
    std::vector<Heart*> hearts = eng::GameObject::FindObjectsOfType<Heart>();
    EXPECT_GE(hearts.size(), 1u);
    for (Heart* heart : hearts) places.push_back(heart->transform()->position());
    for (eng::Vector3 p : places) {
        EXPECT_EQ(grid().MapContents(p.x, p.y), MapContainer::EMPTY) << p.x << "," << p.y;
        EXPECT_GT(p.y, 16);
        EXPECT_LT(p.y, 144);
    }
}

TEST_F(Level0, ItHoldsWaddlersStandingOnFlatStretchesOfFloor) {
    std::vector<Waddler*> waddlers = eng::GameObject::FindObjectsOfType<Waddler>();
    // One before the hill, one past the spike pit, one on the last stretch before the exit.
    EXPECT_EQ(waddlers.size(), 3u);
    for (Waddler* w : waddlers) {
        eng::Vector3 p = w->transform()->position();
        // A 16-unit body resting on the floor, not sunk into it or hovering where it would fall.
        EXPECT_NEAR(p.y, FLOOR_TOP + 8, 0.01f) << p.x;
        EXPECT_EQ(grid().MapContents(p.x, p.y), MapContainer::EMPTY) << p.x;
        // Solid floor under the whole body and a tile to each side: room to walk before a ledge.
        for (float dx = -24; dx <= 24; dx += 8)
            EXPECT_EQ(grid().MapContents(p.x + dx, FLOOR_TOP - 1), MapContainer::SOLID) << p.x << "+" << dx;
        EXPECT_GT(w->health, 0);
    }
}

TEST_F(Level0, TheBallStartsAtTheMarkersHeightFlyingRight) {
    eng::GameObject* ball = eng::GameObject::Find("Ball");
    ASSERT_NE(ball, nullptr);
    float x = ball->transform()->position().x;
    ASSERT_GE(StepUntil([&] { return !GameMaster::gamePaused; }), 0);
    Step(10);
    EXPECT_FLOAT_EQ(ball->transform()->position().y, BALL_START_Y);
    EXPECT_GT(ball->transform()->position().x, x);
}

TEST(Level0Run, TheSceneRunsHeadlessWithoutErrorLines) {
    ExpectRunsBrieflyWithoutLines(LEVEL_SCENE, "error");
}

TEST(Level0Run, TheScriptPlaysTheLevelToItsExitWithEveryGem) {
    const std::string dump = PlayLevelScript(LEVEL_SCENE, LEVEL0_SCRIPT, RUN_FRAMES);
    // The level's record: complete from the next map visit on, with its time and all four gems;
    // the next level opens then too.
    ExpectClearedWithEveryGem(dump, 0);
}
