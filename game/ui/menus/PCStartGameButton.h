#pragma once
// The desktop and console layout's start button; it knows its window and delete button.
#include "engine/core/Ref.h"
#include "game/ui/menus/StartGameButton.h"

class DeleteSaveButton;
class SaveWindow;

class PCStartGameButton : public StartGameButton {
public:
    eng::Ref<SaveWindow> saveWindow;
    eng::Ref<DeleteSaveButton> dsyl;
};
