// The Play screens' slot windows drawn from the store, deleting a slot through its confirm box,
// and what starting a slot writes and where it leads.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/ui/menus/DeleteSaveButton.h"
#include "game/ui/menus/DeleteSaveYesButton.h"
#include "game/ui/menus/HaveYouPlayedNoButton.h"
#include "game/ui/menus/HaveYouPlayedYesButton.h"
#include "game/ui/menus/SaveWindow.h"
#include "game/ui/menus/StartGameButton.h"

namespace {

// Shared by the window, deletion and start tests: makes a slot's window from its prefab and
// reaches the objects inside it.
class SaveSlots : public MenuTest {
protected:
    // Slots 0 and 1 belong to the first Play menu and slot 2 to the second. The deletion cases
    // rely on the same split when they name the menu to return to.
    eng::GameObject* MakeSlot(int slot) {
        return Make("prefabs/menus/SaveSlot" + std::to_string(slot) + ".json", slot == 2 ? Menu::Play2 : Menu::Play);
    }
    // Takes a path such as GemG/Count and gives null when nothing is there. The callers use the
    // result directly, so each path they pass must exist in the prefab.
    static eng::GameObject* Child(eng::GameObject* root, const std::string& path) {
        eng::Transform* t = root->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
};

// One state of a slot: the first fields are written to the store, the last ones are what the
// window must show. created and started are separate because a slot can be saved without its map
// ever having opened, and the window treats that slot as new.
struct Seed {
    const char* name;
    int slot;
    bool created;       // the new game was saved
    bool started;       // and its map opened
    int difficulty;     // stored; -1 none
    int levelsWithAll;  // levels with 3 green and 1 blue gem
    std::vector<int> treasuresFound;
    // What the window shows.
    const char* badge;  // null: no badge
    // Compared with the two counters only for a started slot, as the counters are hidden
    // otherwise.
    int green, blue;
};
// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of Seed.
// With it a failing case is reported by name instead of as raw bytes.
void PrintTo(const Seed& s, std::ostream* os) { *os << s.name; }

class SlotWindow : public SaveSlots, public ::testing::WithParamInterface<Seed> {};

// Fills the store first, then makes the window and compares each part of it with the seed. The
// not-started cases matter as much as the others: there the badge, overlay, counters, treasures
// and delete button all have to be off.
TEST_P(SlotWindow, ShowsTheSlotAsTheStoreHoldsIt) {
    const Seed& s = GetParam();
    if (s.created) DataMaster::SetInt(SaveKeys::PlayerInfo(s.slot, "SaveExists"), 1);
    if (s.started) DataMaster::SetInt(SaveKeys::Slot(s.slot, "Game-Started"), 1);
    // A difficulty of -1 leaves the key unwritten, which is different from storing a bad value
    // such as 7 or -5.
    if (s.difficulty != -1) DataMaster::SetInt(SaveKeys::PlayerInfo(s.slot, "Difficulty"), s.difficulty);
    // Spreads the gems over the level range instead of filling it from the front: n = 0, 1, 2
    // gives levels 1, 8 and 15. No two values of n may land on the same level, or the totals would
    // fall short; the largest case needs 47 different ones to reach 47 * 3 = 141 green gems.
    for (int n = 0; n < s.levelsWithAll; ++n) {
        DataMaster::SetInt(SaveKeys::Level(s.slot, (7 * n + 1) % OverMaster::NUM_LEVELS, "GreenGemCount"), 3);
        DataMaster::SetInt(SaveKeys::Level(s.slot, (7 * n + 1) % OverMaster::NUM_LEVELS, "BlueGemCount"), 1);
    }
    for (int t : s.treasuresFound) DataMaster::SetInt(SaveKeys::Treasure(s.slot, t), 1);
    // Another slot's progress never shows here.
    const int other = (s.slot + 1) % 3;
    SeedStartedSlot(other, 2);
    DataMaster::SetInt(SaveKeys::Level(other, 5, "GreenGemCount"), 3);
    DataMaster::SetInt(SaveKeys::Treasure(other, 11), 1);

    // The slot is made only now, with the store complete, so what the window draws at set-up is
    // the seeded state.
    eng::GameObject* go = MakeSlot(s.slot);
    Step();
    auto* w = go->GetComponent<SaveWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mySaveSlot, s.slot);
    auto* rend = go->GetComponent<eng::SpriteRenderer>();
    auto* badge = Child(go, "DifBadge")->GetComponent<eng::SpriteRenderer>();
    auto* overlay = Child(go, "Overlay")->GetComponent<eng::SpriteRenderer>();
    auto* green = Child(go, "GemG/Count")->GetComponent<eng::TextMesh>();
    auto* blue = Child(go, "GemB/Count")->GetComponent<eng::TextMesh>();

