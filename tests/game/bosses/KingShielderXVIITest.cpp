// King Shielder XVII at both test steps: its intro clack, walking and running pace, the turn at a
// wall with its weak moment and its volley, the angry hit at 3 points and the jumping phase that
// follows (spikes, jump heights under each difficulty's gravity, hits that speed it up), the drop
// out of its wall, the rush's start, and the level's death show with its music and scroll.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/bosses/KingShielderXVII/KingShielderXVII.h"
#include "game/bosses/KingShielderXVII/ProjectileKSVII.h"
#include "game/enemies/EnemyFixture.h"
#include "game/state/MusicMaster.h"
#include "game/state/OverMaster.h"
#include "game/ui/BossLifeMeter.h"

namespace {

using KS = KingShielderXVII;

struct Setting {
    float dt;
    int difficulty;
};

std::string SettingName(const ::testing::TestParamInfo<Setting>& i) {
    return std::string(i.param.dt < 0.019f ? "Step60" : "Step50") + (i.param.difficulty ? "Hard" : "Normal");
}

class KingShielderTest : public EnemyWorldTest, public ::testing::WithParamInterface<Setting> {
protected:
    static constexpr float FLOOR_TOP = 16;
    static constexpr float STAND_Y = FLOOR_TOP + KS::KS17_PROBE_HALF_Y;
    static constexpr int WALL_LEFT = 0, WALL_RIGHT = 20;  // columns: the arena is x 16..320

    KingShielderTest() : EnemyWorldTest(GetParam().dt) {
        eng::GameObject* omGo = eng::GameObject::Create("OverMaster");
        omGo->SetActive(false);
        om = omGo->AddComponent<OverMaster>();
        OverMaster::instance = om;
        om->currentDifficulty = GetParam().difficulty;
        mm = eng::GameObject::Create("MusicMaster")->AddComponent<MusicMaster>();
        eng::GameObject* barGo = eng::GameObject::Create("BossLifeMeter");
        bar = barGo->AddComponent<BossLifeMeter>();
        for (int r = 0; r < GRID_H; ++r) {
            grid->map[WALL_LEFT][r] = MapContainer::SOLID;
            grid->map[WALL_RIGHT][r] = MapContainer::SOLID;
        }
        master->scrollPosR = 512;
        master->levelBoundR = 640;
        master->currentBoundR = 320;
    }
    ~KingShielderTest() override { OverMaster::instance = nullptr; }

    float dt() const { return GetParam().dt; }
    int Frames(float seconds) const { return static_cast<int>(std::lround(seconds / dt())); }

    // The king standing in the arena at x, with a pool of shots; its set-up has run.
    KS* King(float x, bool inWall = false, float y = STAND_Y) {
        KS* k = Spawn<KS>({x, y + KS::KS17_SETUP_DROP, 0}, false, "KingShielderXVII");
        k->GetComponent<eng::BoxCollider2D>()->SetSize({72, 62});
        k->inWall = inWall;
        for (int i = 0; i < 3; ++i) shots.push_back(Shot<ProjectileKSVII>(k, "Shot" + std::to_string(i)));
        Step();
        return k;
    }
    // The king through its intro clack and walking.
    KS* Walking(float x) {
        KS* k = King(x);
        master->cameraTracked = true;
        EXPECT_GT(StepUntil([&] { return k->state == KS::STATE_ACTIVE; }, Frames(3)), 0);
        return k;
    }
    int ActiveShots() const {
        int n = 0;
        for (auto* s : shots) n += s->activeSelf() ? 1 : 0;
        return n;
    }
    int Calls(const std::string& c) const { return static_cast<int>(std::count(mm->calls.begin(), mm->calls.end(), c)); }

    OverMaster* om = nullptr;
    MusicMaster* mm = nullptr;
    BossLifeMeter* bar = nullptr;
    std::vector<eng::GameObject*> shots;
};

}  // namespace

TEST_P(KingShielderTest, BindsTheBarAndClacksBeforeSettingOffToTheLeft) {
    KS* k = King(160);
    Step(10);
    EXPECT_EQ(k->state, KS::STATE_WAIT);  // waits for the camera
    master->cameraTracked = true;
    Step();
    EXPECT_EQ(bar->boss.Get(), k);
    EXPECT_EQ(bar->startingHP, KS::KS17_HEALTH);
    EXPECT_EQ(k->state, KS::STATE_CLACKING);
    const int clack = StepUntil([&] { return k->state == KS::STATE_ACTIVE; }, Frames(3));
    EXPECT_NEAR(clack, Frames(KS::KS17_CLACK_WALK), 1);
    EXPECT_EQ(Calls("PlayTrack 25"), 1);
    EXPECT_FLOAT_EQ(k->vel.x, -k->SPEED_WALK[0]);
}

