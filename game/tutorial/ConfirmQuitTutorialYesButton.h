#pragma once
// The tutorial's quit box: "yes" leaves the tutorial (to the map after a new game, else the title).
#include "engine/core/Ref.h"
#include "game/ui/Button.h"

class TutorialMaster;

class ConfirmQuitTutorialYesButton : public Button {
public:
    eng::Ref<TutorialMaster> tm;  // "TutorialMaster"

    void Awake() override;
    void Start() override;
    void DoFunction() override;
};