    EXPECT_EQ(rend->sprite, s.started ? "Menus/SlotWindow_1" : "Menus/SlotWindow_0");
    EXPECT_EQ(Child(go, "NewText")->activeSelf(), !s.started);
    EXPECT_EQ(overlay->enabled(), s.started);
    // The badge can be off even for a started slot, when the stored difficulty is not a known one,
    // so it has its own expectation and does not follow started.
    EXPECT_EQ(badge->enabled(), s.badge != nullptr);
    if (s.badge) {
        EXPECT_EQ(badge->sprite, s.badge);
    }
    EXPECT_EQ(green->enabled(), s.started);
    EXPECT_EQ(blue->enabled(), s.started);
    if (s.started) {
        EXPECT_EQ(green->text, std::to_string(s.green));
        EXPECT_EQ(blue->text, std::to_string(s.blue));
    }
    // Goes through every treasure, not just the found ones, so a treasure shown by mistake fails
    // too, including number 11 that was seeded in the other slot.
    for (int t = 0; t < OverMaster::NUM_TREASURES; ++t) {
        bool found = std::find(s.treasuresFound.begin(), s.treasuresFound.end(), t) != s.treasuresFound.end();
        EXPECT_EQ(Child(go, "Treasures/T" + std::to_string(t))->activeSelf(), s.started && found) << "treasure " << t;
    }
    EXPECT_EQ(Child(go, "DeleteButton")->activeSelf(), s.started) << "only a started slot can be deleted";
    // The count is also checked apart from the drawn text, and for slots that are not started.
    // Each seeded level brings 3 green and 1 blue, so two levels give 6, 2 and a total of 8.
    SaveWindow::GemCount gems = w->GetGemCount();
    EXPECT_EQ(gems.green, 3 * s.levelsWithAll);
    EXPECT_EQ(gems.blue, s.levelsWithAll);
    EXPECT_EQ(gems.total, 4 * s.levelsWithAll);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlotWindow,
    ::testing::Values(
        Seed{"Empty", 0, false, false, -1, 0, {}, nullptr, 0, 0},
        // The new game was saved but the map never opened: still new, no delete button.
        Seed{"CreatedNotStarted", 1, true, false, 0, 0, {}, nullptr, 0, 0},
        Seed{"NormalInProgress", 0, true, true, 0, 2, {2, 5}, "Menus/DifBadge_0", 6, 2},
        // Slot 1 played on normal shows the normal badge, not badge number 1.
        Seed{"NormalOnSlot1", 1, true, true, 0, 1, {0}, "Menus/DifBadge_0", 3, 1},
        Seed{"HardOnSlot0", 0, true, true, 1, 3, {}, "Menus/DifBadge_1", 9, 3},
        Seed{"SevereOnSlot2", 2, true, true, 2, 0, {11}, "Menus/DifBadge_2", 0, 0},
        Seed{"Completed", 2, true, true, 1, 47, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "Menus/DifBadge_1", 141, 47},
        // A stored difficulty that is none of the three shows no badge rather than a wrong one.
        Seed{"DamagedDifficulty", 0, true, true, 7, 1, {}, nullptr, 3, 1},
        Seed{"NegativeDifficulty", 1, true, true, -5, 1, {}, nullptr, 3, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the static count, which needs only a slot number and no window. The 99 counts as 3 and the
// -3 as 0, so level 9's single blue gem is all that remains; added up raw, the sums would be 99
// and -2.
TEST_F(SaveSlots, DamagedGemCountsCountAsALoadWouldReadThem) {
    SeedStartedSlot(0, 0);
    DataMaster::SetInt(SaveKeys::Level(0, 4, "GreenGemCount"), 99);
    DataMaster::SetInt(SaveKeys::Level(0, 4, "BlueGemCount"), -3);
    DataMaster::SetInt(SaveKeys::Level(0, 9, "BlueGemCount"), 1);
    SaveWindow::GemCount gems = SaveWindow::GetGemCount(0);
    EXPECT_EQ(gems.green, 3);
    EXPECT_EQ(gems.blue, 1);
}

// A slot and the menu its window sits in, which is where the player must be again after the
// deletion.
struct Deletion {
    int slot;
    MenuMaster::Menu back;
};
class DeleteSlot : public SaveSlots, public ::testing::WithParamInterface<Deletion> {};

// Follows the whole path: the delete button opens the box and tells it the slot, and only the
// box's yes removes anything and returns to the menu left before. All three slots are started and
// on show, so the test can also see that the other two keep their keys and buttons.
TEST_P(DeleteSlot, ConfirmingDeletesTheSlotAndShowsItEmpty) {
    const Deletion& d = GetParam();
    for (int s = 0; s < 3; ++s) {
        SeedStartedSlot(s, 1);
        DataMaster::SetInt(SaveKeys::Level(s, 0, "GreenGemCount"), 2);
    }
    std::vector<eng::GameObject*> slots;
    for (int s = 0; s < 3; ++s) slots.push_back(MakeSlot(s));
    eng::GameObject* box = Make("prefabs/menus/DeleteSaveBox.json", Menu::DeleteSave);
    // The delete button has to be pressed from the menu that holds the slot, since that is the
    // menu expected after yes.
    mm->GoToMenu(d.back);
    Step();
    eng::GameObject* slot = slots[static_cast<size_t>(d.slot)];
    auto* del = Child(slot, "DeleteButton")->GetComponent<DeleteSaveButton>();
    // The button must be showing before the press; otherwise finding it hidden at the end would
    // prove nothing.
    ASSERT_TRUE(del->gameObject()->activeSelf());

    Click(del);
    EXPECT_EQ(mm->currentMenu, Menu::DeleteSave);
    auto* yes = Child(box, "Yes")->GetComponent<DeleteSaveYesButton>();
    EXPECT_EQ(yes->saveslot, d.slot) << "the box knows which slot it asks about";
    EXPECT_TRUE(DataMaster::HasKey(SaveKeys::PlayerInfo(d.slot, "SaveExists"))) << "nothing deleted before yes";

    // Clears what the first click may have played, so the deletion sound found below belongs to
    // the yes press.
    eng::AudioDevice::ClearHistory();
    Click(yes);
    // Deleting takes away the two keys that mark the slot as saved and started. The level records
    // stay, so the 2 gems seeded above can still be read.
    EXPECT_FALSE(DataMaster::HasKey(SaveKeys::PlayerInfo(d.slot, "SaveExists")));
    EXPECT_FALSE(DataMaster::HasKey(SaveKeys::Slot(d.slot, "Game-Started")));
    EXPECT_EQ(DataMaster::GetInt(SaveKeys::Level(d.slot, 0, "GreenGemCount")), 2) << "the next new game overwrites it";
    EXPECT_EQ(mm->currentMenu, d.back);
    // The window made before the deletion must redraw itself as empty; it is not made again here.
    EXPECT_FALSE(del->gameObject()->activeSelf());
    EXPECT_EQ(slot->GetComponent<eng::SpriteRenderer>()->sprite, "Menus/SlotWindow_0");
    EXPECT_TRUE(Child(slot, "NewText")->activeSelf());
    const auto& played = eng::AudioDevice::History();
    EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](const auto& e) { return e.clip == "SFX/SlotDelete"; }));
    for (int s = 0; s < 3; ++s) {
        if (s == d.slot) continue;
        EXPECT_TRUE(DataMaster::HasKey(SaveKeys::Slot(s, "Game-Started"))) << "slot " << s << " untouched";
        EXPECT_TRUE(Child(slots[static_cast<size_t>(s)], "DeleteButton")->activeSelf());
    }
}
INSTANTIATE_TEST_SUITE_P(Slots, DeleteSlot,
                         ::testing::Values(Deletion{0, MenuMaster::Menu::Play}, Deletion{1, MenuMaster::Menu::Play},
                                           Deletion{2, MenuMaster::Menu::Play2}));

// ---------------------------------------------------------------- starting a game

class StartGame : public SaveSlots {
protected:
    // Each slot window holds one start button per difficulty, named StartNormal, StartHard and
    // StartSevere.
    StartGameButton* Start(eng::GameObject* slot, const char* which) {
        return Child(slot, which)->GetComponent<StartGameButton>();
    }
    // The keys a new game on the slot writes.
    void ExpectNewGame(int slot, int difficulty) {
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::PlayerInfo(slot, "SaveExists")), 1);
        // Normal is stored as 0, so the default of -1 keeps a missing key from passing as normal.
        // The recent slot below is read the same way, because 0 is a real slot.
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::PlayerInfo(slot, "Difficulty"), -1), difficulty);
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::Level(slot, 0, "State")), 1);
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::Level(slot, 7, "CutsceneAttached")), OverMaster::CUTSCENE_KS17);
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::Level(slot, 52, "CutsceneAttached")), OverMaster::CUTSCENE_SENEXIS);
        EXPECT_TRUE(DataMaster::HasKey(SaveKeys::Slot(slot, "StartedNewGame")));
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::MOST_RECENT_SAVE_SLOT, -1), slot);
        EXPECT_FALSE(DataMaster::HasKey(SaveKeys::Slot(slot, "Game-Started"))) << "the map writes that";
    }
};

