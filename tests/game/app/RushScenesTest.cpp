// The two rush scenes: what each holds, the boss rush started from the title's extras menu and
// fought into King Shielder XVII's arena, and the mini-boss rush, none of whose fights exists yet,
// naming each missing fight once and going back to the title. Both through the real executable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/data/TiledMap.h"
#include "engine/platform/Prefs.h"
#include "game/bosses/KingShielderXVII/KingShielderXVII.h"
#include "game/level/GameMaster.h"
#include "game/state/GameStateFixture.h"
#include "game/state/SaveKeys.h"
#include "game/ui/BossRushMaster.h"
#include "game/world/Lock.h"
#include "support/RunProcess.h"

namespace {

class RushScene : public FlowTest {
protected:
    BossRushMaster* Open(int scene) {
        StartAt(scene);
        Step(2);
        eng::GameObject* go = eng::GameObject::Find("BossRushMaster");
        return go ? go->GetComponent<BossRushMaster>() : nullptr;
    }
    GameMaster* Gm() { return eng::GameObject::Find("GameMaster")->GetComponent<GameMaster>(); }
};

struct Held {
    const char* name;
    int scene;
    bool mini;
    const char* map;
    bool king;
};
const Held HELD[] = {
    {"BossRush", OverMaster::SCENE_BOSSRUSH, false, "levels/BossRush.tmj", true},
    {"MinibossRush", OverMaster::SCENE_MINIBOSSRUSH, true, "levels/MinibossRush.tmj", false},
};

class RushSceneHolds : public RushScene, public ::testing::WithParamInterface<Held> {};

// A level frame made a rush stage before its set-up, with its clock held until the first fight,
// one controller of the right kind, its popup, and a pair of rush locks around the first arena.
TEST_P(RushSceneHolds, ALevelFrameMadeARushWithItsControllerAndLocks) {
    const Held& h = GetParam();
    BossRushMaster* brm = Open(h.scene);
    ASSERT_NE(brm, nullptr);
    EXPECT_EQ(brm->mini, h.mini);
    GameMaster* gm = Gm();
    EXPECT_TRUE(gm->inBossRush);
    EXPECT_EQ(gm->brm.Get(), brm);
    EXPECT_TRUE(gm->pauseTimer) << "the rush clock waits for the first fight";
    ASSERT_NE(brm->timerBump.Get(), nullptr);
    EXPECT_FALSE(brm->timerBump->activeSelf()) << "the popup waits hidden";
    EXPECT_EQ(eng::GameObject::Find("Map")->GetComponent<eng::TiledMap>()->source, h.map);
    ASSERT_EQ(brm->bossRushLocks.size(), 2u) << "the doors named Lock are the rush's";
    const float left = brm->bossRushLocks[0]->transform()->position().x;
    const float right = brm->bossRushLocks[1]->transform()->position().x;
    KingShielderXVII* king = eng::GameObject::FindObjectOfType<KingShielderXVII>(true);
    EXPECT_EQ(king != nullptr, h.king);
    if (king) {
        EXPECT_FALSE(king->inWall) << "in a rush the king stands in his arena";
        const float x = king->transform()->position().x;
        EXPECT_GT(x, std::min(left, right));
        EXPECT_LT(x, std::max(left, right));
        EXPECT_TRUE(brm->SlotPresent(0));
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, RushSceneHolds, ::testing::ValuesIn(HELD),
                         [](const auto& info) { return std::string(info.param.name); });

// In the boss rush scene the ball flies into the king's arena by itself; the camera tracks in and
// the king's fight starts the clock. Its last hit ends the rush at once, since no later fight is in
// the scene yet: each missing slot is named once, the door ahead opens and the clock stops.
TEST_F(RushScene, TheKingsDeathEndsABossRushThatHoldsNoLaterFight) {
    BossRushMaster* brm = Open(OverMaster::SCENE_BOSSRUSH);
    ASSERT_NE(brm, nullptr);
    GameMaster* gm = Gm();
    KingShielderXVII* king = eng::GameObject::FindObjectOfType<KingShielderXVII>();
    ASSERT_NE(king, nullptr);
    ASSERT_GE(StepUntil([&] { return !gm->pauseTimer; }, 600), 0) << "the fight never began";
    EXPECT_TRUE(log.Contains("boss rush: the first fight begins"));
    ASSERT_EQ(brm->bossRushLocks.size(), 2u);
    Lock* ahead = brm->bossRushLocks[0]->transform()->position().x > brm->bossRushLocks[1]->transform()->position().x
                      ? brm->bossRushLocks[0].Get()
                      : brm->bossRushLocks[1].Get();
    EXPECT_FALSE(ahead->broken);
    Step(30);
    king->health = 1;
    king->TakeDamage();
    ASSERT_LE(king->health, 0);
    ASSERT_GE(StepUntil([&] { return brm->rushEnded; }, 120), 0);
    EXPECT_TRUE(gm->pauseTimer) << "the rush clock stops";
    for (int slot = 1; slot <= BossRushMaster::LAST_BOSS_SLOT; ++slot)
        EXPECT_EQ(brm->missingLogged.count(slot), 1u) << "slot " << slot;
    EXPECT_EQ(brm->missingLogged.count(0), 0u);
    EXPECT_GE(StepUntil([&] { return ahead->broken; }, 300), 0) << "the door ahead opens";
}

// Each rush from the title: extras, the rush, normal. The boss rush loads and the ball flies into
// the king's arena, whose fight starts the rush; the mini-boss rush, with none of its fights yet,
// names each missing one once and goes back to the title. No line of either run is an error.
struct FromTitle {
    const char* name;
    const char* script;
    int scene;
    bool fightBegins;
    int afterwards;  // the scene loaded after the rush, or -1 for none
};
const FromTitle FROM_TITLE[] = {
    {"BossRush", "title-to-boss-rush.txt", OverMaster::SCENE_BOSSRUSH, true, -1},
    {"MinibossRush", "title-to-miniboss-rush.txt", OverMaster::SCENE_MINIBOSSRUSH, false, OverMaster::SCENE_TITLE},
};

class RushRun : public ::testing::TestWithParam<FromTitle> {};

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_P(RushRun, StartsFromTheTitleAndRunsTheFightsThatExist) {
    const FromTitle& c = GetParam();
    setenv("LANGUAGE", "en_US", 1);
    std::string dir = MakeTempDir("rush-run");
    ASSERT_TRUE(eng::Prefs::Open(dir));
    eng::Prefs::SetInt(SaveKeys::SEEN_TITLE, 1);
    eng::Prefs::SetInt(SaveKeys::Unlockable(OverMaster::UNLOCKABLE_HARDMODE), OverMaster::UL_UNLOCKED);
    eng::Prefs::Close();
    ProcessResult r = RunProcess({GLANCE_BINARY, "--headless", "--frames", "1400", "--data-dir", dir, "--input",
                                  std::string(GLANCE_TEST_DATA "/scripts/") + c.script, "--log-level", "info"});
    unsetenv("LANGUAGE");
    ASSERT_EQ(r.status, 0) << r.err;
    const size_t title = r.err.find("scene loaded: 1\n");
    const size_t rush = r.err.find("scene loaded: " + std::to_string(c.scene) + "\n");
    ASSERT_NE(title, std::string::npos) << r.err;
    ASSERT_NE(rush, std::string::npos) << r.err;
    EXPECT_LT(title, rush);
    const size_t next = r.err.find("scene loaded:", rush + 1);
    if (c.afterwards < 0) {
        EXPECT_EQ(next, std::string::npos) << "the rush goes on: " << r.err;
    } else {
        EXPECT_EQ(next, r.err.find("scene loaded: " + std::to_string(c.afterwards) + "\n", rush + 1)) << r.err;
    }
    EXPECT_EQ(r.err.find("rush: the first fight begins") != std::string::npos, c.fightBegins) << r.err;
    // Every slot the scene has no fight for is named once, and only those.
    for (int slot = 0; slot <= BossRushMaster::LAST_MINIBOSS_SLOT; ++slot) {
        const std::string line = "no fight for slot " + std::to_string(slot) + " (";
        EXPECT_EQ(Count(r.err, line), c.fightBegins ? 0u : 1u) << line << "\n" << r.err;
    }
    EXPECT_EQ(r.err.find("error"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("rror:"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Rushes, RushRun, ::testing::ValuesIn(FROM_TITLE),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
