// The Shelly: its level shots at a ball level with it on both difficulties and at both test
// steps, its turn before a shot behind it, what a touch from each side does standing and lying on
// its back, and its death in the air over spikes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/enemies/Projectile.h"
#include "game/enemies/Shelly.h"
#include "game/enemies/WalkerFixture.h"

class ShellyTest : public WalkerTest {
protected:
    static constexpr float SPAWN_Y = ON_FLOOR_Y;  // set-up lifts it 2, to a 20-high body on the floor
    static constexpr float STAND_Y = ON_FLOOR_Y + 2;

    Shelly* Make(eng::Vector3 pos) {
        auto* s = Spawn<Shelly>(pos, false);
        GivePool(s, 3);
        Step();
        return s;
    }
    // Flipped onto its back by a touch from the side; true once it lies still.
    bool FlipOver(Shelly* s) {
        Touch(s, From::Front);
        return StepUntil([&] { return s->state == Shelly::ST_STUCK; }, Frames(2)) >= 0;
    }
};

TEST_P(ShellyTest, FiresAtABallLevelInFrontOnBothDifficulties) {
    // The timer is 0 at creation: 0.3 s of pre-fire, the shot; 0.3 s of recoil, 1 s of walking,
    // 0.3 s of pre-fire, the next.
    for (int difficulty : {OverMaster::DIF_NORMAL, OverMaster::DIF_HARD}) {
        DifficultyStandIn d(difficulty);
        pool.clear();
        PlaceBall({200, STAND_Y + 5, 0});
        Shelly* s = Make({320, SPAWN_Y});
        EXPECT_FLOAT_EQ(s->transform()->position().y, STAND_Y);
        const std::vector<int> at = ShotFrames(Frames(2.3f));
        ASSERT_EQ(at.size(), 2u) << difficulty;
        EXPECT_NEAR(at[0] * dt(), 0.3f, 2 * WALKER_TIMER_SLACK * dt());
        EXPECT_NEAR(at[1] * dt(), 1.9f, 5 * WALKER_TIMER_SLACK * dt());
        EXPECT_EQ(pool[0]->GetComponent<Projectile>()->vel, (eng::Vector3{-1, 0, 0})) << "a level shot ahead";
        s->gameObject()->SetActive(false);
        for (auto* p : pool) p->SetActive(false);
    }
}

TEST_P(ShellyTest, TheShotPushesItBackAndTheRecoilDiesAway) {
    PlaceBall({200, STAND_Y, 0});
    Shelly* s = Make({320, SPAWN_Y});
    ASSERT_GE(StepUntil([&] { return s->state == Shelly::ST_FIRE; }, Frames(1)), 0);
    // Away from where it fires, dying away from the first frame.
    EXPECT_NEAR(s->vel.x, Shelly::SHELLY_RECOIL * std::exp(-Shelly::SHELLY_RECOIL_DECAY * dt()), 1e-3f);
    Step(Frames(0.2f));
    EXPECT_GT(s->vel.x, 0);
    EXPECT_LT(s->vel.x, Shelly::SHELLY_RECOIL * std::exp(-Shelly::SHELLY_RECOIL_DECAY * 0.15f));
}

TEST_P(ShellyTest, ABallLevelBehindItTurnsItFirst) {
    PlaceBall({500, STAND_Y, 0});
    Shelly* s = Make({320, SPAWN_Y});
    EXPECT_EQ(s->state, Shelly::ST_TURN);
    const std::vector<int> at = ShotFrames(Frames(1.2f));
    ASSERT_EQ(at.size(), 1u);
    // The turn, 0.4 s without a shot, the pre-fire.
    EXPECT_NEAR(at[0] * dt(), 0.1f + 0.4f + 0.3f, 4 * WALKER_TIMER_SLACK * dt());
    EXPECT_EQ(s->facing, s->FACING_RIGHT);
}

