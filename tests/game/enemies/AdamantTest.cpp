// The Adamant: its walk, charge and shots on both difficulties (one aimed shot from the first
// pool, a fan of three from the second on hard) at both test steps; every touch a clanking push
// that hurts nobody; the falls it survives and the ones that break it; water and scrambling back
// from an edge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "game/enemies/Adamant.h"
#include "game/enemies/Projectile.h"
#include "game/enemies/WalkerFixture.h"

class AdamantTest : public WalkerTest {
protected:
    static constexpr float ON_GROUND_Y = 40;  // floor top at 32, as in the levels
    static inline const std::string CLIP_CLANK = "SFX/AdamantClank";

    AdamantTest() { Tiles(0, GRID_W - 1, FLOOR_ROW - 1, MapContainer::SOLID); }

    Adamant* Make(eng::Vector3 pos) {
        auto* a = Spawn<Adamant>(pos, false);
        a->gameObject()->AddComponent<eng::AudioSource>()->SetClip(CLIP_CLANK);
        for (int i = 0; i < 2; ++i) aimed.push_back(Shot<Projectile>(a, "Aimed" + std::to_string(i)));
        for (int i = 0; i < 3; ++i) {
            eng::GameObject* s = Shot<Projectile>(a, "Level" + std::to_string(i));
            a->projectile.pop_back();
            a->projHoriz.emplace_back(s);
            level.push_back(s);
        }
        Step();
        return a;
    }
    static int Active(const std::vector<eng::GameObject*>& shots) {
        int n = 0;
        for (auto* s : shots) n += s->activeSelf() ? 1 : 0;
        return n;
    }
    std::vector<eng::GameObject*> aimed, level;
};

TEST_P(AdamantTest, WalksChargesAndFiresFromThePoolOfItsDifficulty) {
    struct Case {
        int difficulty;
        float shot;  // seconds after the set-up: a full walk and the charge
        int aimedShots, levelShots;
    } cases[] = {{OverMaster::DIF_NORMAL, 2.5f + 0.5f, 1, 0}, {OverMaster::DIF_HARD, 1.5f + 0.5f, 0, 3}};
    for (const Case& c : cases) {
        DifficultyStandIn d(c.difficulty);
        aimed.clear();
        level.clear();
        // In a one-tile pit (x 96..112) it stands, its timers alone setting the rhythm.
        Tiles(0, GRID_W - 1, FLOOR_ROW - 2, MapContainer::SOLID);
        grid->map[6][FLOOR_ROW - 2] = MapContainer::EMPTY;
        PlaceBall({20, ON_GROUND_Y, 0});
        Adamant* a = Make({104, ON_GROUND_Y});
        const int fired = StepUntil([&] { return Active(aimed) + Active(level) > 0; }, Frames(c.shot + 1));
        ASSERT_GE(fired, 0) << c.difficulty;
        EXPECT_NEAR(fired * dt(), c.shot, 3 * WALKER_TIMER_SLACK * dt()) << c.difficulty;
        EXPECT_EQ(Active(aimed), c.aimedShots) << c.difficulty;
        EXPECT_EQ(Active(level), c.levelShots) << c.difficulty << ": the volley leaves together";
        if (c.levelShots == 3) {
            EXPECT_EQ(level[1]->GetComponent<Projectile>()->vel, (eng::Vector3{-1, 1, 0}));
            EXPECT_EQ(level[2]->GetComponent<Projectile>()->vel, (eng::Vector3{-1, -1, 0}));
        }
        a->gameObject()->SetActive(false);
        for (auto* s : aimed) s->SetActive(false);
        for (auto* s : level) s->SetActive(false);
    }
}

TEST_P(AdamantTest, EveryTouchClanksAndPushesItHurtingNobody) {
    struct Case {
        From from;
        float offset;
    } cases[] = {{From::Front, 10}, {From::Back, 10}, {From::Above, 10}, {From::Front, 4}};
    for (const Case& c : cases) {
        ball->damage.clear();
        eng::AudioDevice::ClearHistory();
        Adamant* a = Make({320, ON_GROUND_Y});
        Touch(a, c.from, c.offset);
        const std::string what = std::string(Name(c.from)) + " " + std::to_string(c.offset);
        EXPECT_EQ(a->health, 1) << what;
        EXPECT_TRUE(ball->damage.empty()) << what;
        EXPECT_EQ(Played(CLIP_CLANK), 1) << what;
        EXPECT_EQ(a->state, Adamant::ST_KNOCKBACK) << what;
        EXPECT_FLOAT_EQ(a->vel.x, a->hitVector.x * a->SPEED_KNOCKBACK[0]) << what << ": away from the ball";
        EXPECT_FLOAT_EQ(a->GetVel().x, -a->vel.x) << what << ": the ball reads the push reversed on its frame";
        Step();
        EXPECT_FLOAT_EQ(a->GetVel().x, a->vel.x) << what << ": later, its own velocity";
        // A touch during the push clanks but does not push again.
        const float pushed = a->vel.x;
        Touch(a, c.from == From::Front ? From::Back : From::Front, 12);
        EXPECT_EQ(Played(CLIP_CLANK), 2) << what;
        EXPECT_FLOAT_EQ(a->vel.x, pushed) << what;
        a->gameObject()->SetActive(false);
    }
}

