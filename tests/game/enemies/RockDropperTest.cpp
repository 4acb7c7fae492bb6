// The rock dropper: the first drop phased by x, its period on each difficulty, the gem rock
// every third drop while the blue gem is neither taken nor lying in the level, the gem rock's
// fall and break, and that a broken one is never dropped again. From its prefab, rocks and the
// gem in the fixture level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/ProjectileFallingRock.h"
#include "game/enemies/RockDropper.h"
#include "game/enemies/RockWBlueGem.h"

// Checks when a dropper lets something fall and what it is, by building one in code, stepping the
// world and watching which rocks get switched on. Dropper makes the enemy, its four rocks and, if
// asked, a gem rock, then runs one step, so a drop may already have happened when it returns.
// Drops turns the frames that follow into a string of letters, DropFrames into frame numbers.
// Drops keeps its last counts in the fixture, so a second call goes on where the first stopped,
// and Forget must come before another dropper is watched. The level test uses the real prefab
// instead.
class RockDropperTest : public GroundEnemyTest {
protected:
    static constexpr float DROPPER_Y = 150;

    // A dropper at x with four rocks; with a gem rock holding a blue gem when gem is set.
    RockDropper* Dropper(float x, bool gem = false, bool w5 = false) {
        RockDropper* d = Spawn<RockDropper>({x, DROPPER_Y, 0}, false, "RockDropper");
        for (int i = 0; i < 4; ++i) pool.push_back(Shot<ProjectileFallingRock>(d, "Rock" + std::to_string(i)));
        // These fields are set before the Step below, because that step is the dropper's first and
        // may already drop a rock.
        d->W5 = w5;
        d->dropsBlueGem = gem;
        if (gem) {
            eng::GameObject* g = eng::GameObject::Create("RockWBlueGem");
            g->SetLayer(LAYER_OBJECTS);
            g->AddComponent<eng::CircleCollider2D>()->SetRadius(7);
            eng::AudioSource* s = g->AddComponent<eng::AudioSource>();
            s->SetClip(CLIP_OWN);
            s->SetPlayOnAwake(false);
            gemRock = g->AddComponent<RockWBlueGem>();
            gemTemplate = eng::GameObject::Create("GemBlue");
            // Switched off, because an active object named GemBlue counts as a gem lying in the
            // level and would keep the gem rock from falling.
            gemTemplate->SetActive(false);
            gemRock->contentsPrefab = gemTemplate;
            // Off until it is dropped; Drops takes its switching on as the sign that it fell.
            g->SetActive(false);
            d->rockWBlueGem = g;
        }
        Step();
        return d;
    }
    // What fell, drop by drop, over seconds: 'r' a rock, 'G' the gem rock.
    // A rock that fell on the set-up's frame counts as the first.
    std::string Drops(float seconds, const std::function<void(int)>& eachFrame = {}) {
        std::string seq;
        if (!watching && ActiveShots() > 0) seq += 'r';
        if (!watching) rocksSeen = ActiveShots();
        watching = true;
        for (int i = 0; i < Frames(seconds); ++i) {
            if (eachFrame) eachFrame(i);
            Step();
            // A rise in the number of active rocks is one drop. When the number goes down, as
            // rocks break or leave, no letter is added.
            if (ActiveShots() > rocksSeen) seq += 'r';
            rocksSeen = ActiveShots();
            const bool out = gemRock && gemRock->gameObject()->activeSelf();
            // Only the change from off to on counts, since the gem rock stays active for many
            // frames while it falls.
            if (out && !gemSeen) seq += 'G';
            gemSeen = out;
        }
        return seq;
    }
    // rocksSeen needs no reset: Drops reads it afresh whenever watching is false.
    void Forget() {
        watching = false;
        gemSeen = false;
    }
    bool watching = false;
    int rocksSeen = 0;
    bool gemSeen = false;
    // Frames (from the set-up's) on which something fell, up to seconds.
    std::vector<int> DropFrames(float seconds) {
        std::vector<int> at = {};
        int rocks = ActiveShots();
        // Frame 1 is the Step inside Dropper, so the loop goes on from frame 2.
        if (rocks > 0) at.push_back(1);
        for (int f = 2; f <= Frames(seconds); ++f) {
            Step();
            if (ActiveShots() > rocks) at.push_back(f);
            rocks = ActiveShots();
        }
        return at;
    }
    RockWBlueGem* gemRock = nullptr;
    eng::GameObject* gemTemplate = nullptr;
};

