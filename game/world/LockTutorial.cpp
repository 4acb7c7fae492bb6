/*
 * Holds the scrolling at a door until Unlock is called. Start fills the door's cells if activated
 * is already set; otherwise Update does so when the screen's right edge passes, and sets activated
 * so that it happens once. Unlock starts a routine that waits, clears the cells, frees the
 * scrolling and finally switches the object off.
 */
#include "game/world/LockTutorial.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/level/GameMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/world/MapContainer.h"

namespace {
const bool lockTutorialAnims = eng::AnimatorRequirements::Declare("LockTutorial", {{"LockTutorial_Open"}});
}  // namespace

GLANCE_COMPONENT(LockTutorial, Hittable) {
    r.Field("activated", &LockTutorial::activated)
        .Field("isTrap", &LockTutorial::isTrap)
        .Field("autoPartner", &LockTutorial::autoPartner)
        .Field("autoPartnerObject", &LockTutorial::autoPartnerObject)
        .Field("extraWidth", &LockTutorial::extraWidth)
        .Method("Unlock", &LockTutorial::Unlock)
        .Method("Close", &LockTutorial::Close)
        .Method("Open", &LockTutorial::Open);
}

void LockTutorial::Start() {
    Hittable::Start();
    if (anim) anim->SetEnabled(false);
    ignorePause = true;
    makeImpactSound = true;
    if (activated) Close();
}

void LockTutorial::Update() {
    CheckPauseStatus();
    if (!gm) return;
    // At x 100 the edge must be past 108. The test of broken matters for a door opened before the
    // screen got this far, when activated is still false.
    if (gm->scrollPosR > transform()->position().x + LOCKTUTORIAL_DOOR_OFFSET && !broken && !activated) {
        gm->StopScrollOnTileBorder(1);
        activated = true;
        Close();
    }
}

void LockTutorial::Unlock() { StartRoutine(UnlockRoutine()); }

eng::Routine LockTutorial::UnlockRoutine() {
    // During this wait broken is still false, so the door can still stop the scrolling.
    co_await eng::WaitSeconds{LOCKTUTORIAL_OPEN_DELAY};
    ReleaseContents();
    if (coll) coll->SetEnabled(false);
    if (anim) {
        anim->SetEnabled(true);
        anim->Play("LockTutorial_Open");
    }
    ignorePause = false;
    if (SOUND_OPEN < static_cast<int>(sounds.size()) && sounds[SOUND_OPEN]) sounds[SOUND_OPEN]->Play();
    broken = true;
    Open();
    co_await Count(LOCKTUTORIAL_FREE_DELAY);
    if (gm) {
        // Freed first: freeing resets the scroll speed, which would cancel the catch-up.
        gm->FreeScroll();
        gm->SpeedUpScroll();
    }
    co_await Count(LOCKTUTORIAL_OFF_DELAY);
    gameObject()->SetActive(false);
}

eng::Routine LockTutorial::Count(float seconds) {
    float counted = 0;
    // A paused frame adds nothing but still yields; without the wait the loop would never end.
    while (counted < seconds) {
        if (!paused) counted += TimeKeeper::capDeltaTime;
        co_await eng::WaitNextFrame{};
    }
}

void LockTutorial::Close() { SetCells(MapContainer::HITTABLE); }

void LockTutorial::Open() { SetCells(MapContainer::EMPTY); }

void LockTutorial::SetCells(int code) {
    if (!mapC) return;
    // With tilePosY 5 this covers rows 4 to 6; SetTile skips rows off the grid.
    for (int row = tilePosY - 1; row <= tilePosY + 1; ++row) mapC->SetTile(tilePosX, row, code);
}
