#pragma once
// The unlock screen: every unlockable that waits (UL_TOUNLOCK) becomes unlocked and is saved at
// once, one padlocked button face per new unlockable is laid out in one or two centred rows,
// the padlocks open one after another, and the scene goes where the game state was headed.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/cutscenes/Cutscene.h"
#include "game/state/OverMaster.h"

namespace eng {
class GameObject;
struct Sprite;
}
class UIButtonUnlockAnim;

class UnlockableUnlocker : public Cutscene {
public:
    static constexpr float X_SPACING = 80;
    static constexpr float ROW_Y = 30;  // the two rows' distance from the middle
    static constexpr float LOCK_Z = 10;
    static constexpr int ONE_ROW_MAX = 3;
    static constexpr float OPEN_DELAY = 0.75f;  // between two padlocks
    static constexpr float LAST_HOLD = 2;       // after the last one
    static constexpr float EMPTY_HOLD = 2;      // when nothing was new

    std::vector<eng::Ref<eng::GameObject>> locks;  // at least NUM_UNLOCKABLES, in order
    std::vector<eng::Ref<UIButtonUnlockAnim>> lockScripts;
    int count = 0;
    // The face number of each unlockable (its picture is LocalizationMaster::GetUnlockableSprite).
    std::array<int, OverMaster::NUM_UNLOCKABLES> unlockableFaceButtonIDs{10, 22, 27, 11, 12, 13, 2,
                                                                         3,  4,  28, 29, 30, 34};

    UnlockableUnlocker() { overrideLoadNextScene = true; }

    void Start() override;
    eng::Routine PlayCutscene() override;
    void OnOverrideLoadNext() override;

    // Where padlock k of count sits (local position).
    static eng::Vector3 LockPosition(int k, int count);
    // The picture of a face number, or null.
    const eng::Sprite* FaceSprite(int face) const;

private:
    // Turns the waiting unlockables into unlocked ones and gives their faces to the padlocks.
    void TakeWaitingUnlockables();
    void LayOutLocks();
    void ShowFace(UIButtonUnlockAnim& lock, int face) const;
};
