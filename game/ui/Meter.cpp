/*
 * Swaps a sprite by count and hands movement to the shared slide routine.
 */
#include "game/ui/Meter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/SlideToPos.h"

GLANCE_COMPONENT(Meter, eng::Behaviour) { r.Field("sprites", &Meter::sprites); }

void Meter::Awake() { rend = GetComponent<eng::SpriteRenderer>(); }

void Meter::UpdateMeter(int count) {
    // These tests guard the lookup below: with nine faces, 8 is the last valid count and 9 changes
    // nothing.
    if (count < 0 || static_cast<size_t>(count) >= sprites.size() || sprites[count].empty()) return;
    if (rend) rend->sprite = sprites[count];
}

eng::Routine Meter::GoToPos(eng::Vector3 dest) { return SlideToPos(transform(), dest); }
