/*
 * Withers connected vines as a chain. Start records the colliders in a thin strip around the vine,
 * and Adjoining turns that list into the vines still active. Wither empties the vine's grid cell
 * and starts Disappear, which withers the neighbours after a delay and later deactivates the
 * object, while Update sinks the broken vine. DisableNeighborColliders walks the same neighbours
 * in one call, without waiting.
 */
#include "game/world/SpikyVine.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(SpikyVine, SimpleDamager) {
    r.Method("Wither", &SpikyVine::Wither)
        .Method("DisableNeighborColliders", &SpikyVine::DisableNeighborColliders)
        .Method("CheckForAdjoiningVines", &SpikyVine::CheckForAdjoiningVines);
}

namespace {
const bool vineAnims = eng::AnimatorRequirements::Declare(
    "SpikyVine", {{"SpikyVine1_Stay"}, {"SpikyVine2_Stay"}, {"SpikyVine1_Wither"}, {"SpikyVine2_Wither"}});
constexpr int ALL_LAYERS = ~0;
}  // namespace

SpikyVine::SpikyVine() { causeDamage = true; }

void SpikyVine::Start() {
    SimpleDamager::Start();
    // Neighbouring cells alternate between the two looks.
    const int rem = (tilePosX + tilePosY) % 2;
    // Cell (3, 4) has rem 1 and takes look 2; Wither reads whichTile to pick the matching clip.
    whichTile = rem + 1;
    if (anim) anim->Play(rem == 0 ? "SpikyVine1_Stay" : "SpikyVine2_Stay");

    basePos = transform()->position();
    selected.clear();
    // For a vine at (24, 88) the strip covers x 23 to 24 and y 72 to 104, so it reaches the
    // centres of the cells above and below but not the columns beside it.
    const eng::Vector2 a{basePos.x - VINE_STRIP_WIDTH, basePos.y + VINE_STRIP_HALF_HEIGHT};
    const eng::Vector2 b{basePos.x, basePos.y - VINE_STRIP_HALF_HEIGHT};
    for (eng::Collider2D* c : eng::Physics2D::OverlapAreaAll(a, b, ALL_LAYERS)) selected.emplace_back(c);
}

std::vector<SpikyVine*> SpikyVine::Adjoining() const {
    std::vector<SpikyVine*> out;
    for (const auto& c : selected) {
        // The list dates from Start, so references that have emptied since are skipped, and the
        // test below drops vines already switched off.
        if (!c) continue;
        SpikyVine* v = c->gameObject()->GetComponent<SpikyVine>();
        if (v && v != this && v->isActiveAndEnabled()) out.push_back(v);
    }
    return out;
}

void SpikyVine::Wither() {
    if (!sounds.empty() && sounds[0]) sounds[0]->Play();
    broken = true;
    // The cell opens at once, while the object stays active for another 0.475 s.
    if (mapC) mapC->SetTile(tilePosX, tilePosY, MapContainer::EMPTY);
    if (anim) anim->Play(whichTile == 1 ? "SpikyVine1_Wither" : "SpikyVine2_Wither");
    if (rend) rend->sortingOrder = VINE_WITHER_ORDER;
    StartRoutine(Disappear());
}

eng::Routine SpikyVine::Disappear() {
    co_await eng::WaitSeconds{VINE_SPREAD_TIME};
    CheckForAdjoiningVines();
    co_await eng::WaitSeconds{VINE_VANISH_TIME};
    // Switching off ends every routine of the vine, also those of later withers.
    gameObject()->SetActive(false);
}

void SpikyVine::DisableNeighborColliders() {
    if (!coll || !coll->enabled()) return;
    // Goes off before the neighbours are visited: their enabled test then skips this vine, which
    // ends the recursion.
    coll->SetEnabled(false);
    for (SpikyVine* v : Adjoining())
        if (v->coll && v->coll->enabled()) v->DisableNeighborColliders();
}

void SpikyVine::CheckForAdjoiningVines() {
    // A neighbour that withered 0.1 s earlier is still active and withers again, but its first
    // Disappear still switches it off on time.
    for (SpikyVine* v : Adjoining()) v->Wither();
}

void SpikyVine::Update() {
    // Comes before the early return, so it also runs for unbroken vines and while the game is
    // paused.
    CheckPauseStatus();
    if (!broken || GameMaster::gamePaused) return;
    eng::Transform* t = transform();
    t->SetPosition(t->position() + eng::Vector3(0, -VINE_SINK_SPEED * TimeKeeper::capDeltaTime, 0));
}
