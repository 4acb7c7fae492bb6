#pragma once
// The desktop and console layout's delete button; it knows its slot's start buttons.
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/menus/DeleteSaveButton.h"

class PCStartGameButton;

class PCDeleteSaveButton : public DeleteSaveButton {
public:
    std::vector<eng::Ref<PCStartGameButton>> difButtons;

    void SetSaveSlot(int) {}
};
