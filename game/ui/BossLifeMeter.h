#pragma once
// The boss's life bar, on the object "BossLifeMeter" of a boss level and of the boss rush. A bar
// of BAR_LENGTH pixels is covered by a mask that slides right as the boss loses health; the shown
// fraction eases toward the real one, so every hit drains the bar smoothly. It knows nothing of
// any boss class: a boss binds itself by writing boss and startingHP, and may rebind later.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

class Enemy;

class BossLifeMeter : public eng::Behaviour {
public:
    static constexpr float BAR_LENGTH = 48;
    static constexpr float EASE_RATE = 5;  // of the gap per second
    static constexpr const char* WARNING_STATE = "BossLifeMeter";

    eng::Ref<eng::Animator> barAnim;  // scene data: the last-point warning
    eng::Ref<eng::GameObject> mask;   // scene data: local x 0 shows the whole bar, 48 hides it
    eng::Ref<Enemy> boss;
    int startingHP = 0;
    float curValue = 0;

    void Start() override;
    void Update() override;

    // The warning animation stands still on its first frame.
    void ResetAnimation();
    // The mask in whole pixels for the fraction value.
    void UpdateBar(float value);
    eng::Routine GoToPos(eng::Vector3 dest);
    // The fraction the bar eases toward; 0 for a boss bound with no health to measure.
    float TargetFraction() const;
    // The mask's local x for a fraction, in whole pixels.
    static float MaskX(float value);
};