TEST_P(KingShielderTest, WalksTowardTheBallAndRunsFromABallBehindIt) {
    KS* k = Walking(160);
    PlaceBall({40, 40, 0});  // ahead of it
    Step(2);
    EXPECT_FLOAT_EQ(k->vel.x, -20);
    PlaceBall({300, 40, 0});  // behind it
    Step(2);
    EXPECT_FLOAT_EQ(k->vel.x, -60);
    // At 3 points or fewer a ball behind it no longer makes it run.
    PlaceBall({40, 40, 0});
    Step(2);
    k->health = 3;
    PlaceBall({300, 40, 0});
    Step(2);
    EXPECT_FLOAT_EQ(k->vel.x, -20);
}

TEST_P(KingShielderTest, TurnsAtTheWallWeakOnEverySideForAMomentThenLobsItsVolley) {
    KS* k = Walking(120);
    PlaceBall({40, 130, 0});
    const int reached = StepUntil([&] { return k->turning; }, Frames(5));
    ASSERT_GT(reached, 0);
    for (auto* s : shots) s->SetActive(false);  // the walk's own first volley is not this turn's
    EXPECT_EQ(k->damageCode, (std::vector<int>{Enemy::DCODE_LOSE, Enemy::DCODE_LOSE}));
    EXPECT_FLOAT_EQ(k->vel.x, 20);
    const int faced = StepUntil([&] { return k->facing.x > 0; }, Frames(1));
    EXPECT_NEAR(faced, Frames(KS::KS17_TURN_HALF), 1);
    EXPECT_EQ(k->damageCode, (std::vector<int>{Enemy::DCODE_WIN, Enemy::DCODE_LOSE}));
    EXPECT_FLOAT_EQ(k->damageVector.x, 1);
    EXPECT_FLOAT_EQ(k->damageVector.y, KS::KS17_WALK_CONE_RISE);
    const int done = StepUntil([&] { return !k->turning; }, Frames(1));
    EXPECT_NEAR(done, Frames(KS::KS17_TURN_HALF), 1);

    // Half a second after the turn began: one shot on normal, a fan of three on hard.
    const int fired = StepUntil([&] { return ActiveShots() > 0; }, Frames(1));
    EXPECT_NEAR(reached + faced + done + fired, reached + Frames(KS::KS17_SHOT_DELAY), 2);
    const int volley = GetParam().difficulty ? 3 : 1;
    ASSERT_EQ(ActiveShots(), volley);
    std::vector<float> angles;
    for (auto* s : shots) {
        if (!s->activeSelf()) continue;
        const eng::Vector3 v = s->GetComponent<ProjectileKSVII>()->vel;
        angles.push_back(std::atan2(v.y, v.x) * 180.0f / 3.14159265f);
        EXPECT_NEAR(v.magnitude(), KS::KS17_SHOT_SPEED, 2);
    }
    std::sort(angles.begin(), angles.end());
    const float forward = std::atan2(2.0f, 1.0f) * 180.0f / 3.14159265f;  // (1, 2): forward and steeply up
    EXPECT_NEAR(angles[angles.size() / 2], forward, 1);
    if (volley == 3) {
        EXPECT_NEAR(angles[0], forward - KS::KS17_VOLLEY_SPREAD, 1);
        EXPECT_NEAR(angles[2], forward + KS::KS17_VOLLEY_SPREAD, 1);
    }
}

TEST_P(KingShielderTest, TheAngryHitDoublesItsPaceAndTheNextTurnStartsTheJumpingPhase) {
    KS* k = Walking(200);
    PlaceBall({300, 130, 0});  // behind: it runs left
    Step(2);
    k->health = 4;
    k->TakeDamage();
    EXPECT_EQ(k->health, 3);
    EXPECT_FLOAT_EQ(k->vel.x, -120);
    EXPECT_EQ(k->damageCode[1], Enemy::DCODE_NEUTRAL);  // its back is no weak side now
    ASSERT_GT(StepUntil([&] { return k->phase == KS::PHASE_JUMP; }, Frames(5)), 0);
    EXPECT_TRUE(k->hardRebound);
    EXPECT_EQ(k->state, KS::STATE_CLACKING);
    const int clack = StepUntil([&] { return k->state == KS::STATE_SPIKESOUT; }, Frames(2));
    EXPECT_NEAR(clack, Frames(KS::KS17_CLACK_JUMP), 1);
    EXPECT_FLOAT_EQ(k->damageRange, KS::KS17_CONE_JUMP);
    EXPECT_FLOAT_EQ(k->damageVector.y, KS::KS17_JUMP_CONE_RISE);
    EXPECT_EQ(k->damageCode, (std::vector<int>{Enemy::DCODE_WIN, Enemy::DCODE_LOSE}));
    const int spikes = StepUntil([&] { return k->state == KS::STATE_ACTIVE; }, Frames(2));
    EXPECT_NEAR(spikes, Frames(KS::KS17_SPIKES_TIME), 1);
    EXPECT_FLOAT_EQ(std::fabs(k->vel.x), k->SPEED_XJUMP[0]);
}

