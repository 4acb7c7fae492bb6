// The ghost through a level's life: recorded while played, saved at a record clear, raced at
// the next attempt.
#include <gtest/gtest.h>

#include "game/level/InputRecorder.h"
#include "game/level/LevelFixture.h"
#include "game/level/PlayerGhost.h"

namespace {

// Takes the ghost through the game's own path: samples are put into the level's recorder, the
// clear in gm() decides whether they reach the store, and a reloaded scene reads them back. The
// helpers look their objects up on each call, so no test holds a pointer across a reload.
class GhostLevelEnd : public LevelTest {
protected:
    InputRecorder& Recorder() { return *eng::GameObject::Find("InputRecorder")->GetComponent<InputRecorder>(); }
    // The true also finds inactive objects, so a hidden ghost is returned and null means there is
    // none at all.
    eng::GameObject* Ghost() {
        for (eng::GameObject* go : eng::GameObject::FindAll("PlayerGhost", true)) return go;
        return nullptr;
    }
    // Replaces whatever the ball recorded with n samples along the ground.
    void RecordPath(int n) {
        InputRecorder& ir = Recorder();
        ir.recPosList.clear();
        ir.recTimeList.clear();
        // The sample at index 39 lies at (103, 40), and the 1000th falls at 19.98 s, inside the 20
        // s the tests set as level time.
        for (int i = 0; i < n; ++i) ir.StoreDataPoint({64.0f + i, 40, 0}, 0.02f * i);
    }
    std::string Key() { return Recorder().SaveString(false); }
};

TEST_F(GhostLevelEnd, AClearSavesAPathOf999ButNotOneOf1000) {
    struct Case {
        int samples;
        bool saved;
    };
    OpenAndPlay();
    for (Case c : {Case{999, true}, Case{1000, false}}) {
        // Every clear here is the level's first, so it always beats the record.
        om().levelStates[0] = OverMaster::LevelState();
        // Removes what the 999 case saved, which would otherwise pass for a save in the 1000 case.
        DataMaster::DeleteKey(Key());
        RecordPath(c.samples);
        gm().levelTimer = 20;
        gm().SaveLevelDataAndShowSplitTime();
        EXPECT_EQ(DataMaster::HasKey(Key()), c.saved) << c.samples << " samples";
    }
}

TEST_F(GhostLevelEnd, TheNextAttemptRacesTheSavedGhost) {
    OpenAndPlay();
    RecordPath(40);
    gm().levelTimer = 20;
    gm().SaveLevelDataAndShowSplitTime();
    ASSERT_TRUE(DataMaster::HasKey(Key()));

    om().ghostOn = true;
    std::string error;
    ASSERT_TRUE(world.LoadSceneImmediate(LEVEL_SCENE, &error)) << error;
    Step(2);
    ASSERT_NE(Ghost(), nullptr);
    EXPECT_TRUE(Ghost()->activeSelf());
    EXPECT_EQ(Recorder().SavedCount(), 40);
    EXPECT_EQ(Recorder().savedPosList[39], eng::Vector2(103, 40));
}

TEST_F(GhostLevelEnd, WithTheGhostOptionOffNoGhostFlies) {
    OpenAndPlay();
    RecordPath(40);
    gm().levelTimer = 20;
    gm().SaveLevelDataAndShowSplitTime();
    om().ghostOn = false;
    std::string error;
    ASSERT_TRUE(world.LoadSceneImmediate(LEVEL_SCENE, &error)) << error;
    Step(2);
    ASSERT_NE(Ghost(), nullptr);
    EXPECT_FALSE(Ghost()->activeSelf());
}

TEST_F(GhostLevelEnd, ARushKeepsOneKeyWhateverLevelCameBefore) {
    OpenAndPlay();
    std::string levelKey = Key();
    gm().inBossRush = true;
    om().currentLevel = 3;
    // The key is built from the current state at each call, so the rush flag and level are set
    // first. Levels 3 and 40 must both give the key that GhostKey makes for level 0.
    std::string rushKey = Key();
    om().currentLevel = 40;
    EXPECT_EQ(Key(), rushKey);
    EXPECT_NE(rushKey, levelKey);
    EXPECT_EQ(rushKey,
              InputRecorder::GhostKey(om().currentSaveSlot, om().currentDifficulty, 0, 0, InputRecorder::RUSH_BOSS));
    gm().inBossRush = false;
}

}  // namespace