// The press only sets the slot and difficulty in memory and opens the question; the store is
// written when the answer comes.
TEST_F(StartGame, ANewNormalGameAsksFirstAndYesGoesToTheMap) {
    eng::GameObject* slot = MakeSlot(0);
    Make("prefabs/menus/HaveYouPlayedBox.json", Menu::Tutorial);
    Step();
    Click(Start(slot, "StartNormal"));
    EXPECT_EQ(mm->currentMenu, Menu::Tutorial);
    EXPECT_FALSE(om().uiDisabled) << "the question must answer";
    EXPECT_EQ(om().currentSaveSlot, 0);
    EXPECT_EQ(om().currentDifficulty, OverMaster::DIF_NORMAL);
    EXPECT_FALSE(DataMaster::HasKey(SaveKeys::PlayerInfo(0, "SaveExists"))) << "nothing written before the answer";

    Click(eng::GameObject::FindObjectOfType<HaveYouPlayedYesButton>());
    // Has to come before the map is reached: the map writes Game-Started, and the new game check
    // expects that key to be absent.
    ExpectNewGame(0, OverMaster::DIF_NORMAL);
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_MAP));
}

// Either answer writes the same new game. No differs only in the route: the tutorial scene loads
// first, and the map is remembered as the scene to go to after it.
TEST_F(StartGame, NoGoesToTheTutorialAndThenTheMap) {
    eng::GameObject* slot = MakeSlot(0);
    Make("prefabs/menus/HaveYouPlayedBox.json", Menu::Tutorial);
    Step();
    Click(Start(slot, "StartNormal"));
    Click(eng::GameObject::FindObjectOfType<HaveYouPlayedNoButton>());
    ExpectNewGame(0, OverMaster::DIF_NORMAL);
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_TUTORIAL));
    EXPECT_EQ(om().goToSceneAfterTutorial, OverMaster::SCENE_MAP);
}

