#pragma once
// The confirm box's "yes": deletes the slot it was told, removes the slot's delete button,
// returns to the slot's Play screen and redraws the window empty with the delete sound.
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/Button.h"

namespace eng {
class GameObject;
}
class SaveWindow;

class DeleteSaveYesButton : public Button {
public:
    int saveslot = 0;
    std::vector<eng::Ref<SaveWindow>> saveWindows;
    std::vector<eng::Ref<eng::GameObject>> deleteButtons;

    void DoFunction() override;

    // The window and the delete button showing a slot: from the lists when they hold one, else
    // from the scene. None when nothing shows it.
    SaveWindow* WindowOf(int slot);
    eng::GameObject* DeleteButtonOf(int slot);
};
