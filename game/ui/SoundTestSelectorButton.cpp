/*
 * Passes the scene's dir value to the SoundTest object looked up by name at set-up; without that
 * object a press does nothing.
 */
#include "game/ui/SoundTestSelectorButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/state/SoundTest.h"

GLANCE_COMPONENT(SoundTestSelectorButton, Button) { r.Field("dir", &SoundTestSelectorButton::dir); }

void SoundTestSelectorButton::Start() {
    Button::Start();
    if (eng::GameObject* go = eng::GameObject::Find("SoundTest")) st = go->GetComponent<SoundTest>();
}

void SoundTestSelectorButton::DoFunction() {
    if (st) st->SetTrack(dir);
}
