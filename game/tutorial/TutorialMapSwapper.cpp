/*
 * Does its whole job in Awake and then disables itself, having no per-frame work. Either map
 * reference may be empty and is then skipped.
 */
#include "game/tutorial/TutorialMapSwapper.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

GLANCE_COMPONENT(TutorialMapSwapper, eng::Behaviour) {
    r.Field("mobileMap", &TutorialMapSwapper::mobileMap).Field("consoleMap", &TutorialMapSwapper::consoleMap);
}

void TutorialMapSwapper::Awake() {
    if (consoleMap) consoleMap->SetActive(false);
    if (mobileMap) {
        mobileMap->SetActive(true);
        mobileMap->name = "Map";
    }
    SetEnabled(false);
}
