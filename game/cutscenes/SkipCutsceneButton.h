#pragma once
// The skip dialog's yes: starts the scene's skip and takes itself out of reach, so a second
// press cannot ask for the next scene twice. The same button in a story scene's corner asks
// first (asksFirst): a press there opens the dialog, the one way to skip without a pause key.
#include "engine/core/Ref.h"
#include "game/ui/Button.h"

class Cutscene;

class SkipCutsceneButton : public Button {
public:
    eng::Ref<Cutscene> cs;  // the scene's cutscene, found by type
    bool asksFirst = false;  // scene data: open the dialog instead of skipping

    void Start() override;
    void DoFunction() override;
};
