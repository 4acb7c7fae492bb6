// Clearing data: every stored value goes, the objects that outlive scenes are made anew by the
// logo scene, and the game starts as on its first launch.
#include <gtest/gtest.h>

#include "../state/GameStateFixture.h"
#include "engine/platform/Prefs.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/MusicMaster.h"
#include "game/state/SaveKeys.h"
#include "game/state/ScreenSettingsHolder.h"

namespace {

class ClearData : public GameStateTest {};

// Cutscenes are numbered on their own, and the offset turns a cutscene number into its scene
// number.
constexpr int PROLOGUE = OverMaster::CUTSCENE_PREINTRO + OverMaster::OFFSET_FIRST_CUTSCENE;

TEST_F(ClearData, TheGameRebootsAsOnAFreshInstallation) {
    // These values are stored before booting and differ from the fresh defaults checked at the
    // end, such as a music level of 1 against 3, so anything left over would show.
    DataMaster::SetInt(SaveKeys::SEEN_TITLE, 1);
    DataMaster::SetInt(SaveKeys::OPTIONS_SAVE_EXISTS, 1);
    DataMaster::SetInt(SaveKeys::OPTIONS_BGM_LEVEL, 1);
    DataMaster::SetInt(SaveKeys::OPTIONS_TIMER, 1);
    DataMaster::SetInt(SaveKeys::Unlockable(OverMaster::UNLOCKABLE_HARDMODE), OverMaster::UL_UNLOCKED);
    Boot();
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_TITLE));
    om().currentSaveSlot = 1;
    // Starting a game in slot 1 gives the wipe some save data to remove.
    om().InitNewGame();
    om().RecordGameStart();
    om().SetLanguage(5);
    // An eng::Ref turns false once its object is destroyed, which a plain pointer could not tell.
    eng::Ref<OverMaster> oldState(&om());
    eng::Ref<MusicMaster> oldMusic(MusicMaster::instance);
    // Without a live player here, the later check that it is gone would prove nothing.
    ASSERT_TRUE(oldMusic);

    om().ClearData();
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_CLEARDATA, 5));
    ASSERT_GE(StepUntil([&] { return world.ActiveScene() == OverMaster::SCENE_LOGO; }, 20), 0)
        << "the clear-data scene reboots into the logos";
    Step();

    EXPECT_FALSE(oldState) << "the old game state is gone";
    EXPECT_FALSE(oldMusic) << "and the music player it used";
    ASSERT_NE(OverMaster::Instance(), nullptr);
    // Exactly one of each: two would mean an old object survived the reboot, none that it was not
    // made again.
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<OverMaster>(true).size(), 1u);
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<MusicMaster>(true).size(), 1u);
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<TimeKeeper>(true).size(), 1u);
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<ScreenSettingsHolder>(true).size(), 1u);
    ASSERT_TRUE(om().mum) << "the new game state plays music through the new player";
    EXPECT_EQ(om().mum.Get(), MusicMaster::instance.Get());

    // Only the fresh defaults are stored.
    for (const eng::PrefEntry& e : eng::Prefs::All()) {
        // Matches only at the start of the key, so this finds any entry that belongs to a save
        // slot.
        EXPECT_NE(e.key.rfind("Save-", 0), 0u) << e.key;
        EXPECT_NE(e.key, SaveKeys::SEEN_TITLE);
    }
    EXPECT_EQ(DataMaster::GetInt(SaveKeys::OPTIONS_BGM_LEVEL), 3);
    EXPECT_EQ(DataMaster::GetInt(SaveKeys::OPTIONS_TIMER), 0);
    EXPECT_EQ(om().bgmLevel, 3);
    EXPECT_FALSE(om().timerOn);
    EXPECT_EQ(om().unlockableStates[OverMaster::UNLOCKABLE_HARDMODE], OverMaster::UL_LOCKED);
    EXPECT_EQ(om().lm->curLang, 0) << "the language is the system's again (English here)";

    // A first launch leaves the logos for the prologue, not the title.
    ASSERT_GE(
        StepUntil([&] { return world.ActiveScene() == PROLOGUE || world.ActiveScene() == OverMaster::SCENE_TITLE; }),
        0);
    // The wait above also ends at the title, so a wrong turn fails here at once instead of running
    // out the step limit.
    EXPECT_EQ(world.ActiveScene(), PROLOGUE);
}

}  // namespace
