/*
 * Registers Plus30 as its own component, adding no fields to TimerBump.
 */
#include "game/ui/Plus30.h"

#include "engine/core/ComponentRegistry.h"

GLANCE_COMPONENT(Plus30, TimerBump) {}
