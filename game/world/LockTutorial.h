#pragma once
// The movement lesson's door: it stops the scrolling like a plain lock and only the tutorial
// opens it, a moment after a lesson is done. The ball just rebounds from it.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/world/Hittable.h"

namespace eng {
class GameObject;
}

class LockTutorial : public Hittable {
public:
    static constexpr int SOUND_OPEN = 0;
    static constexpr int SOUND_CLOSE = 1;

    static constexpr float LOCKTUTORIAL_OPEN_DELAY = 1;  // scaled seconds after the lesson
    static constexpr float LOCKTUTORIAL_FREE_DELAY = 0.15f;
    static constexpr float LOCKTUTORIAL_OFF_DELAY = 0.6f;
    static constexpr float LOCKTUTORIAL_DOOR_OFFSET = 8;

    bool broken = false;
    bool activated = false;
    // Level data shared with the plain lock; the tutorial door reads none of them.
    bool isTrap = false;
    bool autoPartner = false;
    eng::Ref<eng::GameObject> autoPartnerObject;
    float extraWidth = 0;

    void Start() override;
    void OnHit() override {}
    void Update() override;

    void Unlock();
    void Close();
    void Open();

private:
    eng::Routine UnlockRoutine();
    eng::Routine Count(float seconds);
    void SetCells(int code);
};
