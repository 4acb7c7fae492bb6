/*
 * Looks up a clip name by number, giving an empty string for numbers outside the table.
 */
#include "game/level/SFXHolder.h"

#include "engine/core/ComponentRegistry.h"

GLANCE_COMPONENT(SFXHolder, eng::Behaviour) { r.Field("SFXlib", &SFXHolder::SFXlib); }

const std::string& SFXHolder::Clip(int index) const {
    // Static, because the returned reference must outlive the call.
    static const std::string none;
    if (index < 0 || index >= static_cast<int>(SFXlib.size())) return none;
    return SFXlib[static_cast<size_t>(index)];
}
