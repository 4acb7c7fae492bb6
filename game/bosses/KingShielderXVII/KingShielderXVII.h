#pragma once
// King Shielder XVII, the boss of world 1 and the first of the boss rush: a great walking shield
// bearer whose front and top hurt the ball and whose back is its weak side. It walks toward the
// ball, runs from a ball behind it, turns at the arena's walls (the turn is its weak moment) and
// lobs a volley after each turn. From 3 hit points on it bounds across the arena with its spikes
// out, and only a narrow cone low at its back can be hit.
//
// In its level it waits inside a breakable wall (KS17Wall) that drops it into the arena; in the
// rush it waits for the camera to arrive and walks off at once.
//
// Its fight follows the boss frame every boss carries:
//   waiting -> intro (ball held, bar bound) -> fight -> death show -> dead
// and each piece of that frame is one named step here: StartFight, the first clack's end,
// TakeDamage, Die and ReallyDie.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/enemies/Enemy.h"

namespace eng {
class Animator;
class Collider2D;
class RendererComponent;
class SpriteRenderer;
}  // namespace eng

class BossLifeMeter;
class MusicMaster;
class RecolorRenderer;

class KingShielderXVII : public Enemy {
public:
    static constexpr int STATE_WAIT = 0;
    static constexpr int STATE_ACTIVE = 1;
    static constexpr int STATE_CLACKING = 2;
    static constexpr int STATE_SPIKESOUT = 3;
    static constexpr int STATE_FALL = 4;
    static constexpr int PHASE_WALK = 0;
    static constexpr int PHASE_JUMP = 1;
    static constexpr int SOUND_LAND = 3;
    static constexpr int SOUND_EXPLODE = 4;
    static constexpr int SOUND_BURNOUT = 5;
    static constexpr int SOUND_BOSSHIT = 6;
    static constexpr int SOUND_SPIKES = 7;

    static constexpr int KS17_BOSS_ID = 0;
    static constexpr int KS17_HEALTH = 9;
    static constexpr int KS17_LAST_WALK_HEALTH = 3;  // at this many points the walking phase ends
    static constexpr int KS17_WINDOW = 7;
    static constexpr float KS17_SETUP_DROP = 0.75f;
    static constexpr float KS17_PROBE_HALF_X = 36, KS17_PROBE_HALF_Y = 31;
    static constexpr float KS17_SHOT_DELAY = 0.5f;  // after each turn
    static constexpr float KS17_SHOT_SPEED = 100;
    static constexpr float KS17_SHOT_RISE = 2;       // the shot's direction: (facing, 2)
    static constexpr float KS17_VOLLEY_SPREAD = 15;  // degrees between the hard volley's shots
    static constexpr float KS17_ENTRY_SPEED = 15;    // out of the wall and into a rush arena
    static constexpr float KS17_CLACK_WALK = 1.2f, KS17_CLACK_JUMP = 0.9f, KS17_CLACK_DIE = 0.6f;
    static constexpr float KS17_SPIKES_TIME = 1;
    static constexpr float KS17_SPIKES_SOUND_DELAY = 0.4f;
    static constexpr float KS17_TURN_HALF = 0.15f;
    static constexpr float KS17_WALK_CONE_RISE = 0.8f, KS17_JUMP_CONE_RISE = 0.15f;
    static constexpr float KS17_CONE_WALK = 225, KS17_CONE_JUMP = 300;
    static constexpr float KS17_SHAKE = 0.25f;
    static constexpr float KS17_LANDING_POSE_HEIGHT = 8;
    static constexpr float KS17_HIT_HOP = 50;          // a hit in the jumping phase
    static constexpr float KS17_HIT_SPEED_UP = 1.5f;
    static constexpr float KS17_ANGRY_SPEED_UP = 2;    // the hit that leaves 3 points
    static constexpr float KS17_PUFF_BACK = 16, KS17_PUFF_SPREAD = 32, KS17_PUFF_DROP = 24;
    static constexpr float KS17_RUSH_DEATH_KNOCK = 0.1f;
    static constexpr int KS17_DEAD_EYES_ORDER = 31;
    static constexpr float KS17_DEATH_CLACK_DELAY = 1.5f;
    static constexpr float KS17_DEATH_RISE = 150;
    static constexpr float KS17_RUSH_START_TIMER = 0.01f;

    // [normal, hard]
    std::array<float, 2> SPEED_WALK{};
    std::array<float, 2> SPEED_RUN{};
    std::array<float, 2> SPEED_XJUMP{};
    std::array<float, 2> SPEED_JUMP{};
    std::array<float, 2> SPEED_FALL{};
    // Hard: the jumps rise by these in turn.
    static constexpr std::array<float, 3> JUMP_HEIGHTS{100, 140, 170};

    int state = STATE_WAIT;
    float stateTimer = 0;
    int phase = PHASE_WALK;
    float shotTimer = 0;
    bool turning = false;
    int jumpCount = 1;
    bool playingLandingAnim = false;
    bool animPausedForDeath = false;

    // Level data.
    eng::Ref<eng::Animator> eyesAnim;
    eng::Ref<eng::Animator> gemAnim;
    eng::Ref<eng::Collider2D> jumpColl;
    std::vector<eng::Ref<RecolorRenderer>> connectedRend;
    bool inWall = false;

    eng::Ref<MusicMaster> mm;
    eng::Ref<BossLifeMeter> blm;
    eng::Ref<eng::RendererComponent> walls;
    eng::Ref<eng::SpriteRenderer> lockRend;

    KingShielderXVII();
    void Start() override;
    void TakeDamage() override;
    void Die() override;
    void Update() override;
    void LateUpdate() override;

    // The bar is bound and the fight begins (the level's with a clack, the rush's at once).
    void StartFight();
    void Clack();
    // The upward speed of the next jump.
    float JumpAmount();
    eng::Routine Turn(eng::Vector3 toFace);
    // The level's death show, once the death clack has ended.
    eng::Routine ReallyDie();

    bool InRush() const;

private:
    void EndStateTimer();
    void WalkStep();
    void JumpStep();
    void Fire();
    void SpawnAirPuffs();
    void PlaySound(int slot);
    void ReArm();
    class Ball* BallScript() const;
};
