#pragma once
// The ghost ball: flies the best saved path in step with the level timer. Switched off at its
// creation; the recorder switches it on when a path has loaded.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace eng

class GameMaster;
class InputRecorder;

class PlayerGhost : public eng::Behaviour {
public:
    static constexpr float FLY_OFF_SPEED = 96;  // the ball's cruising speed
    static constexpr int SECTOR_COUNT = 8;

    eng::Ref<InputRecorder> ir;                       // "InputRecorder"
    eng::Ref<GameMaster> gm;                          // "GameMaster"
    eng::Ref<eng::GameObject> ball;                   // "Ball"
    int index = 1;                                    // the saved sample being headed for
    std::array<std::string, SECTOR_COUNT> animNames;  // clockwise from up
    int curAngle = -1;                                // the sector last started
    eng::Vector2 vel;                                 // this frame's displacement
    eng::Vector2 lastVel;                             // the direction of the one before
    eng::Vector3 lastPos;
    float myTimer = 0;
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::SpriteRenderer> sprite;

    void Awake() override;
    void Update() override;

    // Shows or hides the ghost's sprite (it keeps flying either way).
    void ShowGhost(bool show);
    // Plays the move animation of vel's direction sector, or the stop animation when still.
    void UpdateAnim();

    // The direction sector of a non-zero vector: 0 up, then clockwise in eighths, 0 to 7.
    static int Sector(eng::Vector2 v);
    // How far between samples a and b the clock t lies, 0 to 1. A zero span (two samples at one
    // time) answers 1 once t has reached it, so the ghost jumps instead of dividing by zero.
    static float SpanFraction(float t, float ta, float tb);

private:
    void Play(const std::string& state);
    bool LevelRunning() const;  // not ended and the ball still alive
};
