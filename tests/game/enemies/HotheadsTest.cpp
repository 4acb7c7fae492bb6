// The Hotheads: the plain one's walk, shake, burn and burn-out and the red one's jumping burn on
// both difficulties and at both test steps; what a touch from each side does while they burn
// and while they do not; the red one's start out of lava, its turn off a wall in mid-jump and
// its fall when the floor goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/enemies/Hotheads.h"
#include "game/enemies/WalkerFixture.h"

class HotheadsTest : public WalkerTest {};

TEST_P(HotheadsTest, HotheadWalksShakesBurnsAndBurnsOut) {
    struct Case {
        int difficulty;
        // Moments, not lengths: on normal it shakes for 0.8 s (1.5 to 2.3), burns for 1.8 s (to
        // 4.1) and walks for 2 s (to 6.1). The first walk, at 1.5 s, is shorter than the later
        // one.
        float shake, fire, walk, shakeAgain;  // seconds after the set-up
        float walkSpeed, runSpeed;
    } cases[] = {{OverMaster::DIF_NORMAL, 1.5f, 2.3f, 4.1f, 6.1f, 20, 40},
                 {OverMaster::DIF_HARD, 0.1f, 0.5f, 1.4f, 2.4f, 30, 50}};
    for (const Case& c : cases) {
        DifficultyStandIn difficulty(c.difficulty);
        PlaceBall({20, 150, 0});
        auto* h = Spawn<Hothead>({320, ON_FLOOR_Y});
        EXPECT_FLOAT_EQ(h->vel.x, -c.walkSpeed);
        EXPECT_EQ(h->ballDeathProperty, Hothead::BALLDEATHEFFECT_FIRE);
        std::vector<int> at;
        std::vector<float> speed;
        std::vector<std::vector<int>> codes;
        int last = h->state;
        // Frame 1 has passed inside Spawn, so counting starts at 2.
        for (int f = 2; f <= Frames(c.shakeAgain + 0.2f); ++f) {
            Step();
            if (h->state == last) continue;
            at.push_back(f);
            last = h->state;
            Step();  // the speed it moves at once in the state
            // The extra step is counted as well; otherwise the recorded frames would fall one
            // further behind with each change of state.
            ++f;
            speed.push_back(std::fabs(h->vel.x));
            codes.push_back(h->damageCode);
        }
        ASSERT_EQ(at.size(), 4u) << c.difficulty;
        const float times[] = {c.shake, c.fire, c.walk, c.shakeAgain};
        // A timer may end late and the next starts from there, so the delays add up and the
        // allowance grows from 2 slacks for the first change to 5 for the fourth.
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(at[i] * dt(), times[i], (i + 2) * WALKER_TIMER_SLACK * dt()) << i;
        EXPECT_FLOAT_EQ(speed[0], 0) << "shaking";
        EXPECT_FLOAT_EQ(speed[1], c.runSpeed) << "burning";
        EXPECT_FLOAT_EQ(speed[2], c.walkSpeed) << "burnt out";
        EXPECT_EQ(codes[1], (std::vector<int>{Enemy::DCODE_WIN, Enemy::DCODE_WIN}));
        EXPECT_EQ(codes[2], (std::vector<int>{Enemy::DCODE_LOSE, Enemy::DCODE_LOSE}));
        h->gameObject()->SetActive(false);
    }
}

TEST_P(HotheadsTest, HotheadRunsTheWayItFacesNotAtTheBall) {
    // The ball is put there before the spawn, and the Hothead still starts out facing left. The
    // red one, by contrast, turns to the ball when it ignites.
    PlaceBall({600, 150, 0});  // behind it
    auto* h = Spawn<Hothead>({320, ON_FLOOR_Y});
    ASSERT_GE(StepUntil([&] { return h->state == Hothead::ST_FIRE; }, Frames(3)), 0);
    Step();
    EXPECT_LT(h->vel.x, 0) << "away from the ball";
    EXPECT_EQ(h->facing, h->FACING_LEFT);
}

