#pragma once
// A bubble drifting upward with a small sway. Touching it closes the ball inside and carries it
// up until the ball swipes its way out, is hurt, or the bubble meets something overhead; then it
// pops and drops the ball. A bubble that leaves the top of the level comes back 160 lower. It is
// not an enemy to beat.
#include <array>

#include "game/enemies/Enemy.h"

namespace eng {
class Collider2D;
}

class TrubbleBubble : public Enemy {
public:
    static constexpr float TRUBBLEBUBBLE_LAUNCH_DROP = -4;
    static constexpr float TRUBBLEBUBBLE_SWAY = 8;       // either side of where it started
    static constexpr float TRUBBLEBUBBLE_HEAD_ROOM = 8;  // overhead test above its centre
    static constexpr int TRUBBLEBUBBLE_TERRAIN_MASK = 1 << 8;
    static constexpr float TRUBBLEBUBBLE_TOP = 152;
    static constexpr float TRUBBLEBUBBLE_WRAP = 160;
    static constexpr float TRUBBLEBUBBLE_DROP_SPEED = 96;  // the ball's fall out of a popped bubble
    static constexpr int SOUND_CATCH = 0;
    static constexpr int SOUND_POP = 1;

    // [normal, hard]
    std::array<float, 2> SPEED_X{};
    std::array<float, 2> SPEED_Y{};

    float baseX = 0;
    bool ballCaught = false;
    eng::Ref<eng::Collider2D> collCheck;

    TrubbleBubble();
    void Start() override;
    void OnHit() override;
    void Update() override;
    void SetPop(bool pop);

private:
    // The layer-8 collider just above it, if any.
    eng::Collider2D* Overhead();
    void DetachBall();
    void ShowWhole(bool on);
    void PlaySlot(int slot);
};
