/*
 * Holds the developers' switch, logging only its change to on.
 */
#include "game/state/DevMode.h"

#include "engine/core/Log.h"

void DevMode::Set(bool on) {
    if (on && !enabled) eng::Log::Info("developer aids on");
    enabled = on;
}
