/*
 * A press goes through OverMaster to its SocialMaster and does nothing when either is missing.
 */
#include "game/ui/menus/AchievementsButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/OverMaster.h"
#include "game/state/SocialMaster.h"

GLANCE_COMPONENT(AchievementsButton, Button) {}

void AchievementsButton::DoFunction() {
    if (om && om->sm) om->sm->ShowAchievementsUI();
}
