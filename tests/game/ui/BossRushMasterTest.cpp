// The rush controller: what each death gives in both rushes (time on severe, a heart, the room
// event), the mini-boss rush's pair and trio, a report from every kind of kill, fights missing from
// the scene (each logged once, the rush ending when none is left), the transit layers' wait for
// the camera, the water that waits for the camera, and the end of a rush with its music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemyFixture.h"
#include "game/state/MusicMaster.h"
#include "game/state/OverMaster.h"
#include "game/ui/BossRushMaster.h"

namespace {

// A boss of a rush in the way every boss sets itself up: its flag and slot before the enemy
// set-up.
class RushBossStandIn : public Enemy {
public:
    int slot = 0;
    void Start() override {
        isBoss = true;
        bossID = slot;
        Enemy::Start();
        health = 1;
        damageCode = {DCODE_LOSE, DCODE_LOSE};
    }
};

class RushTest : public EnemyWorldTest {
protected:
    static constexpr int HEARTS = 24;

    // A rush scene holding the bosses of the slots given, on a difficulty.
    void Build(bool mini, int difficulty, const std::vector<int>& slots) {
        eng::GameObject* omGo = eng::GameObject::Create("OverMaster");
        omGo->SetActive(false);
        om = omGo->AddComponent<OverMaster>();
        OverMaster::instance = om;
        om->currentDifficulty = difficulty;
        eng::GameObject* mmGo = eng::GameObject::Create("MusicMaster");
        mm = mmGo->AddComponent<MusicMaster>();
        for (int i = 0; i < HEARTS; ++i) {
            eng::GameObject* h = eng::GameObject::Create("Heart" + std::to_string(i));
            h->SetActive(false);
            master->heartPool.emplace_back(h);
        }
        for (const char* name : {"BackgroundDisable", "ForegroundDisable", "AboveForeground"}) {
            eng::GameObject* layer = eng::GameObject::Create(name);
            eng::GameObject* mesh = eng::GameObject::Create("Mesh", layer->transform());
            layers.push_back(mesh->AddComponent<eng::SpriteRenderer>());
        }
        for (int s : slots) {
            RushBossStandIn* b = Spawn<RushBossStandIn>({64.0f + 8 * s, 100, 0}, false, "Boss" + std::to_string(s));
            b->slot = s;
            bosses.push_back(b);
        }
        bump = eng::GameObject::Create("TimerBump");
        bump->SetActive(false);
        eng::GameObject* go = eng::GameObject::Create("BossRushMaster");
        go->SetActive(false);
        brm = go->AddComponent<BossRushMaster>();
        brm->mini = mini;
        brm->timerBump = bump;
        go->SetActive(true);
        Step(3);
    }
    ~RushTest() override { OverMaster::instance = nullptr; }

    int Hearts() const {
        int n = 0;
        for (auto& h : master->heartPool) n += h->activeSelf() ? 1 : 0;
        return n;
    }
    // The popup shown since the last look (the stand-in has no script to hide it).
    bool BumpShown() {
        const bool shown = bump->activeSelf();
        bump->SetActive(false);
        return shown;
    }
    int Played(const std::string& call) const {
        return static_cast<int>(std::count(mm->calls.begin(), mm->calls.end(), call));
    }
    bool LayersOn() const {
        for (auto* r : layers)
            if (!r->enabled()) return false;
        return true;
    }

    OverMaster* om = nullptr;
    MusicMaster* mm = nullptr;
    BossRushMaster* brm = nullptr;
    eng::GameObject* bump = nullptr;
    std::vector<eng::SpriteRenderer*> layers;
    std::vector<RushBossStandIn*> bosses;
};

std::vector<int> AllSlots(int last) {
    std::vector<int> s;
    for (int i = 0; i <= last; ++i) s.push_back(i);
    return s;
}

}  // namespace

