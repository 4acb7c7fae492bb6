/*
 * Pens the ball into a stretch of the level by filling tile cells and limiting the camera. Start
 * links a door with its partner and closes it, or hides it if it is a trap. Update waits for the
 * ball or the screen's edge to pass, and activated makes sure a door triggers only once. Unlock,
 * reached by key, sword or partner, runs the routine that sets broken, clears the cells, passes
 * the opening on and then frees the camera.
 */
#include "game/world/Lock.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/level/ObjectPooler.h"
#include "game/level/RumbleMaster.h"
#include "game/level/SFXHolder.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/world/Ball.h"
#include "game/world/MapContainer.h"

namespace {
const bool lockAnims = eng::AnimatorRequirements::Declare("Lock", {{"Lock_Lock"}, {"Lock_Break"}});
}  // namespace

GLANCE_COMPONENT(Lock, Hittable) {
    r.Field("isTrap", &Lock::isTrap)
        .Field("autoPartner", &Lock::autoPartner)
        .Field("autoPartnerObject", &Lock::autoPartnerObject)
        .Field("activated", &Lock::activated)
        .Field("partner", &Lock::partner)
        .Field("oneWay", &Lock::oneWay)
        .Field("ignoreScroll", &Lock::ignoreScroll)
        .Field("extraWidth", &Lock::extraWidth)
        .Method("Unlock", &Lock::Unlock)
        .Method("UnlockWithoutPartner", &Lock::UnlockWithoutPartner)
        .Method("Close", &Lock::Close)
        .Method("Open", &Lock::Open);
}

namespace {

void SetVolume(std::vector<eng::Ref<eng::AudioSource>>& sounds, int which, float volume) {
    if (which < static_cast<int>(sounds.size()) && sounds[static_cast<size_t>(which)])
        sounds[static_cast<size_t>(which)]->SetVolume(volume);
}

eng::AudioSource* Sound(std::vector<eng::Ref<eng::AudioSource>>& sounds, int which) {
    return which < static_cast<int>(sounds.size()) ? sounds[static_cast<size_t>(which)].Get() : nullptr;
}

}  // namespace

void Lock::Start() {
    Hittable::Start();

    SetVolume(sounds, SOUND_OPEN, LOCK_OPEN_VOLUME);
    if (anim) anim->SetEnabled(false);
    // A closed door stands through the pause menu; only the opening obeys it.
    ignorePause = true;
    makeImpactSound = true;
    if (eng::AudioSource* s = Sound(sounds, SOUND_OPEN); s && gm && gm->sfxHolder) {
        const std::string& clip = gm->sfxHolder->Clip(SFXHolder::SFX_UNLOCKDOOR);
        if (!clip.empty()) s->SetClip(clip);
    }
    if (rend) rend->sortingOrder = LOCK_SORTING_ORDER;

    // Spring turns these back on; for a oneWay trap it restores the collider alone, so that one
    // stays unseen.
    if (isTrap) {
        if (coll) coll->SetEnabled(false);
        if (rend) rend->SetEnabled(false);
    }

    if (partner) {
        // The link has to run both ways, since either door may be the one opened and passes it on
        // through its own partner.
        partner->partner = this;
    } else {
        // Exact: level data places pairs on the grid, and a near miss is another arena's lock.
        const float x = PartnerX();
        for (Lock* other : eng::GameObject::FindObjectsOfType<Lock>()) {
            if (other == this || other->transform()->position().x != x) continue;
            other->partner = this;
            partner = other;
            other->activated = true;
            // Only the right lock of a pair is heard opening.
            SetVolume(sounds, SOUND_OPEN, 0);
        }
    }

    const eng::Vector3 p = transform()->position();
    if (eng::GameObject* copy =
            autoPartner && autoPartnerObject
                ? eng::GameObject::Instantiate(autoPartnerObject, {PartnerX(), p.y, p.z}, transform()->rotation())
                : nullptr) {
        copy->name = autoPartnerObject->name + "(Clone)";
        if (Lock* other = copy->GetComponent<Lock>()) {
            // Set before SetActive wakes the copy: activated makes its own Start fill its cells
            // even if the template is a trap, and keeps its Update from triggering.
            other->partner = this;
            other->activated = true;
            // A template that makes partners of its own would make copies without end.
            other->autoPartner = false;
        }
        // The template waits inactive in the level; its copy is a working door.
        copy->SetActive(true);
        SetVolume(sounds, SOUND_OPEN, LOCK_AUTO_VOLUME);
    }

    // A plain door fills its cells at once. A trap leaves them empty for the ball to pass until
    // Spring, unless a partner has already marked it activated.
    if (!isTrap || activated) Close();
}

// A lock at x 100 with extraWidth 16 expects its partner at 100 + 240 + 32 = 372.
float Lock::PartnerX() const { return transform()->position().x + PARTNER_DISTANCE + 2 * extraWidth; }

Ball* Lock::BallScript() const { return ball ? ball->GetComponent<Ball>() : nullptr; }

eng::Vector3 Lock::BallPos() const { return ball ? ball->transform()->position() : eng::Vector3(); }

void Lock::OnHit() {
    Ball* b = BallScript();
    if (b && b->hasKey && !oneWay) {
        Unlock();
        if (op) op->SpawnImpactStars(BallPos(), hitVector, false);
        return;
    }
    // A ball resting against the door makes no clank.
    if (!b || b->vel.sqrMagnitude() < 1e-10f) return;
    // A near-zero hitVector has no direction to normalise, so the effect then lands on the ball's
    // own position.
    const eng::Vector3 dir = hitVector.magnitude() < 0.00001f ? eng::Vector3() : hitVector.normalized();
    if (op) op->SpawnNeutralImpactEffect(BallPos() + dir * LOCK_EFFECT_OFFSET);
    // Every touch clanks, even one on the very next frame.
    hit = false;
    if (OnScreen(0))
        if (eng::AudioSource* s = Sound(sounds, SOUND_HITLOCKED)) s->Play();
}

