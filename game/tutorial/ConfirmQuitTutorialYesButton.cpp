#include "game/tutorial/ConfirmQuitTutorialYesButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/tutorial/TutorialMaster.h"

GLANCE_COMPONENT(ConfirmQuitTutorialYesButton, Button) {}

void ConfirmQuitTutorialYesButton::Awake() {
    // The box is shown while play is frozen: the button works through the disabled UI.
    Button::Awake();
    overrideDisabledUI = true;
}

void ConfirmQuitTutorialYesButton::Start() {
    Button::Start();
    if (eng::GameObject* go = eng::GameObject::Find("TutorialMaster")) tm = go->GetComponent<TutorialMaster>();
}

void ConfirmQuitTutorialYesButton::DoFunction() {
    if (tm) tm->EndTutorial();
}
