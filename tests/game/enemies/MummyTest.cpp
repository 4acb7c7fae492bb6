// The Mummy: its walk, charge and shot on both difficulties and at both test steps, one turn a
// walk, the push a touch gives it from each side, falls off ledges and into pits, the two hits
// that kill it, and the spin before its wrappings fly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/enemies/Mummy.h"
#include "game/enemies/Projectile.h"
#include "game/enemies/WalkerFixture.h"

class MummyTest : public WalkerTest {
protected:
    // Floor top at 32 (rows 9 and 10), as in the levels: a landing there is on a floor.
    static constexpr float ON_GROUND_Y = 40;

    MummyTest() { Tiles(0, GRID_W - 1, FLOOR_ROW - 1, MapContainer::SOLID); }

    Mummy* Make(eng::Vector3 pos, int shots = 2) {
        auto* m = Spawn<Mummy>(pos, false);
        GivePool(m, shots);
        m->gameObject()->AddComponent<eng::AudioSource>()->SetClip(CLIP_SPIN);
        Step();
        return m;
    }
    // In a one-tile pit (x 96..112) it can never walk, so its timers alone set the rhythm.
    Mummy* InPit() {
        Tiles(0, GRID_W - 1, FLOOR_ROW - 2, MapContainer::SOLID);
        grid->map[6][FLOOR_ROW - 2] = MapContainer::EMPTY;
        return Make({104, ON_GROUND_Y});
    }
    // Plays of clip that can be heard.
    static int Heard(const std::string& clip) {
        int n = 0;
        for (const auto& e : eng::AudioDevice::History()) n += e.clip == clip && e.volume > 0 ? 1 : 0;
        return n;
    }
    static inline const std::string CLIP_SPIN = "SFX/MummySpin";
};

TEST_P(MummyTest, WalksChargesAndFiresOnItsDifficultysTimings) {
    // A full first walk (unlike the Waddler's), the charge, the shot; then the shot's 0.5 s, a
    // walk and a charge again.
    struct Case {
        int difficulty;
        float firstShot, secondShot;
    } cases[] = {{OverMaster::DIF_NORMAL, 2.5f + 0.6f, 3.1f + 0.5f + 2.5f + 0.6f},
                 {OverMaster::DIF_HARD, 1.5f + 0.25f, 1.75f + 0.5f + 1.5f + 0.25f},
                 {OverMaster::DIF_SEVERE, 1.75f, 4.0f}};
    for (const Case& c : cases) {
        DifficultyStandIn difficulty(c.difficulty);
        pool.clear();
        PlaceBall({20, 40, 0});
        Mummy* m = InPit();
        const std::vector<int> at = ShotFrames(Frames(c.secondShot + 0.5f));
        ASSERT_EQ(at.size(), 2u) << c.difficulty;
        EXPECT_NEAR(at[0] * dt(), c.firstShot, 3 * WALKER_TIMER_SLACK * dt()) << c.difficulty;
        EXPECT_NEAR(at[1] * dt(), c.secondShot, 6 * WALKER_TIMER_SLACK * dt()) << c.difficulty;
        EXPECT_EQ(m->vel, eng::Vector3()) << "never walks in the pit";
        m->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
    }
}

TEST_P(MummyTest, TurnsOnceAWalkThenChargesWhereverTheBallIs) {
    PlaceBall({300, 40, 0});  // behind it: it starts facing left
    Mummy* m = InPit();
    ASSERT_GE(StepUntil([&] { return m->alreadyTurnedOnce; }, Frames(3)), 0);
    EXPECT_EQ(m->facing, m->FACING_RIGHT);
    EXPECT_EQ(m->state, Mummy::ST_WALKING);
    PlaceBall({20, 40, 0});  // behind it again
    ASSERT_GE(StepUntil([&] { return m->state != Mummy::ST_WALKING; }, Frames(0.3f)), 0);
    EXPECT_EQ(m->state, Mummy::ST_CHARGING) << "no second turn";
    Step();
    EXPECT_EQ(m->facing, m->FACING_LEFT) << "it tracks the ball while it charges";
}

TEST_P(MummyTest, ATouchPushesItAwayFromTheBallOnce) {
    struct Case {
        From from;
        float offset;
        int difficulty;
    } cases[] = {{From::Front, 10, OverMaster::DIF_NORMAL}, {From::Back, 10, OverMaster::DIF_NORMAL},
                 {From::Above, 10, OverMaster::DIF_NORMAL}, {From::Front, 6, OverMaster::DIF_HARD},
                 {From::Back, 12, OverMaster::DIF_HARD}};
    for (const Case& c : cases) {
        DifficultyStandIn difficulty(c.difficulty);
        Mummy* m = Make({320, ON_GROUND_Y});
        const eng::Vector3 ballAt = m->transform()->position();
        Touch(m, c.from, c.offset);
        const std::string what = std::string(Name(c.from)) + " on " + std::to_string(c.difficulty);
        EXPECT_EQ(m->health, 1) << what;
        EXPECT_EQ(m->state, Mummy::ST_KNOCKBACK) << what;
        const float expected = m->hitVector.x * m->SPEED_KNOCKBACK[m->dif];
        EXPECT_FLOAT_EQ(m->vel.x, expected) << what;
        if (c.from != From::Above) {
            EXPECT_EQ(m->vel.x > 0, ball->transform()->position().x < ballAt.x) << what;
        }
        // Still invincible: a second touch neither pushes nor hurts it.
        Step();
        const float pushed = m->vel.x;
        Touch(m, c.from == From::Front ? From::Back : From::Front, c.offset);
        EXPECT_EQ(m->health, 1) << what;
        EXPECT_FLOAT_EQ(m->vel.x, pushed) << what;
        m->gameObject()->SetActive(false);
    }
}