TEST_P(RockDropperTest, TheFirstDropIsPhasedByItsPlaceAlongARowOfSixteenTiles) {
    // The expected time is the place within 256 units as a share of the period. On normal the
    // period is 2 s: 600 leaves 88, and 88 / 256 * 2 = 0.6875. On hard it is 1 s, so 128 gives
    // 0.5.
    struct Case {
        int difficulty;
        float x;
        float first;  // seconds
    } cases[] = {{OverMaster::DIF_NORMAL, 128, 1},   {OverMaster::DIF_NORMAL, 384, 1},   {OverMaster::DIF_NORMAL, 64, 0.5f},
                 {OverMaster::DIF_HARD, 128, 0.5f},  {OverMaster::DIF_SEVERE, 192, 0.75f}, {OverMaster::DIF_NORMAL, 600, 0.6875f}};
    for (const Case& c : cases) {
        DifficultyStandIn difficulty(c.difficulty);
        RockDropper* d = Dropper(c.x);
        const std::vector<int> at = DropFrames(c.first + 0.2f);
        ASSERT_FALSE(at.empty()) << c.x;
        EXPECT_NEAR(at[0] * dt(), c.first, dt() * 1.01f) << "x " << c.x << ", difficulty " << c.difficulty;
        // The objects outlive the case, so the dropper and its rocks are switched off and the pool
        // is emptied before the next case builds its own.
        d->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        pool.clear();
    }
}

TEST_P(RockDropperTest, DropsOnAFixedPeriodThatNeverDrifts) {
    struct Case {
        int difficulty;
        bool w5;
        float period;
    } cases[] = {{OverMaster::DIF_NORMAL, false, 2},
                 {OverMaster::DIF_HARD, false, 1},
                 {OverMaster::DIF_NORMAL, true, 0.8f},
                 {OverMaster::DIF_HARD, true, 0.7f}};
    for (const Case& c : cases) {
        DifficultyStandIn difficulty(c.difficulty);
        RockDropper* d = Dropper(8, false, c.w5);
        const std::vector<int> at = DropFrames(c.period * 6 + 0.1f);
        ASSERT_GE(at.size(), 6u) << c.period;
        // The allowance is one frame for all five periods together, so a small loss at each drop
        // would add up and fail.
        EXPECT_NEAR((at[5] - at[0]) * dt(), 5 * c.period, dt() * 1.01f) << "five periods, w5 " << c.w5;
        d->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        pool.clear();
    }
}

TEST_P(RockDropperTest, ATimerThatReachesExactlyZeroDrops) {
    RockDropper* d = Dropper(8);
    // The next step brings the timer to zero, not below it. A dropper that waited for a negative
    // timer would be a frame late.
    d->timer = dt();
    Step();
    EXPECT_EQ(ActiveShots(), 1);
    EXPECT_NEAR(d->timer, d->Period(), 1e-5f);
}

TEST_P(RockDropperTest, AGemDropperDropsTheGemRockEveryThirdTimeStartingWithTheSecond) {
    Dropper(128, true);
    // The phase of 1 s less 2.3 s is already past, so the first rock falls in set-up. With 2 s
    // added to -1.3 the next is due at about 0.7 s, then 2.7, 4.7, 6.7 and 8.7: six drops, with
    // the gem rock second and fifth.
    EXPECT_EQ(Drops(9), "rGrrGr") << "2.3 s early: at once, then every 2 s";
}

TEST_P(RockDropperTest, NoGemRockFallsWhileTheGemIsTakenOrLyingInTheLevel) {
    struct Case {
        const char* name;
        bool taken;
        bool lying;
        float pickedUpAt;  // seconds; the lying gem goes then (or never, below 0)
    } cases[] = {{"taken", true, false, -1}, {"lying in the level", false, true, -1},
                 {"lying when its turn came, picked up later", false, true, 1.5f}};
    for (const Case& c : cases) {
        RockDropper* d = Dropper(128, true);
        master->gemCountB = c.taken ? 1 : 0;
        eng::GameObject* lying = c.lying ? eng::GameObject::Create("GemBlue") : nullptr;
        const std::string seq = Drops(9, [&](int frame) {
            // In the third case the gem rock's turn comes at about 0.7 s and the gem goes at 1.5
            // s. No gem rock may follow even then, although the gem is no longer lying there and
            // was not counted as taken.
            if (lying && c.pickedUpAt >= 0 && frame == Frames(c.pickedUpAt)) lying->SetActive(false);
        });
        EXPECT_EQ(seq.find('G'), std::string::npos) << c.name << ": " << seq;
        // Ordinary rocks must keep falling meanwhile; a dropper that did nothing would also pass
        // the check above.
        EXPECT_GE(seq.size(), 4u) << c.name;
        d->gameObject()->SetActive(false);
        if (lying) lying->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        pool.clear();
        master->gemCountB = 0;
        Forget();
    }
}

TEST_P(RockDropperTest, ItIsNotOneOfTheEnemiesToBeat) {
    RockDropper* d = Dropper(128);
    // Dropper has run a step by now, so an entry made during set-up would already be in the list.
    for (const auto& l : master->enemyList) EXPECT_NE(l.enemy.Get(), d);
}