// Only SaveExists is stored, without Game-Started, so the slot still counts as new and the press
// leads to the question instead of a load.
TEST_F(StartGame, ASlotCreatedButNeverOpenedAsksAgain) {
    DataMaster::SetInt(SaveKeys::PlayerInfo(1, "SaveExists"), 1);
    eng::GameObject* slot = MakeSlot(1);
    Step();
    Click(Start(slot, "StartNormal"));
    EXPECT_EQ(mm->currentMenu, Menu::Tutorial);
}

TEST_F(StartGame, HardAndSevereNeverAskAndStartANewGame) {
    // The unlock states are set before the slot is made, so its locks find them when they are set
    // up.
    om().unlockableStates[OverMaster::UNLOCKABLE_HARDMODE] = OverMaster::UL_UNLOCKED;
    om().unlockableStates[OverMaster::UNLOCKABLE_SEVEREMODE] = OverMaster::UL_UNLOCKED;
    eng::GameObject* slot = MakeSlot(2);
    Step(10);  // the locks open a moment after set-up
    StartGameButton* severe = Start(slot, "StartSevere");
    EXPECT_FALSE(severe->locked);
    Click(severe);
    // The press goes straight to the new game, so its keys are there without any answer having
    // been given.
    EXPECT_NE(mm->currentMenu, Menu::Tutorial);
    ExpectNewGame(2, OverMaster::DIF_SEVERE);
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_MAP));
    EXPECT_EQ(om().currentDifficulty, OverMaster::DIF_SEVERE);
}

