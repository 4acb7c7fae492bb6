/*
 * Start hides the button when its slot has no started game, and a press passes the slot number to
 * the confirm button before the confirm menu opens.
 */
#include "game/ui/menus/DeleteSaveButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/state/OverMaster.h"
#include "game/ui/MenuMaster.h"
#include "game/ui/menus/DeleteSaveYesButton.h"
#include "game/ui/menus/SaveWindow.h"

GLANCE_COMPONENT(DeleteSaveButton, Button) {
    r.Field("saveslot", &DeleteSaveButton::saveslot).Field("dsyb", &DeleteSaveButton::dsyb);
}

void DeleteSaveButton::Start() {
    Button::Start();
    eng::Vector3 p = transform()->position();
    // Only the depth is forced; x and y stay as placed.
    transform()->SetPosition({p.x, p.y, DELETE_BUTTON_Z});
    if (!SaveWindow::SlotStarted(saveslot)) gameObject()->SetActive(false);
}

void DeleteSaveButton::DoFunction() {
    // The confirm box lives in another window; find it when the scene does not name it.
    if (!dsyb) dsyb = eng::GameObject::FindObjectOfType<DeleteSaveYesButton>(true);
    // The confirm button deletes whichever slot it holds, so without this it would act on an
    // earlier or default one.
    if (dsyb) dsyb->saveslot = saveslot;
    if (mm) mm->GoToMenu(MenuMaster::Menu::DeleteSave);
}