TEST_P(HotheadsTest, BurningEveryTouchHurtsTheBallOtherwiseItKillsTheHothead) {
    for (bool burning : {false, true}) {
        for (From from : {From::Front, From::Back, From::Above}) {
            // The ball is shared by all the cases, so its list is emptied for the size below to
            // count this touch alone.
            ball->damage.clear();
            auto* h = Spawn<Hothead>({320, ON_FLOOR_Y});
            eng::GameObject* gem = GiveContents(h);
            if (burning) {
                // It waits for the real ignition instead of setting the state, because the damage
                // codes change along with it.
                ASSERT_GE(StepUntil([&] { return h->state == Hothead::ST_FIRE; }, Frames(3)), 0);
            }
            Touch(h, from);
            const std::string what = std::string(Name(from)) + (burning ? " burning" : " walking");
            EXPECT_EQ(h->health, burning ? 1 : 0) << what;
            EXPECT_EQ(ball->damage.size(), burning ? 1u : 0u) << what;
            EXPECT_EQ(gem->activeSelf(), !burning) << what << ": contents leave with its death";
            h->gameObject()->SetActive(false);
        }
    }
}

TEST_P(HotheadsTest, HotheadRedBurnsInJumpsAtTheBall) {
    struct Case {
        int difficulty;
        int jumps, health;
        // The walk plus the shake: 1.5 + 2 on normal and 0.5 + 1 on hard.
        float ignite;  // seconds after the set-up
    } cases[] = {{OverMaster::DIF_NORMAL, 3, 1, 1.5f + 2}, {OverMaster::DIF_HARD, 1, 2, 0.5f + 1}};
    for (const Case& c : cases) {
        DifficultyStandIn difficulty(c.difficulty);
        PlaceBall({600, 150, 0});  // behind it: it turns to the ball on ignition
        auto* r = Spawn<HotheadRed>({320, ON_FLOOR_Y});
        EXPECT_EQ(r->health, c.health);
        const int ignited = StepUntil([&] { return r->state == HotheadRed::ST_FIRE; }, Frames(5));
        ASSERT_GE(ignited, 0);
        EXPECT_NEAR(ignited * dt(), c.ignite, 3 * dt());
        EXPECT_EQ(r->facing, r->FACING_RIGHT);
        EXPECT_EQ(r->damageCode, (std::vector<int>{Enemy::DCODE_WIN, Enemy::DCODE_WIN}));
        int jumps = 0;
        float highest = ON_FLOOR_Y;
        bool wasJumping = false;
        // The condition also serves as an observer, run as the steps go by. A jump is counted when
        // jumping turns from false to true, so the red one must be seen on the ground between two
        // jumps or they would count as one.
        const int out = StepUntil(
            [&] {
                jumps += r->jumping && !wasJumping ? 1 : 0;
                wasJumping = r->jumping;
                highest = std::max(highest, r->transform()->position().y);
                return r->state == HotheadRed::ST_WALKING;
            },
            Frames(8));
        ASSERT_GE(out, 0) << c.difficulty;
        EXPECT_EQ(jumps, c.jumps) << c.difficulty;
        // The top of a throw straight up is v squared / (2g). Movement in whole steps misses it by
        // a little, hence the allowance of 5 percent plus 3 units.
        const float apex = r->SPEED_JUMP[r->dif] * r->SPEED_JUMP[r->dif] / (2 * r->SPEED_FALL[r->dif]);
        EXPECT_NEAR(highest - ON_FLOOR_Y, apex, 0.05f * apex + 3) << c.difficulty;
        EXPECT_EQ(r->damageCode, (std::vector<int>{Enemy::DCODE_LOSE, Enemy::DCODE_LOSE})) << "burnt out";
        EXPECT_FLOAT_EQ(r->transform()->position().y, ON_FLOOR_Y) << "back on its floor";
        // The walking speed is taken up in the step after the burn ends, so it can't be read at
        // once.
        Step();
        EXPECT_FLOAT_EQ(std::fabs(r->vel.x), r->SPEED_WALK[r->dif]);
        r->gameObject()->SetActive(false);
    }
}

