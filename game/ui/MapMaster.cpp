#include "game/ui/MapMaster.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

GLANCE_COMPONENT(MapMaster, eng::Behaviour) {}

void MapMaster::ShowConfirmQuit(bool show, bool inSpeedrun) {
    if (show) confirmQuitMessage = inSpeedrun ? "Quit speedrun?" : "Quit to title?";
    eng::Time::timeScale = show ? 0.0f : 1.0f;
    confirmQuitShown = show;
}
