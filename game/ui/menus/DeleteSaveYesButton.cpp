/*
 * A press deletes the save, hides its delete button, changes the menu and resets the slot's
 * window, in that order. Both lookups try the linked list first and then search the scene.
 */
#include "game/ui/menus/DeleteSaveYesButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/state/OverMaster.h"
#include "game/ui/MenuMaster.h"
#include "game/ui/menus/DeleteSaveButton.h"
#include "game/ui/menus/SaveWindow.h"

GLANCE_COMPONENT(DeleteSaveYesButton, Button) {
    r.Field("saveslot", &DeleteSaveYesButton::saveslot)
        .Field("saveWindows", &DeleteSaveYesButton::saveWindows)
        .Field("deleteButtons", &DeleteSaveYesButton::deleteButtons);
}

void DeleteSaveYesButton::DoFunction() {
    // Must come before the window's Reset, which reads the stored data to choose between the
    // started and the empty look.
    if (om) om->DeleteSave(saveslot);
    if (eng::GameObject* del = DeleteButtonOf(saveslot)) del->SetActive(false);
    // Slot 2 returns to Play2, any other slot to Play.
    if (mm) mm->GoToMenu(saveslot == 2 ? MenuMaster::Menu::Play2 : MenuMaster::Menu::Play);
    // After the menu change, so the window is showing when its sound plays.
    if (SaveWindow* w = WindowOf(saveslot)) w->Reset(true);
}

SaveWindow* DeleteSaveYesButton::WindowOf(int slot) {
    // Matched by the slot each shows, not by list position, so no order of the data matters.
    for (auto& w : saveWindows)
        if (w && w->mySaveSlot == slot) return w.Get();
    for (SaveWindow* w : eng::GameObject::FindObjectsOfType<SaveWindow>(true))
        if (w->mySaveSlot == slot) return w;
    // With no window found, DoFunction skips the redraw and the sound.
    return nullptr;
}

eng::GameObject* DeleteSaveYesButton::DeleteButtonOf(int slot) {
    for (auto& go : deleteButtons) {
        if (!go) continue;
        // The list holds plain game objects, so the slot is read from the component; entries
        // without one are passed over.
        DeleteSaveButton* d = go->GetComponent<DeleteSaveButton>();
        if (d && d->saveslot == slot) return go.Get();
    }
    for (DeleteSaveButton* d : eng::GameObject::FindObjectsOfType<DeleteSaveButton>(true))
        if (d->saveslot == slot) return d->gameObject();
    return nullptr;
}
