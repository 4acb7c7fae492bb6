/*
 * Finds the SoundTest component once, after the base's own Start, and asks it to leave on a click;
 * without one, clicks do nothing.
 */
#include "game/ui/ExitSoundTestButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/state/SoundTest.h"

GLANCE_COMPONENT(ExitSoundTestButton, Button) {}

void ExitSoundTestButton::Start() {
    Button::Start();
    if (eng::GameObject* go = eng::GameObject::Find("SoundTest")) st = go->GetComponent<SoundTest>();
}

void ExitSoundTestButton::DoFunction() {
    if (st) st->ExitSoundTest();
}
