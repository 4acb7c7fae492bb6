#include "game/tutorial/ConfirmQuitTutorialNoButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/tutorial/TutorialMaster.h"

GLANCE_COMPONENT(ConfirmQuitTutorialNoButton, Button) {}

void ConfirmQuitTutorialNoButton::Awake() {
    // The box is shown while play is frozen: the button works through the disabled UI.
    Button::Awake();
    overrideDisabledUI = true;
}

void ConfirmQuitTutorialNoButton::Start() {
    Button::Start();
    if (eng::GameObject* go = eng::GameObject::Find("TutorialMaster")) tm = go->GetComponent<TutorialMaster>();
}

void ConfirmQuitTutorialNoButton::DoFunction() {
    if (tm) tm->PauseTutorial();
}
