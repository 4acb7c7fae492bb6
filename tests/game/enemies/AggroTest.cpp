// The Aggro: its chase, when a ball close by sets off a lunge, the lunge's angle and its end in
// open air or in a wall, what a touch from each side does in each state, on both difficulties
// and at both test steps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/enemies/Aggro.h"
#include "game/enemies/WalkerFixture.h"

// Places the ball to provoke an Aggro on a tile floor and follows its state, either by stepping
// frames or by forcing a state with GoToState. The path under test goes from the run through a
// wind-up to the lunge, which ends in post-attack in open air, or in flip, stuck and flip-back
// against a wall, and then returns to the run. The map, the ball and the difficulty are shared
// through the fixture, so tests that loop over cases move the ball before each spawn and switch
// the Aggro off afterwards. Durations are written in seconds and converted to frames, because the
// tests run at more than one step.
class AggroTest : public WalkerTest {
protected:
    // The loop adds one source for each index from 3 up to and including SOUND_STOP, so the number
    // follows the constant. The frame stepped before returning already runs the Aggro's logic, so
    // a ball within reach at that point can start a lunge before the test looks at it.
    Aggro* Make(eng::Vector3 pos) {
        auto* a = Spawn<Aggro>(pos, false);
        for (int i = 3; i <= Aggro::SOUND_STOP; ++i) a->gameObject()->AddComponent<eng::AudioSource>();
        Step();
        return a;
    }
    // A wall column at x 64..80 and the Aggro running at it, the ball just beyond its reach
    // above the wall: it lunges into the wall.
    Aggro* IntoTheWall() {
        Tiles(4, 4, FLOOR_ROW - 3, MapContainer::SOLID);
        Tiles(4, 4, FLOOR_ROW - 2, MapContainer::SOLID);
        Tiles(4, 4, FLOOR_ROW - 1, MapContainer::SOLID);
        // The ball is 60 to the left of the spawn point, out of reach, so the Aggro has to run
        // first. With a reach of about 48 it winds up near x 108, while the wall's right face at x
        // 80 still stands between it and the ball.
        PlaceBall({60, ON_FLOOR_Y + 10, 0});
        return Make({120, ON_FLOOR_Y});
    }
};

TEST_P(AggroTest, ItChasesTheBallWithInertiaUpToItsTopSpeed) {
    PlaceBall({20, 140, 0});  // far to its left and high: never in reach
    Aggro* a = Make({400, ON_FLOOR_Y});
    Step(Frames(0.5f));
    // It starts at SPEED_WALK and gains SPEED_WALK per second, so after half a second it runs at
    // 1.5 times SPEED_WALK, negative because the ball is on the left. The tolerance is two frames
    // of that gain.
    EXPECT_NEAR(a->vel.x, -(a->SPEED_WALK[0] + a->SPEED_WALK[0] * 0.5f), a->SPEED_WALK[0] * 2 * dt());
    Step(Frames(1.5f));
    EXPECT_FLOAT_EQ(a->vel.x, -a->SPEED_WALK_MAX[0]);
    EXPECT_EQ(a->state, Aggro::ST_WALK);
    PlaceBall({620, 140, 0});  // now behind it: it turns at once but slows only gradually
    Step();
    EXPECT_EQ(a->facing, a->FACING_RIGHT);
    // In the frame of the turn it is still moving left at nearly top speed: facing follows the
    // ball, while the velocity may change by less than two frames' worth of acceleration.
    EXPECT_LT(a->vel.x, -a->SPEED_WALK_MAX[0] + 2 * a->SPEED_WALK[0] * dt());
}

TEST_P(AggroTest, ABallCloseAndMoreToTheSideThanAboveSetsOffALunge) {
    // The cases sit on both sides of each limit: 47 and 49 for the sideways reach, -16 and -17 for
    // how far below a ball still counts, and {10, 20} for a ball more above than beside. {47.5,
    // 47} is about 67 units away in a straight line and still sets off a lunge, so the reach is
    // judged per axis and not as a distance.
    struct Case {
        float dx, dy;
        bool lunges;
    } cases[] = {{10, 20, false}, {20, 10, true}, {-20, 10, true}, {47, 0, true},
                 {49, 0, false},  {20, -16, true}, {20, -17, false}, {47.5f, 47, true}};
    for (const Case& c : cases) {
        PlaceBall(BALL_AWAY);
        Aggro* a = Make({320, ON_FLOOR_Y});
        // The set-up frame may have moved it, so its speed is cleared and its position read again.
        // The offsets differ by single units and would be blurred if they were measured from the
        // spawn point.
        a->vel = {};
        const eng::Vector3 at = a->transform()->position();
        PlaceBall({at.x + c.dx, at.y + c.dy, 0});
        a->CheckForChargeAttack();
        EXPECT_EQ(a->state == Aggro::ST_PREATTACK, c.lunges) << c.dx << "," << c.dy;
        a->gameObject()->SetActive(false);
    }
}