TEST_F(RushTest, TheRushBeginsWithThePreBossTrackAndItsFirstBossStartsTheClockAndFight) {
    Build(false, OverMaster::DIF_NORMAL, AllSlots(BossRushMaster::LAST_BOSS_SLOT));
    EXPECT_TRUE(master->inBossRush);
    EXPECT_EQ(master->brm.Get(), brm);
    EXPECT_EQ(mm->currentMusic, MusicMaster::TRACK_PREBOSS);
    master->pauseTimer = true;
    brm->StartBossRush();
    EXPECT_FALSE(master->pauseTimer);
    EXPECT_EQ(mm->currentMusic, brm->musicTracks[static_cast<size_t>(brm->curMusic)]);
    EXPECT_FLOAT_EQ(master->severeTime, BossRushMaster::SEVERE_TIME_BOSS);
}

// ---------------------------------------------------------------- every kind of kill

struct KillCase {
    const char* name;
    void (*kill)(Enemy*);
};

class RushKillTest : public RushTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(RushKillTest, ReportsTheDeathOnceWhateverKilledIt) {
    Build(false, OverMaster::DIF_NORMAL, AllSlots(BossRushMaster::LAST_BOSS_SLOT));
    Enemy* first = bosses[0];
    GetParam().kill(first);
    EXPECT_EQ(Hearts(), 1) << GetParam().name;
    // Whatever strikes the body afterwards, the rush heard of it once.
    first->OnHitBySword();
    first->OnHitByFireball({0, 0, 0});
    EXPECT_EQ(Hearts(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kills, RushKillTest,
    ::testing::Values(KillCase{"Hit", [](Enemy* e) { e->TakeDamage(); }},
                      KillCase{"Sword", [](Enemy* e) { e->OnHitBySword(); }},
                      KillCase{"Fireball", [](Enemy* e) { e->OnHitByFireball({0, 0, 0}); }},
                      KillCase{"Lantern", [](Enemy* e) { e->OnHitByVidavazezazud({0, 0, 0}); }},
                      KillCase{"LostFooting", [](Enemy* e) { e->LoseFooting(); }}),
    [](const ::testing::TestParamInfo<KillCase>& i) { return i.param.name; });

TEST_F(RushTest, ABossOutsideARushReportsNothing) {
    Build(false, OverMaster::DIF_NORMAL, AllSlots(BossRushMaster::LAST_BOSS_SLOT));
    master->inBossRush = false;
    bosses[0]->OnHitBySword();
    EXPECT_EQ(Hearts(), 0);
}

// ---------------------------------------------------------------- the mini-boss rush's counting

struct CountStep {
    int report;
    int hearts;   // after it
    int counter;  // multiEnemyCounter after it
};

TEST_F(RushTest, ThePairAndTheTrioCountOnlyTheirLastDeath) {
    Build(true, OverMaster::DIF_SEVERE, AllSlots(BossRushMaster::LAST_MINIBOSS_SLOT));
    const float start = master->severeTime;
    const std::vector<CountStep> steps = {
        {0, 1, 0}, {1, 2, 1}, {2, 2, 0}, {2, 3, 0}, {3, 4, 0}, {4, 5, 2}, {5, 5, 1}, {5, 5, 0}, {5, 6, 0},
    };
    int bumps = 0;
    for (const CountStep& s : steps) {
        brm->ReportDeath(s.report);
        Step();
        bumps += BumpShown() ? 1 : 0;
        EXPECT_EQ(Hearts(), s.hearts) << "after a death of slot " << s.report;
        EXPECT_EQ(brm->multiEnemyCounter, s.counter) << "after a death of slot " << s.report;
    }
    // Six bosses were beaten; the pair and the trio gave their time once each.
    EXPECT_EQ(bumps, 6);
    EXPECT_FLOAT_EQ(master->severeTime - start, 6 * BossRushMaster::SEVERE_TIME_MINIBOSS);
}

struct WindCase {
    int difficulty;
    float windAfterSlot1;
    bool lightningAfterSlot8;
};

class RushWindTest : public RushTest, public ::testing::WithParamInterface<WindCase> {};

TEST_P(RushWindTest, WindAndLightningFollowTheDifficulty) {
    const WindCase c = GetParam();
    Build(true, c.difficulty, AllSlots(BossRushMaster::LAST_MINIBOSS_SLOT));
    eng::GameObject* lightning = eng::GameObject::Create("LightningMaker");
    lightning->SetActive(false);
    brm->lightningMaker = lightning;
    brm->ReportDeath(1);
    EXPECT_FLOAT_EQ(master->windVel, c.windAfterSlot1);
    brm->ReportDeath(2);  // the first of the pair only counts down
    EXPECT_FLOAT_EQ(master->windVel, c.windAfterSlot1);
    brm->ReportDeath(2);
    EXPECT_FLOAT_EQ(master->windVel, 0);
    master->windVel = 33;
    brm->ReportDeath(8);
    EXPECT_FLOAT_EQ(master->windVel, 0);
    EXPECT_EQ(lightning->activeSelf(), c.lightningAfterSlot8);
    brm->ReportDeath(9);
    EXPECT_FALSE(lightning->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Difficulties, RushWindTest,
                         ::testing::Values(WindCase{OverMaster::DIF_NORMAL, 0, false},
                                           WindCase{OverMaster::DIF_HARD, BossRushMaster::MINI_WIND, true},
                                           WindCase{OverMaster::DIF_SEVERE, BossRushMaster::MINI_WIND, true}));

// ---------------------------------------------------------------- severe time

struct SevereCase {
    int difficulty;
    int bumps;  // over a whole boss rush
};

class RushSevereTest : public RushTest, public ::testing::WithParamInterface<SevereCase> {};

TEST_P(RushSevereTest, EveryBossButTheLastGivesTimeOnSevereOnly) {
    Build(false, GetParam().difficulty, AllSlots(BossRushMaster::LAST_BOSS_SLOT));
    const float start = master->severeTime;
    int bumps = 0;
    for (int s = 0; s <= BossRushMaster::LAST_BOSS_SLOT; ++s) {
        brm->ReportDeath(s);
        bumps += BumpShown() ? 1 : 0;
    }
    EXPECT_EQ(bumps, GetParam().bumps);
    EXPECT_FLOAT_EQ(master->severeTime - start, GetParam().bumps * BossRushMaster::SEVERE_TIME_BOSS);
    EXPECT_EQ(Hearts(), BossRushMaster::LAST_BOSS_SLOT + 1);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, RushSevereTest,
                         ::testing::Values(SevereCase{OverMaster::DIF_NORMAL, 0}, SevereCase{OverMaster::DIF_HARD, 0},
                                           SevereCase{OverMaster::DIF_SEVERE, BossRushMaster::LAST_BOSS_SLOT}));

// ---------------------------------------------------------------- fights the scene lacks

TEST_F(RushTest, RunsThroughTheFightsThatExistAndLogsEachMissingOneOnce) {
    eng::LogCapture log;
    Build(false, OverMaster::DIF_NORMAL, {0, 3});
    auto missing = [&] {
        int n = 0;
        for (const std::string& l : log.Lines()) n += l.find("no fight for slot") != std::string::npos ? 1 : 0;
        return n;
    };
    brm->ReportDeath(0);
    Step();
    EXPECT_EQ(missing(), 2);  // slots 1 and 2
    EXPECT_FALSE(brm->rushEnded);
    master->pauseTimer = false;
    brm->ReportDeath(3);
    Step();
    // Nothing is left after slot 3: the rush ends with its record and achievement.
    EXPECT_EQ(missing(), 5);
    EXPECT_TRUE(brm->rushEnded);
    EXPECT_TRUE(master->pauseTimer);
    EXPECT_EQ(Played("RecordScratch 1.25"), 1);
    EXPECT_NE(std::find(log.Lines().begin(), log.Lines().end(), "Registering achievement #13"), log.Lines().end());
    // A late report after the end changes nothing, and logs nothing again.
    brm->ReportDeath(4);
    Step();
    EXPECT_EQ(missing(), 5);
    EXPECT_EQ(Played("RecordScratch 1.25"), 1);
}

// ---------------------------------------------------------------- the end and its music

class RushEndTest : public RushTest, public ::testing::WithParamInterface<float> {
protected:
    RushEndTest() { SetStep(GetParam()); }
    eng::LogCapture log;
};

TEST_P(RushEndTest, TheTreasureTrackWaitsForTheScratchToEnd) {
    Build(true, OverMaster::DIF_NORMAL, AllSlots(BossRushMaster::LAST_MINIBOSS_SLOT));
    brm->ReportDeath(BossRushMaster::LAST_MINIBOSS_SLOT);
    EXPECT_EQ(Played("RecordScratch 1.25"), 1);
    int frames = 0;
    while (Played("PlayTrack 26") == 0 && frames < 1000) {
        Step();
        ++frames;
    }
    ASSERT_EQ(Played("PlayTrack 26"), 1);
    const float waited = frames * GetParam();
    EXPECT_GE(waited + GetParam(), MusicMaster::ScratchLength(BossRushMaster::END_SCRATCH));
    EXPECT_NE(std::find(log.Lines().begin(), log.Lines().end(), "Registering achievement #12"), log.Lines().end());
}

INSTANTIATE_TEST_SUITE_P(Steps, RushEndTest, ::testing::Values(1.0f / 60.0f, 0.02f));

// ---------------------------------------------------------------- layers and water

TEST_F(RushTest, TheTransitLayersHideOnceTheCameraHasArrivedInTheNextArena) {
    master->scrollMode = GameMaster::SCROLL_FREE;
    master->cameraTracked = false;
    Build(false, OverMaster::DIF_NORMAL, AllSlots(BossRushMaster::LAST_BOSS_SLOT));
    Step(10);
    EXPECT_TRUE(LayersOn());
    master->scrollMode = GameMaster::SCROLL_TRACK;
    Step(5);
    EXPECT_TRUE(LayersOn());
    master->scrollMode = GameMaster::SCROLL_FREE;
    Step();
    EXPECT_FALSE(LayersOn());
    // A death shows them again, and a track too short to be seen still hides them: the camera
    // arrives while the wait is looking at a following camera.
    brm->ReportDeath(0);
    Step(3);
    EXPECT_TRUE(LayersOn());
    master->cameraTracked = false;
    Step(2);
    master->cameraTracked = true;
    Step(2);
    EXPECT_FALSE(LayersOn());
}

TEST_F(RushTest, TheFloodWaitsForTheCameraAndTheDrainForNoPause) {
    Build(false, OverMaster::DIF_NORMAL, AllSlots(BossRushMaster::LAST_BOSS_SLOT));
    brm->ReportDeath(1);
    Step(30);
    EXPECT_FLOAT_EQ(master->waterLevel, GameMaster::WATER_LEVEL_NONE);
    master->scrollMode = GameMaster::SCROLL_TRACK;
    GameMaster::gamePaused = true;
    Step(90);
    EXPECT_FLOAT_EQ(master->waterLevel, BossRushMaster::FLOOD_TOP);
    master->scrollMode = GameMaster::SCROLL_FREE;

    brm->ReportDeath(2);  // the drain starts at once, but stands while play is paused
    Step(30);
    EXPECT_FLOAT_EQ(master->waterLevel, BossRushMaster::DRAIN_START);
    GameMaster::gamePaused = false;
    Step(120);
    EXPECT_FLOAT_EQ(master->waterLevel, GameMaster::WATER_LEVEL_NONE);
}
