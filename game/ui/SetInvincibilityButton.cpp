/*
 * Flips the invincibility flag held on the OverMaster and redraws the label from that same flag,
 * so this button keeps no state of its own.
 */
#include "game/ui/SetInvincibilityButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(SetInvincibilityButton, Button) { r.Field("display", &SetInvincibilityButton::display); }

void SetInvincibilityButton::Start() {
    Button::Start();
    // A missing OverMaster counts as debug mode being off, so the button hides.
    if (!om || !om->debugMode) gameObject()->SetActive(false);
    UpdateDisplay();
}

void SetInvincibilityButton::DoFunction() {
    if (om) om->debugInvinc = !om->debugInvinc;
    UpdateDisplay();
}

void SetInvincibilityButton::UpdateDisplay() {
    if (display) display->text = om && om->debugInvinc ? "ON" : "OFF";
}
