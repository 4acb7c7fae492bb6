/*
 * Places the pad once, in Start, by comparing two sideways grid rays, and answers each hit with an
 * animation and a sound. Both overrides run the Hittable part first. Without a grid the pad keeps
 * the position and rotation it was given.
 */
#include "game/world/BouncyBlock.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/world/MapContainer.h"

namespace {
const bool bouncyBlockAnims = eng::AnimatorRequirements::Declare("BouncyBlock", {{"BouncyBlock_Bounce"}});
}  // namespace

GLANCE_COMPONENT(BouncyBlock, Hittable) {}

void BouncyBlock::Start() {
    Hittable::Start();
    if (!mapC) return;
    eng::Transform* t = transform();
    const eng::Vector3 p = t->position();
    // Slopes are passed; spikes and lava count as the wall.
    const MapRay left = mapC->CastMapRay(p.x, p.y, -1, 0, false, true);
    const MapRay right = mapC->CastMapRay(p.x, p.y, 1, 0, false, true);
    // A tie goes to the right wall: with 24 units on both sides, a pad at x 100 moves to 104 and
    // turns by 90 degrees.
    if (left.distance < right.distance) {
        t->SetPosition(p + eng::Vector3{-BOUNCYBLOCK_WALL_SHIFT, 0, 0});
        t->SetLocalRotation(BOUNCYBLOCK_FACE_LEFT_WALL);
    } else {
        t->SetPosition(p + eng::Vector3{BOUNCYBLOCK_WALL_SHIFT, 0, 0});
        t->SetLocalRotation(BOUNCYBLOCK_FACE_RIGHT_WALL);
    }
}

void BouncyBlock::OnHit() {
    Hittable::OnHit();
    if (anim) anim->Play("BouncyBlock_Bounce");
    // A short sound list or an empty slot leaves the hit silent.
    if (SOUND_BOUNCE < static_cast<int>(sounds.size()) && sounds[SOUND_BOUNCE]) sounds[SOUND_BOUNCE]->Play();
}
