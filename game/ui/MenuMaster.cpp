#include "game/ui/MenuMaster.h"

#include "engine/core/ComponentRegistry.h"

GLANCE_COMPONENT(MenuMaster, eng::Behaviour) {}
