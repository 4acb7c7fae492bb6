#include "game/ui/ButtonMaster.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

GLANCE_COMPONENT(ButtonMaster, eng::Behaviour) { r.Field("sounds", &ButtonMaster::sounds); }
