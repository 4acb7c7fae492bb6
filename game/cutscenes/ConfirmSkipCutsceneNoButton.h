#pragma once
// The skip dialog's no: closes the dialog, and the scene's time runs again.
#include "engine/core/Ref.h"
#include "game/ui/Button.h"

class Cutscene;

class ConfirmSkipCutsceneNoButton : public Button {
public:
    eng::Ref<Cutscene> cs;  // the scene's cutscene, found by type

    void Start() override;
    void DoFunction() override;
};
