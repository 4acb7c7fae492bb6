#include "game/level/InputRecorder.h"

#include "engine/core/ComponentRegistry.h"

GLANCE_COMPONENT(InputRecorder, eng::Behaviour) {}

void InputRecorder::StoreDataPoint(eng::Vector3, float) {}
void InputRecorder::LoadSavedGhost() {}
void InputRecorder::SaveGhost() {}
