#pragma once
// The skip dialog's yes: starts the scene's skip and takes itself out of reach, so a second
// press cannot ask for the next scene twice.
#include "engine/core/Ref.h"
#include "game/ui/Button.h"

class Cutscene;

class SkipCutsceneButton : public Button {
public:
    eng::Ref<Cutscene> cs;  // the scene's cutscene, found by type

    void Start() override;
    void DoFunction() override;
};
