/*
 * Start turns the waiting entries of om->unlockableStates into unlocked ones, hands their faces to
 * the padlocks in index order and places the padlocks; PlayCutscene then opens them on a timer.
 * All of it hangs on count, which TakeWaitingUnlockables sets and the layout and the show read, so
 * that method has to run first. Padlock k is both locks[k] and lockScripts[k], so the two lists
 * must stay parallel.
 */
#include "game/cutscenes/UnlockableUnlocker.h"

#include <string>

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/LocalizationMaster.h"
#include "game/ui/UIButtonUnlockAnim.h"

namespace {
// Each padlock's animator opens it with its default state when Unlock enables it.
[[maybe_unused]] const bool padlockAnims =
    eng::AnimatorRequirements::Declare("UnlockPadlock", {{"UnlockPadlock_Open"}});
}  // namespace

GLANCE_COMPONENT(UnlockableUnlocker, Cutscene) {
    r.Field("locks", &UnlockableUnlocker::locks).Field("lockScripts", &UnlockableUnlocker::lockScripts);
}

void UnlockableUnlocker::Start() {
    Cutscene::Start();
    // Only an empty list is filled. A missing lock still adds a null entry, so the indexes of the
    // two lists keep matching.
    if (lockScripts.empty())
        for (auto& lock : locks) lockScripts.emplace_back(lock ? lock->GetComponent<UIButtonUnlockAnim>() : nullptr);
    TakeWaitingUnlockables();
    LayOutLocks();
}

void UnlockableUnlocker::TakeWaitingUnlockables() {
    count = 0;
    if (!om) return;
    for (int i = 0; i < OverMaster::NUM_UNLOCKABLES; ++i) {
        if (om->unlockableStates[static_cast<size_t>(i)] != OverMaster::UL_TOUNLOCK) continue;
        om->unlockableStates[static_cast<size_t>(i)] = OverMaster::UL_UNLOCKED;
        if (count < static_cast<int>(lockScripts.size()) && lockScripts[static_cast<size_t>(count)])
            ShowFace(*lockScripts[static_cast<size_t>(count)], unlockableFaceButtonIDs[static_cast<size_t>(i)]);
        else
            eng::Log::Warning("unlock screen: no padlock " + std::to_string(count));
        // Counted even when no padlock could take the face, since the state has changed already.
        // So count can exceed the number of padlocks, and later loops check the list sizes as
        // well.
        ++count;
    }
    // Saved before the show, so leaving half-way does not bring it back.
    om->SaveUnlockableStates();
}

const eng::Sprite* UnlockableUnlocker::FaceSprite(int face) const {
    LocalizationMaster* lm = om ? om->lm.Get() : nullptr;
    if (!lm && om) lm = om->gameObject()->GetComponent<LocalizationMaster>();
    return lm ? lm->GetUnlockableSprite(face) : nullptr;
}

void UnlockableUnlocker::ShowFace(UIButtonUnlockAnim& lock, int face) const {
    // The unlock pictures have their own sheet: the same numbers in the language's button faces
    // are option icons.
    const eng::Sprite* s = FaceSprite(face);
    if (!s) eng::Log::Warning("unlock screen: no picture for face " + std::to_string(face));
    if (lock.faceRend) lock.faceRend->sprite = s ? s->name : std::string{};
}

// Up to three padlocks share one row; more are split, with the odd one on top. For count 5, top is
// 3: padlocks 0 to 2 sit at x -80, 0, 80 and y 30, padlocks 3 and 4 at x -40, 40 and y -30.
eng::Vector3 UnlockableUnlocker::LockPosition(int k, int count) {
    auto rowX = [](int i, int inRow) {
        return X_SPACING * static_cast<float>(i) - X_SPACING / 2 * static_cast<float>(inRow - 1);
    };
    if (count <= ONE_ROW_MAX) return {rowX(k, count), 0, LOCK_Z};
    const int top = (count + 1) / 2;
    if (k < top) return {rowX(k, top), ROW_Y, LOCK_Z};
    return {rowX(k - top, count - top), -ROW_Y, LOCK_Z};
}

void UnlockableUnlocker::LayOutLocks() {
    for (size_t k = 0; k < locks.size(); ++k) {
        eng::GameObject* lock = locks[k].Get();
        if (!lock) continue;
        const int i = static_cast<int>(k);
        if (i >= count) {
            lock->SetActive(false);
            continue;
        }
        lock->transform()->SetLocalPosition(LockPosition(i, count));
    }
}

// The fades run as routines of their own, so the waits beside them hold the script back. With two
// padlocks the waits are 1, 0.75, 0.75, 2 and 1: 5.5 seconds in all.
eng::Routine UnlockableUnlocker::PlayCutscene() {
    StartRoutine(FadeIn(1));
    co_await eng::WaitSeconds{1};
    if (count == 0) {
        co_await eng::WaitSeconds{EMPTY_HOLD};
    } else {
        co_await eng::WaitSeconds{OPEN_DELAY};
        for (int i = 0; i < count; ++i) {
            if (i < static_cast<int>(lockScripts.size()) && lockScripts[static_cast<size_t>(i)])
                lockScripts[static_cast<size_t>(i)]->Unlock();
            co_await eng::WaitSeconds{i + 1 < count ? OPEN_DELAY : LAST_HOLD};
        }
    }
    StartRoutine(FadeOut(1));
    co_await eng::WaitSeconds{1};
    LoadNextScene();
}

void UnlockableUnlocker::OnOverrideLoadNext() {
    if (om) om->GoToSceneAfterUnlocking();
}
