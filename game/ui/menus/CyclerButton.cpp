/*
 * The face number is the option's value added to a base kept from Awake. Derived buttons supply
 * FaceValue and call UpdateSprite after a change; a new language also causes a redraw.
 */
#include "game/ui/menus/CyclerButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/OverMaster.h"
#include "game/ui/FontReplacer.h"

GLANCE_COMPONENT(CyclerButton, Button) {
    // The cast picks the overload without arguments, which Start invokes by name.
    r.Method("UpdateSprite", static_cast<void (CyclerButton::*)()>(&CyclerButton::UpdateSprite));
}

void CyclerButton::Awake() {
    // Kept apart because UpdateSprite overwrites faceSpriteID: with a base of 40, value 2 gives
    // 42, and adding to that result next time would drift.
    baseFaceSpriteID = faceSpriteID;
    Button::Awake();
}

void CyclerButton::Start() {
    frs.clear();
    for (FontReplacer* fr : gameObject()->GetComponentsInChildren<FontReplacer>(true)) frs.emplace_back(fr);
    Button::Start();
    // The game state reads the options in its own set-up; show them once it has.
    Invoke("UpdateSprite", UPDATE_SPRITE_DELAY);
}

void CyclerButton::CheckAndUpdateSprites() {
    LocalizationMaster* lm = om ? om->lm.Get() : nullptr;
    // Nothing to redraw while the language is the one last seen.
    if (!lm || curLang == lm->curLang) return;
    curLang = lm->curLang;
    UpdateSprite();
}

void CyclerButton::UpdateSprite() { UpdateSprite(FaceValue()); }

void CyclerButton::UpdateSprite(int value) {
    faceSpriteID = value + baseFaceSpriteID;
    SetFaceSprite();
}
