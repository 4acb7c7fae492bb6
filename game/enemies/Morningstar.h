#pragma once
// The flail stands in place swinging a spiked head on a chain: a wide circle, a tighter and
// faster one, a wind-up behind itself, a throw 80 units straight at the ball, the pull back, and
// over again. The head hurts the ball; the body dies to one touch from any side, and then the
// chain snaps and links and head tumble away. Once woken it keeps swinging wherever the camera
// goes.
//
// Its own frame is mirrored (scale x -1), so the head and link positions, which are local to
// it, run x opposite to the world.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/enemies/Enemy.h"

class MorningstarStar;

class Morningstar : public Enemy {
public:
    static constexpr int ST_IDLENEAR = 0;
    static constexpr int ST_IDLEFAR = 1;
    static constexpr int ST_PRETHROW = 2;
    static constexpr int ST_THROW = 3;
    static constexpr int ST_WAIT = 4;

    static constexpr int SOUND_SPIN = 3;
    static constexpr int SOUND_CHAINBREAK = 4;

    static constexpr int MORNINGSTAR_WINDOW = 7;      // wakes this near the screen
    static constexpr int MORNINGSTAR_HEAR_RANGE = 64;  // the spin is heard this near
    static constexpr float MORNINGSTAR_LAUNCH_X = -4;  // the chain's pivot, before the mirror
    static constexpr float MORNINGSTAR_RAISE = 2;
    static constexpr float MORNINGSTAR_WINDUP_X = -12;  // the head drawn back behind the body
    static constexpr float MORNINGSTAR_WINDUP_Y = 4;
    static constexpr float MORNINGSTAR_FOLLOW = 10;     // fraction per second the head closes on its mark
    static constexpr float MORNINGSTAR_TURN_TIME = 0.05f;
    static constexpr float MORNINGSTAR_PRETHROW_TIME = 0.3f;
    static constexpr float MORNINGSTAR_NEAR_SHARE = 0.5f;
    static constexpr float MORNINGSTAR_THROW_SHARE = 0.25f;
    static constexpr float MORNINGSTAR_WAIT_SHARE = 0.125f;
    static constexpr float MORNINGSTAR_PITCH_FAR = 0.8f;
    static constexpr float MORNINGSTAR_PITCH_NEAR = 0.9f;
    static constexpr float MORNINGSTAR_PITCH_THROW = 1;
    static constexpr float MORNINGSTAR_BREAK_PITCH_LOW = 0.75f;
    static constexpr float MORNINGSTAR_BREAK_PITCH_HIGH = 1.25f;
    static constexpr int MORNINGSTAR_BURST_SPREAD = 50;  // degrees either side of straight up
    static constexpr float MORNINGSTAR_BURST_SPEED = 150;
    static constexpr float MORNINGSTAR_PIECE_GRAVITY = 400;

    // [normal, hard]
    std::array<float, 2> NEAR_DIST{};
    std::array<float, 2> FAR_DIST{};
    std::array<float, 2> ATTACK_DIST{};
    std::array<float, 2> ROTATE_SPEED{};  // degrees per second
    std::array<float, 2> CHANGE_RATE{};   // seconds

    int state = ST_IDLEFAR;
    float stateTimer = 0;
    eng::Ref<eng::GameObject> mySprite;  // the body's sprite
    eng::Ref<eng::GameObject> star;      // the head
    std::vector<eng::Ref<eng::GameObject>> chain;
    float starDestAngle = 0;  // degrees clockwise from up; the circle point is (sin, cos)
    float starDestDist = 0;
    float starSpeed = 0;  // degrees per second, signed
    eng::Vector3 starDest;
    eng::Vector3 spriteFacing{1, 1, 0};
    std::vector<eng::Vector3> postDeathChainVel;  // one per link, then the head's
    bool activated = false;
    eng::Ref<MorningstarStar> starScript;
    float turnTimer = 0;

    Morningstar();
    void Start() override;
    void Update() override;
    void Die() override;

    void GoToIdle();
    void PlaceStar();
    void SpriteFaceBall();
    void CheckFacing();
    void SpinStar();
    void ChainFall();
    void HandleTurn();

private:
    // +1 while the ball is left of it, else -1: the body sprite's scale.
    float BallSide() const;
    eng::Vector3 CirclePoint() const;
    void SetSpinPitch(float pitch);
    void PlaySpinIfNear();
};