TEST_P(ShellyTest, ItsTopHurtsTheBallASideTouchFlipsIt) {
    struct Case {
        From from;
        bool ballHurt, flipped;
        float throwX;  // facing left: the ball in front is on its left
    } cases[] = {{From::Above, true, false, 0}, {From::Front, false, true, 50}, {From::Back, false, true, -50}};
    for (const Case& c : cases) {
        ball->damage.clear();
        PlaceBall(BALL_AWAY);
        Shelly* s = Make({320, SPAWN_Y});
        s->facing = s->FACING_LEFT;
        Touch(s, c.from);
        EXPECT_EQ(ball->damage.size(), c.ballHurt ? 1u : 0u) << Name(c.from);
        EXPECT_EQ(s->health, 1) << Name(c.from);
        EXPECT_EQ(s->state == Shelly::ST_FLIP, c.flipped) << Name(c.from);
        if (c.flipped) {
            EXPECT_FLOAT_EQ(s->vel.x, c.throwX) << Name(c.from);
            EXPECT_FLOAT_EQ(s->vel.y, Shelly::SHELLY_FLIP_THROW_Y) << Name(c.from);
            Touch(s, From::Back);
            EXPECT_FLOAT_EQ(s->vel.x, c.throwX) << "a second touch in the air does nothing";
            ASSERT_GE(StepUntil([&] { return s->state == Shelly::ST_STUCK; }, Frames(2)), 0) << Name(c.from);
            EXPECT_NEAR(s->transform()->position().y, STAND_Y, 1) << "lands on its back on the floor";
        }
        s->gameObject()->SetActive(false);
    }
}

TEST_P(ShellyTest, OnItsBackATouchFromAboveKillsItFromTheSideFlipsItAgain) {
    struct Case {
        From from;
        bool dies;
    } cases[] = {{From::Above, true}, {From::Front, false}, {From::Back, false}};
    for (const Case& c : cases) {
        ball->damage.clear();
        Shelly* s = Make({320, SPAWN_Y});
        eng::GameObject* gem = GiveContents(s);
        ASSERT_TRUE(FlipOver(s)) << Name(c.from);
        PlaceBall(BALL_AWAY);
        Step();
        Touch(s, c.from);
        EXPECT_EQ(s->health, c.dies ? 0 : 1) << Name(c.from);
        EXPECT_EQ(gem->activeSelf(), c.dies) << Name(c.from);
        EXPECT_TRUE(ball->damage.empty()) << Name(c.from);
        if (!c.dies) {
            EXPECT_EQ(s->state, Shelly::ST_FLIP) << Name(c.from);
        }
        s->gameObject()->SetActive(false);
    }
}

TEST_P(ShellyTest, ItRightsItselfAfterASecondAndItsTopHurtsAgain) {
    Shelly* s = Make({320, SPAWN_Y});
    ASSERT_TRUE(FlipOver(s));
    const int up = StepUntil([&] { return s->state == Shelly::ST_WALK; }, Frames(3));
    ASSERT_GE(up, 0);
    EXPECT_GT(up * dt(), s->STUCK_TIME[0]);
    EXPECT_EQ(s->damageCode[0], Enemy::DCODE_WIN);
    EXPECT_FLOAT_EQ(std::fabs(s->vel.x), s->SPEED_WALK[0]);
}

TEST_P(ShellyTest, FlippedOverSpikesItDiesInTheAirWithoutASpark) {
    Tiles(16, 19, FLOOR_ROW, MapContainer::DAMAGE);  // x 256..320, where a throw to the left lands
    Shelly* s = Make({330, SPAWN_Y});
    s->facing = s->FACING_RIGHT;
    Touch(s, From::Front);  // the ball on its right: thrown left
    ASSERT_GE(StepUntil([&] { return s->health == 0; }, Frames(2)), 0);
    EXPECT_GT(s->transform()->position().y, STAND_Y - 2) << "still in the air";
    EXPECT_FALSE(s->spawnHitSparkOnDeath);
    EXPECT_FLOAT_EQ(s->deathXVelModifier, 1);
}

TEST_P(ShellyTest, ATimerEndingOnZeroRunsOut) {
    Shelly* s = Make({320, SPAWN_Y});
    ASSERT_TRUE(FlipOver(s));
    ExpectTimerEndingOnZeroRunsOut(s, Shelly::ST_STUCK, Shelly::ST_UNFLIP);
}

WALKER_STEPS(ShellyTest);

TEST_F(WalkerLevelTest, ShellyPrefab) { ExpectPrefabStandsAndPlays("Shelly", 5); }
