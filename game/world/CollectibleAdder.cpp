/*
 * Looks up the actors under its own position once, writes its pickup template into their
 * contentsPrefab, then switches itself off.
 */
#include "game/world/CollectibleAdder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/world/Collectible.h"
#include "game/world/Hittable.h"

GLANCE_COMPONENT(CollectibleAdder, eng::Behaviour) { r.Field("collectible", &CollectibleAdder::collectible); }

// Has to run before the carrier's Start: Hittable::Start copies contentsPrefab into the actual
// contents, and a template written later would not be picked up.
void CollectibleAdder::Awake() {
    const eng::Vector3 p = transform()->position();
    for (eng::Collider2D* c : eng::Physics2D::OverlapPointAll({p.x, p.y}, eng::Physics2D::AllLayers)) {
        Hittable* carrier = c->gameObject()->GetComponentInParent<Hittable>();
        // Pickups carry nothing; any other actor releases its contents when it dies.
        if (!carrier || dynamic_cast<Collectible*>(carrier)) continue;
        carrier->contentsPrefab = collectible;
    }
    gameObject()->SetActive(false);
}