void Lock::OnHitBySword() { Unlock(); }

bool Lock::OnHitByFireball(eng::Vector3) { return false; }

void Lock::Update() {
    CheckPauseStatus();
    Ball* b = BallScript();
    if (isTrap && b && b->health > 0) {
        const eng::Camera* cam = eng::Camera::main();
        const float camY = cam ? cam->transform()->position().y : 0;
        if (BallPos().x >= transform()->position().x + TRIGGER_THRESHOLD && !activated && camY < LOCK_TRAP_CAMERA_Y)
            Spring();
        return;
    }
    if (!gm || gm->showingLevelName) return;
    // For a lock at x 100 the screen's right edge must be beyond 108. A door that has been opened
    // is broken and does not stop the scrolling again.
    if (gm->scrollPosR > transform()->position().x + LOCK_DOOR_OFFSET && !broken && !activated && !ignoreScroll) {
        gm->StopScrollOnTileBorder(1);
        activated = true;
        Close();
    }
}

// At x 100 with no extraWidth the left bound is 92 and, with the partner at 340, the right one
// 348. An extraWidth of 16 gives 108 and, with the partner at 372, 364: still 256 apart. A oneWay
// trap starts from its right edge instead, 108, and reaches one screen width further unless a
// partner sets the right bound.
void Lock::Spring() {
    const float x = transform()->position().x;
    float e = x - LOCK_DOOR_OFFSET;
    if (gm) {
        if (oneWay) {
            e = x + LOCK_DOOR_OFFSET;
            gm->currentBoundR = e + 2 * gm->screenWidthHalf;
        }
        gm->TrackToPos(e + extraWidth + gm->screenWidthHalf);
        gm->currentBoundL = e + extraWidth;
        if (partner) gm->currentBoundR = partner->transform()->position().x + LOCK_DOOR_OFFSET - extraWidth;
    }
    if (coll) coll->SetEnabled(true);
    if (!oneWay) {
        if (rend) rend->SetEnabled(true);
        if (anim) {
            anim->SetEnabled(true);
            anim->Play("Lock_Lock");
        }
        if (eng::AudioSource* s = Sound(sounds, SOUND_CLOSE)) s->Play();
    }
    activated = true;
    Close();
    // A fast ball may be well past the door: it is put back just inside.
    if (ball) {
        const eng::Vector3 p = ball->transform()->position();
        ball->transform()->SetPosition({x + LOCK_BALL_INSIDE, p.y, 0});
    }
}

void Lock::Unlock() { StartRoutine(UnlockRoutine()); }

void Lock::UnlockWithoutPartner() {
    // Dropped before the routine starts, which would otherwise open the partner too. The volume
    // goes up because Start may have muted this door in favour of the other.
    partner = nullptr;
    SetVolume(sounds, SOUND_OPEN, 1);
    StartRoutine(UnlockRoutine());
}

eng::Routine Lock::UnlockRoutine() {
    ReleaseContents();
    if (coll) coll->SetEnabled(false);
    if (anim) {
        anim->SetEnabled(true);
        anim->Play("Lock_Break");
    }
    ignorePause = false;
    if (OverMaster* om = OverMaster::Instance(); om && om->rm) om->rm->Rumble(LOCK_RUMBLE, LOCK_RUMBLE_TIME);
    // Must be set before the partner is called below: the partner's routine looks back through its
    // own link and stops there only because it finds this door broken.
    broken = true;
    if (Ball* b = BallScript()) b->hasKey = false;

    if (eng::AudioSource* s = Sound(sounds, SOUND_OPEN)) {
        if (autoPartner) {
            // Set again because UnlockWithoutPartner raises the volume to 1.
            s->SetVolume(LOCK_AUTO_VOLUME);
            s->PlayDelayed(LOCK_AUTO_SOUND_DELAY);
        } else {
            s->Play();
        }
    }
    Open();
    if (partner && !partner->broken) partner->Unlock();

    co_await Count(LOCK_FREE_DELAY);
    if (gm) {
        // Freed first: freeing resets the scroll speed, which would cancel the catch-up.
        if (gm->isBossLevel || gm->inBossRush)
            gm->FreeScrollOneSide(1);
        else
            gm->FreeScroll();
        gm->SpeedUpScroll();
    }
    co_await Count(LOCK_OFF_DELAY);
    gameObject()->SetActive(false);
}

eng::Routine Lock::Count(float seconds) {
    float counted = 0;
    // Paused frames still yield here; without the wait the loop would never end. The total may
    // overshoot by part of a frame, and 0 seconds returns without waiting.
    while (counted < seconds) {
        if (!paused) counted += TimeKeeper::capDeltaTime;
        co_await eng::WaitNextFrame{};
    }
}

void Lock::Close() { SetCells(MapContainer::HITTABLE); }

void Lock::Open() { SetCells(MapContainer::EMPTY); }

void Lock::SetCells(int code) {
    if (!mapC) return;
    // With tilePosY 5 this writes rows 4, 5 and 6. SetTile ignores cells outside the grid, so a
    // door at the map's edge writes only the cells that exist.
    for (int row = tilePosY - 1; row <= tilePosY + 1; ++row) mapC->SetTile(tilePosX, row, code);
}