TEST_F(StartGame, LockedDifficultiesRefuseThePress) {
    eng::GameObject* slot = MakeSlot(0);
    // Waits as long as the unlocked case above does, so a lock that was going to open would have
    // done so by now.
    Step(10);
    for (const char* which : {"StartHard", "StartSevere"}) {
        StartGameButton* b = Start(slot, which);
        EXPECT_TRUE(b->locked) << which;
        Click(b);
        EXPECT_FALSE(DataMaster::HasKey(SaveKeys::PlayerInfo(0, "SaveExists"))) << which;
        // A refused press must neither write the slot nor begin loading a scene.
        EXPECT_FALSE(om().loading) << which;
    }
}

// Fills the slot with progress that a new game would not have, then presses the same button that
// starts a new game on an empty slot. The slot being started is what makes it load instead.
TEST_F(StartGame, AStartedSlotLoadsItsGameAndKeepsItsRecords) {
    SeedStartedSlot(1, 0);
    DataMaster::SetInt(SaveKeys::PlayerInfo(1, "CurrentWorld"), 3);
    DataMaster::SetInt(SaveKeys::PlayerInfo(1, "SelectedLevel"), 30);
    DataMaster::SetInt(SaveKeys::Level(1, 30, "State"), 1);
    DataMaster::SetInt(SaveKeys::Level(1, 29, "State"), 2);
    // Level 29 is the witness: its 3 gems must turn up in memory after the press, and its stored
    // State must still be 2.
    DataMaster::SetInt(SaveKeys::Level(1, 29, "GreenGemCount"), 3);
    eng::GameObject* slot = MakeSlot(1);
    Step();
    Click(Start(slot, "StartNormal"));
    EXPECT_EQ(om().currentSaveSlot, 1);
    // World and gems are checked before the map is reached, so they come from the load made by the
    // press; the selected level is checked once the map is open.
    EXPECT_EQ(om().currentWorld, 3);
    EXPECT_EQ(om().levelStates[29].gGemCount, 3);
    EXPECT_EQ(DataMaster::GetInt(SaveKeys::Level(1, 29, "State")), 2) << "no new game over it";
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_MAP));
    EXPECT_EQ(om().selectedLevel, 30);
}

}  // namespace
