#include "game/ui/menus/BackMenuButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/MenuMaster.h"

GLANCE_COMPONENT(BackMenuButton, Button) {}

void BackMenuButton::Awake() {
    Button::Awake();
    // The controller may hide it before its own set-up step would have run.
    Button::Start();
}

void BackMenuButton::DoFunction() {
    if (mm) mm->GoUpLevel();
}

void BackMenuButton::ShowSelf(bool which) {
    if (!coll) coll = GetComponent<eng::Collider2D>();
    if (!rend) rend = GetComponent<eng::SpriteRenderer>();
    if (coll) coll->SetEnabled(which);
    if (rend) rend->SetEnabled(which);
}