TEST_P(AggroTest, ItLungesAtTheBallNeverSteeperThan45Degrees) {
    struct Case {
        float dx, dy;
        int difficulty;
    } cases[] = {{-30, 10, OverMaster::DIF_NORMAL}, {30, 0, OverMaster::DIF_HARD}, {2, 40, OverMaster::DIF_NORMAL},
                 {-2, 40, OverMaster::DIF_HARD}};
    for (const Case& c : cases) {
        DifficultyStandIn d(c.difficulty);
        PlaceBall(BALL_AWAY);
        Aggro* a = Make({320, ON_FLOOR_Y});
        const eng::Vector3 at = a->transform()->position();
        PlaceBall({at.x + c.dx, at.y + c.dy, 0});
        // Entering the state directly skips the wind-up. The lunge's velocity is worked out on
        // entry from where the ball is now, so it can be read without a Step.
        a->GoToState(Aggro::ST_ATTACK);
        const float speed = a->SPEED_ATTACK[a->dif];
        EXPECT_NEAR(a->vel.magnitude(), speed, 1e-3f) << c.dx;
        EXPECT_EQ(a->vel.x > 0, c.dx > 0) << c.dx;
        // For {2, 40} the ball is far steeper than 45 degrees, so both components come out equal
        // in size and only the side is kept. For {-30, 10} the slope stays 10 / -30, about -0.33.
        if (c.dy > std::fabs(c.dx)) {
            EXPECT_NEAR(a->vel.y, std::fabs(a->vel.x), 1e-3f) << "turned down to 45 degrees";
        } else {
            EXPECT_NEAR(a->vel.y / a->vel.x, c.dy / c.dx, 1e-4f) << "straight at the ball";
        }
        EXPECT_TRUE(a->hardRebound);
        a->gameObject()->SetActive(false);
    }
}

TEST_P(AggroTest, ALungeIntoAWallLaysItOpenUntilItFlipsBack) {
    for (int difficulty : {OverMaster::DIF_NORMAL, OverMaster::DIF_HARD}) {
        DifficultyStandIn d(difficulty);
        Aggro* a = IntoTheWall();
        ASSERT_GE(StepUntil([&] { return a->state == Aggro::ST_PREATTACK; }, Frames(3)), 0) << difficulty;
        // StepUntil returns the number of frames it took, negative if the state never came.
        // Counting starts on the frame the wind-up was first seen, so the count times dt is the
        // wind-up's length, give or take two frames.
        const int lunge = StepUntil([&] { return a->state == Aggro::ST_ATTACK; }, Frames(1));
        ASSERT_GE(lunge, 0);
        EXPECT_NEAR(lunge * dt(), a->PREATTACK_TIME[a->dif], 2 * dt()) << difficulty;
        ASSERT_GE(StepUntil([&] { return a->state == Aggro::ST_FLIP; }, Frames(0.3f)), 0) << difficulty;
        EXPECT_GT(a->vel.x, 0) << "thrown back from the wall";
        // The first entry answers a touch from above and the second one from the side: in the
        // touch cases further down, a flipped Aggro dies from above and ignores a touch on its
        // back.
        EXPECT_EQ(a->damageCode, (std::vector<int>{Enemy::DCODE_LOSE, Enemy::DCODE_NEUTRAL}));
        ASSERT_GE(StepUntil([&] { return a->state == Aggro::ST_STUCK; }, Frames(1)), 0) << difficulty;
        const int flipBack = StepUntil([&] { return a->state == Aggro::ST_FLIPBACK; }, Frames(3));
        ASSERT_GE(flipBack, 0);
        EXPECT_NEAR(flipBack * dt(), a->STUCK_TIME[a->dif], 2 * dt()) << difficulty;
        EXPECT_EQ(a->damageCode, (std::vector<int>{Enemy::DCODE_NEUTRAL, Enemy::DCODE_NEUTRAL}));
        ASSERT_GE(StepUntil([&] { return a->state != Aggro::ST_FLIPBACK; }, Frames(1)), 0) << difficulty;
        EXPECT_EQ(a->state, Aggro::ST_WALK) << "lands running";
        a->gameObject()->SetActive(false);
    }
}

TEST_P(AggroTest, ALungeIntoOpenAirLandsItRunning) {
    PlaceBall({280, ON_FLOOR_Y + 10, 0});
    Aggro* a = Make({320, ON_FLOOR_Y});
    ASSERT_GE(StepUntil([&] { return a->state == Aggro::ST_PREATTACK; }, 3), -1);
    ASSERT_EQ(a->state, Aggro::ST_PREATTACK);
    // The aim is taken when the lunge starts, not when the wind-up does. Moving the ball now sends
    // the lunge toward a point about 120 to the left and 60 up, with no wall in the way.
    PlaceBall({200, ON_FLOOR_Y + 60, 0});  // gone by the time it lunges
    ASSERT_GE(StepUntil([&] { return a->state == Aggro::ST_POSTATTACK; }, Frames(1)), 0);
    EXPECT_LE(std::fabs(a->vel.x), a->SPEED_WALK[0]);
    EXPECT_FALSE(a->hardRebound);
    ASSERT_GE(StepUntil([&] { return a->state == Aggro::ST_WALK; }, Frames(2)), 0);
    EXPECT_FLOAT_EQ(a->transform()->position().y, ON_FLOOR_Y);
}

