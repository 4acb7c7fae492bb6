#pragma once
// A harmless fisherman on a ledge who keeps lowering and raising his line, with an old boot on
// the hook. He is no enemy the level asks the ball to beat, and sparing him until the level ends
// earns an achievement. He finds the boot as "FishinOldBoot" and the pole as "FishinPole".
#include "engine/core/Ref.h"
#include "game/enemies/Enemy.h"

namespace eng {
class Animator;
}
class FishinOldBoot;

class FishinWaddler : public Enemy {
public:
    static constexpr int ST_RAISING = 0;
    static constexpr int ST_LOWERING = 1;
    static constexpr int ST_WAITING = 2;

    static constexpr int FISHIN_WINDOW = 32;  // he stops at this many units off the scroll window
    static constexpr float FISHIN_DROP = 2;
    static constexpr float FISHIN_WAIT_TIME = 1;
    static constexpr float LINE_SPEED_LOWER = 30;
    static constexpr float LINE_SPEED_RAISE = -30;
    static constexpr float LINE_SPEED_RAISE_EMPTY = -50;  // reeling in once the boot is knocked off
    // The lowering line gains this much speed a second: a unit a frame at 60 frames a second, and
    // the same course at any frame rate.
    static constexpr float LINE_SPEED_GAIN = 60;
    static constexpr float LINE_TOP = 0;
    static constexpr float LINE_BOTTOM = 144;
    static constexpr float BOOT_PICKUP_BELOW = 0;  // the boot is hooked once it lies below this y

    int state = ST_WAITING;
    float stateTimer = 0;
    float lineLength = 0;  // units below the line's rest point
    float lineSpeed = 0;   // units per second; positive lowers
    eng::Ref<eng::GameObject> fishinLine;
    eng::Ref<eng::GameObject> fishinHook;
    eng::Vector3 lineBasePos;
    eng::Vector3 hookBasePos;
    eng::Ref<FishinOldBoot> boot;
    eng::Ref<eng::Animator> poleAnim;
    float top = LINE_TOP;
    float bottom = LINE_BOTTOM;
    bool achievementRegistered = false;

    void Start() override;
    void Update() override;
    void SetLineLength(int len);

private:
    void RegisterSparedOnce();
    void StepLine();
};
