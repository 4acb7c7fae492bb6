/*
 * A press goes through OverMaster to its SocialMaster and does nothing when either is missing.
 */
#include "game/ui/menus/LeaderboardsButton.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/OverMaster.h"
#include "game/state/SocialMaster.h"

GLANCE_COMPONENT(LeaderboardsButton, Button) {}

void LeaderboardsButton::DoFunction() {
    if (om && om->sm) om->sm->ShowLeaderboardUI();
}