TEST_P(HotheadsTest, HotheadRedTakesItsHardHitsWhileNotBurning) {
    for (int difficulty : {OverMaster::DIF_NORMAL, OverMaster::DIF_HARD}) {
        DifficultyStandIn d(difficulty);
        auto* r = Spawn<HotheadRed>({320, ON_FLOOR_Y});
        Touch(r, From::Front);
        // One hit takes one health on both difficulties: 1 to 0 on normal, 2 to 1 on hard.
        EXPECT_EQ(r->health, difficulty == OverMaster::DIF_NORMAL ? 0 : 1) << difficulty;
        r->gameObject()->SetActive(false);
    }
}

TEST_P(HotheadsTest, HotheadRedStartsOutOfLavaAndTurnsOffWallsInMidJump) {
    // Column 20 covers x 320 to 336, so the spawn point at 328 is in the middle of this tile,
    // which lies directly on the floor.
    grid->map[20][FLOOR_ROW - 1] = MapContainer::DAMAGE;
    auto* r = Spawn<HotheadRed>({328, ON_FLOOR_Y});
    EXPECT_FLOAT_EQ(r->transform()->position().y, ON_FLOOR_Y + 16) << "a tile higher";
    r->gameObject()->SetActive(false);

    // In the air against a wall on its left, moving left and up.
    Tiles(3, 3, FLOOR_ROW - 3, MapContainer::SOLID);
    // The wall tile covers x 48 to 64 and y 48 to 64. At (72, 60) the red one is beside it, 8
    // units from its face and clear of the floor.
    auto* j = Spawn<HotheadRed>({64 + 8, 60});
    j->state = HotheadRed::ST_FIRE;
    j->jumping = true;
    j->jumpCount = 2;
    j->vel = {-j->SPEED_RUN[0], 100, 0};
    Step();
    EXPECT_FLOAT_EQ(j->vel.x, j->SPEED_RUN[0]);
    // Turning off the wall reverses the sideways speed alone; the rise loses just one step's fall.
    EXPECT_NEAR(j->vel.y, 100 - j->SPEED_FALL[0] * dt(), 1e-3f) << "its rise goes on";
    EXPECT_EQ(j->facing, j->FACING_RIGHT);
}

TEST_P(HotheadsTest, HotheadRedWhoseFloorGoesLandsRunning) {
    // A second layer on top of the floor, so that removing its tiles leaves a drop of 16 units
    // onto the lower one and not a pit.
    Tiles(0, GRID_W - 1, FLOOR_ROW - 1, MapContainer::SOLID);
    auto* r = Spawn<HotheadRed>({320, ON_FLOOR_Y + 16});
    Step();
    // Opens x 304 to 336, centred on the red one at 320, so neither side of it still has ground.
    Tiles(19, 20, FLOOR_ROW - 1, MapContainer::EMPTY);
    // The jumping flag covers a plain fall as well, and it must be set within three steps of the
    // floor going.
    ASSERT_GE(StepUntil([&] { return r->jumping; }, 3), 0);
    ASSERT_GE(StepUntil([&] { return !r->jumping; }, Frames(1)), 0);
    EXPECT_FLOAT_EQ(r->transform()->position().y, ON_FLOOR_Y);
    // The landing sets the running speed even though the state has stayed at walking throughout.
    EXPECT_FLOAT_EQ(std::fabs(r->vel.x), r->SPEED_RUN[0]);
    EXPECT_EQ(r->state, HotheadRed::ST_WALKING) << "a fall is not a burn";
}

TEST_P(HotheadsTest, ATimerEndingOnZeroRunsOut) {
    // The two cover different changes: the plain one from shaking to burning, the red one from
    // walking to shaking.
    ExpectTimerEndingOnZeroRunsOut(Spawn<Hothead>({320, ON_FLOOR_Y}), Hothead::ST_SHAKE, Hothead::ST_FIRE);
    ExpectTimerEndingOnZeroRunsOut(Spawn<HotheadRed>({200, ON_FLOOR_Y}), HotheadRed::ST_WALKING, HotheadRed::ST_SHAKE);
}

WALKER_STEPS(HotheadsTest);

TEST_F(WalkerLevelTest, HotheadPrefab) { ExpectPrefabStandsAndPlays("Hothead", 4); }
TEST_F(WalkerLevelTest, HotheadRedPrefab) { ExpectPrefabStandsAndPlays("HotheadRed", 4); }