TEST_P(MummyTest, AfterAPushItChargesAtOnceAndOnHardBriefly) {
    for (int difficulty : {OverMaster::DIF_NORMAL, OverMaster::DIF_HARD}) {
        DifficultyStandIn d(difficulty);
        Mummy* m = Make({320, ON_GROUND_Y});
        Touch(m, From::Front, 4);
        ASSERT_GE(StepUntil([&] { return m->state == Mummy::ST_CHARGING; }, Frames(1)), 0);
        EXPECT_FLOAT_EQ(m->stateTimer, difficulty == OverMaster::DIF_NORMAL ? m->CHARGE_TIME[0] : 0.1f);
        EXPECT_TRUE(m->FacingBall());
        m->gameObject()->SetActive(false);
    }
}

TEST_P(MummyTest, PushedOffALedgeItLandsAndChargesOrFallsOutOfTheLevel) {
    struct Case {
        const char* name;
        bool pit;
    } cases[] = {{"onto the floor below", false}, {"into a pit to the bottom", true}};
    for (const Case& c : cases) {
        // A platform (row 8, x 256..320) with its right edge near the Mummy.
        Tiles(0, GRID_W - 1, FLOOR_ROW - 2, MapContainer::EMPTY);
        Tiles(0, GRID_W - 1, FLOOR_ROW - 1, MapContainer::SOLID);
        Tiles(0, GRID_W - 1, FLOOR_ROW, MapContainer::SOLID);
        Tiles(16, 19, FLOOR_ROW - 2, MapContainer::SOLID);
        if (c.pit) {
            Tiles(20, 24, FLOOR_ROW - 1, MapContainer::EMPTY);
            Tiles(20, 24, FLOOR_ROW, MapContainer::EMPTY);
        }
        Mummy* m = Make({314, ON_GROUND_Y + 16});
        // From its front, facing left, well off-centre: a hard push to the right.
        m->facing = m->FACING_LEFT;
        Touch(m, From::Front, 12);
        ASSERT_GT(m->vel.x, 0) << c.name;
        const int fell = StepUntil([&] { return m->state == Mummy::ST_FALL; }, Frames(1));
        ASSERT_GE(fell, 0) << c.name;
        if (!c.pit) {
            ASSERT_GE(StepUntil([&] { return m->state == Mummy::ST_CHARGING; }, Frames(2)), 0) << c.name;
            EXPECT_FLOAT_EQ(m->transform()->position().y, ON_GROUND_Y) << c.name;
            EXPECT_TRUE(Standing(m)) << c.name;
        } else {
            ASSERT_GE(StepUntil([&] { return !m->gameObject()->activeSelf(); }, Frames(5)), 0) << c.name;
            EXPECT_TRUE(m->fellOffScreen) << c.name;
            EXPECT_FALSE(Standing(m)) << c.name << ": no longer an enemy to beat";
        }
        m->gameObject()->SetActive(false);
    }
}

TEST_P(MummyTest, TheSecondHitKillsItAndTheWrappingsFlyAfterTheSpin) {
    Mummy* m = Make({320, ON_GROUND_Y});
    eng::GameObject* gem = GiveContents(m);
    eng::GameObject* wrap = eng::GameObject::Create("Wrap");
    wrap->SetActive(false);
    m->deathParticle.emplace_back(wrap);
    Touch(m, From::Above);
    ASSERT_EQ(m->health, 1);
    EXPECT_FALSE(gem->activeSelf());
    ASSERT_GE(StepUntil([&] { return m->invincTime == 0; }, Frames(1)), 0);
    Touch(m, From::Front);
    EXPECT_EQ(m->health, 0);
    EXPECT_TRUE(gem->activeSelf()) << "its contents leave at once";
    EXPECT_FALSE(wrap->activeSelf()) << "the wrappings wait for the spin";
    EXPECT_FLOAT_EQ(m->deathYVel, Mummy::MUMMY_SPIN_FALL);
    const int flew = StepUntil([&] { return wrap->activeSelf(); }, Frames(2));
    ASSERT_GE(flew, 0);
    EXPECT_NEAR(flew * dt(), Mummy::MUMMY_SPIN_TIME, 2 * dt());
    EXPECT_EQ(m->vel.y, Mummy::ENEMY_DEATH_HOP) << "a last hop";
    EXPECT_FLOAT_EQ(m->deathYVel, Mummy::MUMMY_BODY_FALL);
    EXPECT_EQ(Heard(CLIP_DIE), 1) << "the death sound is heard once, after the spin";
    EXPECT_EQ(Played(CLIP_SPIN), 1);
}

TEST_P(MummyTest, ATimerEndingOnZeroRunsOut) {
    ExpectTimerEndingOnZeroRunsOut(InPit(), Mummy::ST_CHARGING, Mummy::ST_FIRING);
}

WALKER_STEPS(MummyTest);

TEST_F(WalkerLevelTest, MummyPrefab) { ExpectPrefabStandsAndPlays("Mummy", 4); }
