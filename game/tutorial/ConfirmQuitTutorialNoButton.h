#pragma once
// The tutorial's quit box: "no" closes the box and play resumes.
#include "engine/core/Ref.h"
#include "game/ui/Button.h"

class TutorialMaster;

class ConfirmQuitTutorialNoButton : public Button {
public:
    eng::Ref<TutorialMaster> tm;  // "TutorialMaster"

    void Awake() override;
    void Start() override;
    void DoFunction() override;
};
