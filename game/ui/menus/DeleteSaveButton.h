#pragma once
// Asks to delete a started slot: tells the confirm box which slot, then opens it. Only a
// started slot shows the button.
#include "engine/core/Ref.h"
#include "game/ui/Button.h"

class DeleteSaveYesButton;

class DeleteSaveButton : public Button {
public:
    static constexpr float DELETE_BUTTON_Z = -2;

    int saveslot = 0;
    eng::Ref<DeleteSaveYesButton> dsyb;

    void Start() override;
    void DoFunction() override;
};