TEST_P(RockDropperTest, TheGemRockFallsAndOneTouchBreaksItOpen) {
    RockDropper* d = Dropper(128, true);
    ASSERT_EQ(Drops(1), "rG");
    RockWBlueGem* g = gemRock;
    EXPECT_NEAR(g->transform()->position().x, d->transform()->position().x, 1e-4f);
    EXPECT_LT(g->vel.y, -50) << "falling faster than it started";
    ASSERT_TRUE(g->contents);
    // The touch is made by hand, hitVector first and then OnHit, so no ball has to meet the
    // falling rock.
    g->hitVector = {0, -12, 0};
    g->OnHit();
    EXPECT_TRUE(g->broken);
    EXPECT_FALSE(g->coll->enabled());
    EXPECT_TRUE(g->contents->activeSelf()) << "the blue gem is out";
    EXPECT_EQ(g->contents->name, "GemBlue");
    EXPECT_EQ(Played(CLIP_OWN), 1);
    const float y = g->transform()->position().y;
    Step();
    EXPECT_NEAR(g->transform()->position().y, y - 30 * dt(), 1e-3f) << "broken, it sinks slowly";
    // StepUntil gives a negative number when time runs out, so zero or more means the shell did
    // switch itself off.
    ASSERT_GE(StepUntil([&] { return !g->gameObject()->activeSelf(); }, Frames(8)), 0) << "gone below the level";
}

TEST_P(RockDropperTest, ABrokenGemRockIsNeverDroppedAgain) {
    // The gem it let out is lost without being taken; the empty shell must not come back.
    Dropper(128, true);
    ASSERT_EQ(Drops(1), "rG");
    gemRock->OnHit();
    ASSERT_TRUE(gemRock->contents->activeSelf());
    // gemCountB stays 0 and no gem is lying about now, so only the broken state is left to hold
    // the gem rock back.
    gemRock->contents->SetActive(false);
    // Watching goes on from 1 s to 7.5 s, which takes in the drops at about 2.7, 4.7 and 6.7 s.
    // The last would have been the gem rock's turn and must be a plain rock.
    EXPECT_EQ(Drops(6.5f), "rrr");
    EXPECT_FALSE(gemRock->contents->activeSelf()) << "the lost gem is not brought back";
}

// TEST_P cases run only through an instantiation of their suite, which is supplied here.
GROUND_ENEMY_STEPS(RockDropperTest);

class RockDropperLevelTest : public GroundEnemyLevelTest {};

TEST_F(RockDropperLevelTest, RocksBreakOnTheFloorAndTheGemRockLetsTheBlueGemOut) {
    OpenAndPlay();
    eng::LogCapture log;
    PutBall({40, 120, 0});
    std::string error;
    eng::GameObject* go = eng::SceneLoader::InstantiatePrefab("prefabs/enemies/RockDropper.json", nullptr, &error);
    ASSERT_NE(go, nullptr) << error;
    // The place is set before the first Step, because the first drop is phased by x.
    go->transform()->SetPosition({200, 136, 0});
    RockDropper* d = go->GetComponent<RockDropper>();
    d->dropsBlueGem = true;
    Step();
    ASSERT_TRUE(d->rockWBlueGem);
    RockWBlueGem* g = d->rockWBlueGem->GetComponent<RockWBlueGem>();
    bool rockBroke = false;
    // The break is looked for on each frame because its animation state is passing. The loop ends
    // once the gem rock is out, so the first rock has to break before that.
    for (int i = 0; i < 150 && !d->rockWBlueGem->activeSelf(); ++i) {
        Step();
        for (auto& r : d->projectile)
            if (auto* a = r->GetComponent<eng::Animator>();
                r->activeSelf() && a && a->enabled() && a->GetCurrentAnimatorStateInfo(0).IsName("ProjectileFallingRock_Hit"))
                rockBroke = true;
    }
    ASSERT_TRUE(d->rockWBlueGem->activeSelf()) << "the second drop is the gem rock";
    EXPECT_TRUE(rockBroke) << "the first rock broke on the floor with the rocks' own break";
    Step();
    g->hitVector = {0, -12, 0};
    g->OnHit();
    eng::GameObject* gem = eng::GameObject::Find("GemBlue");
    ASSERT_NE(gem, nullptr);
    // Without a parent the gem does not move or vanish with the sinking shell.
    EXPECT_EQ(gem->transform()->parent(), nullptr);
    EXPECT_GE(PlayedClip("SFX/FallingRockHit"), 1);
    EXPECT_EQ(PlayedClip("SFX/RockWBlueGemBreak"), 1);
    EXPECT_FALSE(log.Contains("no state"));
}

TEST(RockDropperData, AnimationDataHoldsTheStatesItsCodePlays) { ExpectAnimationData("RockWBlueGem"); }