TEST_P(AdamantTest, PushedOffAStepItSurvivesAShortFallOnly) {
    struct Case {
        const char* name;
        int stepTiles;
        bool spikes;
        bool survives;
    } cases[] = {{"one tile", 1, false, true}, {"three tiles", 3, false, false}, {"one tile onto spikes", 1, true, false}};
    for (const Case& c : cases) {
        // A ledge c.stepTiles tiles above the floor (top at 32), its right edge at x 320.
        for (int row = FLOOR_ROW - 2; row >= FLOOR_ROW - 4; --row) Tiles(0, GRID_W - 1, row, MapContainer::EMPTY);
        for (int t = 0; t < c.stepTiles; ++t) Tiles(0, 19, FLOOR_ROW - 2 - t, MapContainer::SOLID);
        Tiles(20, 25, FLOOR_ROW - 1, c.spikes ? MapContainer::DAMAGE : MapContainer::SOLID);
        const float top = ON_GROUND_Y + 16 * static_cast<float>(c.stepTiles);
        Adamant* a = Make({314, top});
        eng::GameObject* gem = GiveContents(a);
        a->facing = a->FACING_LEFT;
        Touch(a, From::Front, 12);  // from the left: pushed right, off the edge
        ASSERT_GE(StepUntil([&] { return a->state == Adamant::ST_FALL; }, Frames(1)), 0) << c.name;
        EXPECT_FALSE(a->coll->enabled()) << c.name << ": the ball passes through it as it falls";
        ASSERT_GE(StepUntil([&] { return a->state != Adamant::ST_FALL || a->health == 0; }, Frames(2)), 0) << c.name;
        EXPECT_EQ(a->health, c.survives ? 1 : 0) << c.name;
        EXPECT_EQ(gem->activeSelf(), !c.survives) << c.name;
        if (c.survives) {
            EXPECT_EQ(a->state, Adamant::ST_WALKING) << c.name;
            EXPECT_TRUE(a->coll->enabled()) << c.name;
        }
        a->gameObject()->SetActive(false);
    }
}

TEST_P(AdamantTest, PushedHalfOverAnEdgeItScramblesBackThenCharges) {
    Tiles(0, GRID_W - 1, FLOOR_ROW - 2, MapContainer::EMPTY);
    Tiles(0, 19, FLOOR_ROW - 2, MapContainer::SOLID);  // a ledge ending at x 320
    Adamant* a = Make({306, ON_GROUND_Y + 16});
    a->facing = a->FACING_LEFT;
    Touch(a, From::Front, 4);  // from the left, a small push: it stops with its right foot over the edge
    ASSERT_GE(StepUntil([&] { return a->state != Adamant::ST_KNOCKBACK; }, Frames(1)), 0);
    ASSERT_EQ(a->state, Adamant::ST_SCRAMBLE) << "the push reaches over the edge";
    EXPECT_EQ(a->facing, a->FACING_LEFT) << "toward the side with ground";
    EXPECT_FLOAT_EQ(a->vel.x, -2 * a->SPEED_WALK[0]);
    ASSERT_GE(StepUntil([&] { return a->state == Adamant::ST_CHARGING; }, Frames(1)), 0);
    EXPECT_TRUE(a->onGround[Enemy::ONGROUND_LEFT] && a->onGround[Enemy::ONGROUND_RIGHT]);
}

TEST_P(AdamantTest, WaterOverItDrownsIt) {
    struct Case {
        float surfaceAbove;  // the water's surface relative to its centre
        bool drowns;
    } cases[] = {{-9, false}, {-7, true}, {10, true}};
    for (const Case& c : cases) {
        master->waterLevel = GameMaster::WATER_LEVEL_NONE;
        Adamant* a = Make({320, ON_GROUND_Y});
        master->waterLevel = ON_GROUND_Y + c.surfaceAbove;
        Step();
        EXPECT_EQ(a->health, c.drowns ? 0 : 1) << c.surfaceAbove;
        a->gameObject()->SetActive(false);
    }
    master->waterLevel = GameMaster::WATER_LEVEL_NONE;
}

TEST_P(AdamantTest, ATimerEndingOnZeroRunsOut) {
    ExpectTimerEndingOnZeroRunsOut(Make({320, ON_GROUND_Y}), Adamant::ST_CHARGING, Adamant::ST_FIRING);
}

WALKER_STEPS(AdamantTest);

TEST_F(WalkerLevelTest, AdamantPrefab) { ExpectPrefabStandsAndPlays("Adamant", 4); }