TEST_P(AggroTest, WhatATouchDoesInEachState) {
    // No touch costs both of them: one is hurt, or neither is when both flags are false. The same
    // side can give different results, as From::Above hurts the ball during the run, kills the
    // Aggro while it is flipped or stuck, and does nothing during the flip back.
    struct Case {
        int state;
        From from;
        bool ballHurt, dies;
    } cases[] = {
        {Aggro::ST_WALK, From::Front, true, false},      {Aggro::ST_WALK, From::Back, true, false},
        {Aggro::ST_WALK, From::Above, true, false},      {Aggro::ST_POSTATTACK, From::Above, true, false},
        {Aggro::ST_POSTATTACK, From::Front, false, false}, {Aggro::ST_FLIP, From::Above, false, true},
        {Aggro::ST_FLIP, From::Back, false, false},      {Aggro::ST_STUCK, From::Front, false, true},
        {Aggro::ST_STUCK, From::Back, false, true},      {Aggro::ST_STUCK, From::Above, false, true},
        {Aggro::ST_FLIPBACK, From::Above, false, false}, {Aggro::ST_FLIPBACK, From::Front, false, false},
    };
    for (const Case& c : cases) {
        ball->damage.clear();
        // The ball has to be out of reach before Make steps its frame, or a lunge could begin
        // before the wanted state is forced.
        PlaceBall(BALL_AWAY);
        Aggro* a = Make({320, ON_FLOOR_Y});
        eng::GameObject* gem = GiveContents(a);
        a->GoToState(c.state);
        Touch(a, c.from);
        const std::string what = std::to_string(c.state) + " " + Name(c.from);
        EXPECT_EQ(ball->damage.size(), c.ballHurt ? 1u : 0u) << what;
        EXPECT_EQ(a->health, c.dies ? 0 : 1) << what;
        EXPECT_EQ(gem->activeSelf(), c.dies) << what;
        a->gameObject()->SetActive(false);
    }
}

TEST_P(AggroTest, AtALedgeItBouncesBackStillFacingTheBall) {
    Tiles(0, GRID_W - 1, FLOOR_ROW, MapContainer::EMPTY);
    Tiles(16, 24, FLOOR_ROW, MapContainer::SOLID);  // x 256..400
    PlaceBall({20, 140, 0});
    Aggro* a = Make({300, ON_FLOOR_Y});
    float leftmost = 300;
    bool bounced = false;
    for (int f = 0; f < Frames(3); ++f) {
        const float before = a->vel.x;
        Step();
        leftmost = std::min(leftmost, a->transform()->position().x);
        // A bounce is a frame that begins with leftward speed and ends with rightward speed.
        // Facing is checked on each frame as well, because being thrown back must not count as a
        // turn while the ball is still on the left.
        bounced = bounced || (before < 0 && a->vel.x > 0);
        EXPECT_EQ(a->facing, a->FACING_LEFT);
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(leftmost, 256) << "never over the edge";
    EXPECT_EQ(a->transform()->position().y, ON_FLOOR_Y);
}

TEST_P(AggroTest, AboveSpikesAnyChangeOfStateKillsIt) {
    Aggro* a = Make({320, ON_FLOOR_Y + 48});
    // The spikes are laid after Make has stepped its frame, and no frame is stepped afterwards, so
    // the death comes from the change of state itself.
    Tiles(18, 21, FLOOR_ROW - 3, MapContainer::DAMAGE);  // 16 below its centre
    a->GoToState(Aggro::ST_FLIP);
    EXPECT_EQ(a->health, 0);
}

TEST_P(AggroTest, FarOffScreenItsRunIsSilent) {
    Aggro* a = Make({300, ON_FLOOR_Y});
    eng::AudioSource* run = a->sounds[Aggro::SOUND_RUN];
    // Almost straight overhead, the ball is too far above to set off a lunge, so the Aggro stays
    // in its run and the run's sound can be checked.
    PlaceBall({290, ON_FLOOR_Y + 100, 0});
    Step();
    EXPECT_GT(run->volume(), 0);
    // The view now begins about 100 units to the right of the Aggro.
    master->scrollPosL = 400;
    master->scrollPosR = 656;
    Step();
    EXPECT_EQ(run->volume(), 0);
}

TEST_P(AggroTest, ATimerEndingOnZeroRunsOut) {
    ExpectTimerEndingOnZeroRunsOut(Make({320, ON_FLOOR_Y}), Aggro::ST_PREATTACK, Aggro::ST_ATTACK);
}

WALKER_STEPS(AggroTest);

TEST_F(WalkerLevelTest, AggroPrefab) { ExpectPrefabStandsAndPlays("Aggro", 8); }
