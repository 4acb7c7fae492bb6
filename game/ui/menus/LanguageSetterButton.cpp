/*
 * A press sets the fixed language whichLan first and only then cycles the windows, because they
 * re-read their texts during that cycle.
 */
#include "game/ui/menus/LanguageSetterButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/OverMaster.h"
#include "game/ui/MenuMaster.h"

GLANCE_COMPONENT(LanguageSetterButton, Button) { r.Field("whichLan", &LanguageSetterButton::whichLan); }

void LanguageSetterButton::DoFunction() {
    if (!om) return;
    om->SetLanguage(whichLan);
    if (mm) mm->StartCycleWindows(MenuMaster::Menu::SoundOptions, 0, true);
}