TEST_P(KingShielderTest, ItsJumpsRiseAsHighAsTheirSpeedAndGravitySay) {
    KS* k = Walking(160);
    PlaceBall({40, 160, 0});
    k->health = 3;
    k->phase = KS::PHASE_JUMP;
    k->state = KS::STATE_SPIKESOUT;
    k->stateTimer = dt() / 2;
    const float gravity = k->SPEED_FALL[GetParam().difficulty ? 1 : 0];
    // The first jump leaves from the spikes; these are the ones that follow each landing.
    const std::vector<float> speeds =
        GetParam().difficulty ? std::vector<float>{100, 140, 170, 100} : std::vector<float>{100, 100, 100, 100};
    const float ground = k->transform()->position().y;
    float top = ground, lastVy = 0;
    std::vector<float> heights;
    // A landing is the frame on which the next jump sets off (it lands and leaves in one step).
    for (int f = 0; f < Frames(30) && heights.size() < speeds.size(); ++f) {
        Step();
        top = std::max(top, k->transform()->position().y);
        if (lastVy < 0 && k->vel.y > 0) {
            heights.push_back(top - ground);
            top = ground;
        }
        lastVy = k->vel.y;
    }
    ASSERT_EQ(heights.size(), speeds.size());
    for (size_t i = 0; i < speeds.size(); ++i) {
        const float expected = speeds[i] * speeds[i] / (2 * gravity);
        EXPECT_NEAR(heights[i], expected, speeds[i] * dt() + 1) << "jump " << i;
    }
}

TEST_P(KingShielderTest, EveryHitInTheJumpingPhaseMakesItFaster) {
    KS* k = Walking(160);
    k->health = 3;
    k->phase = KS::PHASE_JUMP;
    k->vel = {50, 0, 0};
    const std::vector<float> after = {75, 112.5f};
    for (float speed : after) {
        k->invincTime = 0;
        k->TakeDamage();
        EXPECT_FLOAT_EQ(k->vel.x, speed);
        EXPECT_FLOAT_EQ(k->vel.y, KS::KS17_HIT_HOP);
    }
}

TEST_P(KingShielderTest, TheDropOutOfTheWallFallsAtTheSameRateOnEveryDifficulty) {
    KS* k = King(160, true, STAND_Y + 60);
    EXPECT_EQ(k->state, KS::STATE_FALL);
    EXPECT_FLOAT_EQ(k->vel.x, -KS::KS17_ENTRY_SPEED);
    const int n = Frames(0.3f);
    Step(n);
    // The set-up's own frame already fell one step.
    EXPECT_NEAR(k->vel.y, -2 * 90 * (n + 1) * dt(), 1e-2f);
    ASSERT_GT(StepUntil([&] { return k->state == KS::STATE_CLACKING; }, Frames(3)), 0);
    EXPECT_EQ(bar->boss.Get(), k);
}

TEST_P(KingShielderTest, InARushItWalksOffAsSoonAsTheCameraHasArrived) {
    master->inBossRush = true;
    KS* k = King(160);
    Step(5);
    EXPECT_EQ(k->state, KS::STATE_WAIT);
    master->cameraTracked = true;
    Step();
    EXPECT_EQ(k->state, KS::STATE_ACTIVE);
    EXPECT_EQ(Calls("PlayTrack 25"), 0);  // the rush's own track plays on
    EXPECT_LT(k->vel.x, 0);
}

TEST_P(KingShielderTest, TheLevelsDeathShowScratchesTheMusicThenFreesTheWayOnWithTheTreasureTrack) {
    KS* k = Walking(160);
    eng::GameObject* key = eng::GameObject::Create("Key");
    key->SetActive(false);
    k->contents = key;
    k->health = 1;
    k->TakeDamage();
    EXPECT_EQ(k->health, 0);
    EXPECT_EQ(Calls("RecordScratch 1"), 1);
    EXPECT_FALSE(k->GetComponent<eng::BoxCollider2D>()->enabled());
    EXPECT_EQ(k->vel, eng::Vector3());
    Step(Frames(1));
    EXPECT_FLOAT_EQ(k->transform()->position().y, STAND_Y);  // it stays up through the show
    const int rose = StepUntil([&] { return k->vel.y > 0; }, Frames(5));
    // The death clack comes 1.5 s after the hit and lasts 0.6 s; then 0.1, 0.4 and 0.5 s.
    EXPECT_NEAR(Frames(1) + rose, Frames(1.5f + 0.6f + 1.0f), 3);
    EXPECT_EQ(Calls("PlayTrack 26"), 1);
    EXPECT_FLOAT_EQ(master->currentBoundR, master->levelBoundR);
    EXPECT_TRUE(key->activeSelf());
    EXPECT_FALSE(k->dontFallOnDeath);
}

INSTANTIATE_TEST_SUITE_P(Settings, KingShielderTest,
                         ::testing::Values(Setting{1.0f / 60.0f, OverMaster::DIF_NORMAL},
                                           Setting{1.0f / 60.0f, OverMaster::DIF_HARD},
                                           Setting{0.02f, OverMaster::DIF_NORMAL}, Setting{0.02f, OverMaster::DIF_HARD}),
                         SettingName);
