/*
 * Runs a line of spikes that is held together by the level grid. Start marks the spike's cell, and
 * the routine it starts later reads the cells around it to find the line's direction, the mounting
 * side and the two linked neighbours. Update rereads the grid for the look and, when cl is set,
 * for the mount. Every kind of break goes through OnHitBySword, which clears the cell; the other
 * two hits add the spread along the links, with broken marking the spikes already done.
 */
#include "game/world/BreakableSpike.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/level/RumbleMaster.h"
#include "game/state/OverMaster.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(BreakableSpike, SimpleDamager) {
    r.Field("sprites", &BreakableSpike::sprites)
        .Field("particles", &BreakableSpike::particles)
        .Method("OnHitBySword", &BreakableSpike::OnHitBySword)
        .RoutineMethod("SetOrientation", &BreakableSpike::SetOrientation);
}

BreakableSpike::BreakableSpike() {
    causeDamage = true;
    sprites.assign(4, std::string());
}

void BreakableSpike::Start() {
    SimpleDamager::Start();
    if (mapC) mapC->SetTile(tilePosX, tilePosY, MapContainer::DAMAGE);
    spr = gameObject()->GetComponentInChildren<eng::SpriteRenderer>(true);
    cl = eng::GameObject::Find("Vidavazezazud");
    neighbors = {};
    StartRoutine(SetOrientation());
}

int BreakableSpike::Cell(int dc, int dr) const {
    // With no grid everything reads as solid, never as a spike.
    return mapC ? mapC->TileAt(tilePosX + dc, tilePosY + dr) : MapContainer::SOLID;
}

// A point query on the spike layer. The spike itself is skipped, as it must not become its own
// neighbour.
BreakableSpike* BreakableSpike::SpikeAt(eng::Vector3 p) const {
    for (eng::Collider2D* c : eng::Physics2D::OverlapPointAll({p.x, p.y}, SPIKE_NEIGHBOR_MASK))
        if (BreakableSpike* s = c->gameObject()->GetComponent<BreakableSpike>(); s && s != this) return s;
    return nullptr;
}

eng::Routine BreakableSpike::SetOrientation() {
    // Every spike of the level marks its cell at its set-up; the line is known after that.
    co_await eng::WaitEndOfFrame{};
    eng::Transform* t = transform();
    const eng::Vector3 p = t->position();
    const float d = SPIKE_NEIGHBOR_DISTANCE;
    // A spike above or below makes this a column. Grid rows count downwards, so row -1 is the cell
    // above, while in world units above is p.y + d.
    if (Cell(0, -1) == MapContainer::DAMAGE || Cell(0, 1) == MapContainer::DAMAGE) {
        isVert = true;
        neighborVec = {-1, 0};
        // In a column the left side is assumed as the mount; a filled cell on the right overrides
        // it and mirrors the sprite.
        if (Cell(1, 0) != MapContainer::EMPTY) {
            neighborVec = {1, 0};
            t->SetLocalScale({-1, 1, 0});
        }
        neighbors[0] = SpikeAt({p.x, p.y + d, 0});
        neighbors[1] = SpikeAt({p.x, p.y - d, 0});
    } else {
        // A spike without a DAMAGE cell above or below counts as part of a row, even when it
        // stands alone. Its mount is the cell below, unless the cell above is filled.
        isVert = false;
        t->SetLocalRotation(t->localRotation() + SPIKE_ROW_ROTATION);
        neighborVec = {0, 1};
        if (Cell(0, -1) != MapContainer::EMPTY) {
            neighborVec = {0, -1};
            t->SetLocalScale({-1, 1, 0});
        }
        neighbors[0] = SpikeAt({p.x - d, p.y, 0});
        neighbors[1] = SpikeAt({p.x + d, p.y, 0});
    }
}

// Looks only at the two cells along the line. In a row of three, the middle spike shows 1; when
// the right one breaks and clears its cell, only the cell before it is left and the look becomes
// 2.
int BreakableSpike::ChooseSprite() const {
    const bool before = (isVert ? Cell(0, -1) : Cell(-1, 0)) == MapContainer::DAMAGE;
    const bool after = (isVert ? Cell(0, 1) : Cell(1, 0)) == MapContainer::DAMAGE;
    if (before && after) return SPIKE_SPRITE_MIDDLE;
    if (after) return SPIKE_SPRITE_FIRST;
    if (before) return SPIKE_SPRITE_LAST;
    return SPIKE_SPRITE_LONE;
}

void BreakableSpike::Update() {
    if (broken) {
        if (spr) spr->SetEnabled(false);
        return;
    }
    if (cl) {
        // The tile it is mounted on was smashed away: the whole line goes, and the lantern pays.
        const int cx = static_cast<int>(neighborVec.x), cy = static_cast<int>(neighborVec.y);
        // A zero offset means SetOrientation has not found the mount yet, so there is nothing to
        // test.
        if ((cx != 0 || cy != 0) && mapC && mapC->TileAt(tilePosX + cx, tilePosY + cy) == MapContainer::EMPTY) {
            OnHitByVidavazezazud(cl->transform()->position());
            return;
        }
    }
    const int which = ChooseSprite();
    if (spr && which < static_cast<int>(sprites.size()) && !sprites[which].empty()) spr->sprite = sprites[which];
}

// Does not test broken itself: a second call would repeat the sounds and the rumble. The loops
// that pass a hit on to neighbours make that test first.
void BreakableSpike::OnHitBySword() {
    if (coll) coll->SetEnabled(false);
    broken = true;
    if (mapC) mapC->SetTile(tilePosX, tilePosY, MapContainer::EMPTY);
    for (auto& p : particles)
        if (p) p->SetActive(true);
    if (sounds.size() > 0 && sounds[0]) sounds[0]->Play();
    if (sounds.size() > 1 && sounds[1]) {
        // The random pitch keeps breaks that follow each other from sounding alike.
        sounds[1]->SetPitch(eng::Random::Range(SPIKE_PITCH_MIN, SPIKE_PITCH_MAX));
        sounds[1]->Play();
    }
    OverMaster* om = gm && gm->om ? gm->om.Get() : OverMaster::Instance();
    RumbleMaster* rm = om ? (om->rm ? om->rm.Get() : om->GetComponent<RumbleMaster>()) : nullptr;
    if (rm) rm->Rumble(SPIKE_RUMBLE_INTENSITY, SPIKE_RUMBLE_TIME);
}

bool BreakableSpike::OnHitByFireball(eng::Vector3) {
    // In the lantern chase only the lantern's smash breaks spikes; the fireball is still used up.
    if (cl) return true;
    // The neighbours get the sword hit, which does not spread, so the break stops after one step.
    // In a row of five hit in the middle, three spikes go and both ends stay.
    broken = true;
    OnHitBySword();
    for (auto& n : neighbors)
        if (n && !n->broken) n->OnHitBySword();
    return true;
}

// Calls itself along the links. Since broken is set before the neighbours are visited, none of
// them calls back into this spike, and the chain ends at the ends of the line. The report comes
// after the recursion: with three spikes hit at the left end, the right one reports first.
void BreakableSpike::OnHitByVidavazezazud(eng::Vector3 cacPos) {
    broken = true;
    OnHitBySword();
    for (auto& n : neighbors)
        if (n && !n->broken) n->OnHitByVidavazezazud(cacPos);
    // Every spike of the line reports; the lantern's invincibility after a hit keeps it to one.
    if (cl)
        for (eng::Behaviour* b : cl->GetComponents<eng::Behaviour>())
            if (b->CallMethod("HitBySpike")) break;
}
