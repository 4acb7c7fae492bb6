#include "game/state/AnalyticsMaster.h"

#include "engine/core/ComponentRegistry.h"

GLANCE_COMPONENT(AnalyticsMaster, eng::Behaviour) {}

void AnalyticsMaster::SetLevel(int whichLevel, const std::string& name) {
    level = whichLevel;
    levelName = name;
}

void AnalyticsMaster::ClearVars() { ++clears; }
