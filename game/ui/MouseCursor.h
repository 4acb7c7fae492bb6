#pragma once
// The game's own mouse pointer. The system pointer is hidden throughout the game, so on a desktop
// this sprite is what the player sees: it is drawn at the pointer whenever the mouse was the last
// device used, unless a scene forces it hidden (logos, cutscenes). Over the bars beside the view,
// where nothing of the game is drawn, the system pointer shows instead. Lives for the whole run;
// a later copy removes itself.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class GameObject;
class LineRenderer;
class SpriteRenderer;
}  // namespace eng

class GameMaster;

class MouseCursor : public eng::Behaviour {
public:
    static constexpr float CURSOR_TRAIL_WIDTH = 3;
    static constexpr int CURSOR_SORTING_ORDER = 1000;

    static inline eng::Ref<MouseCursor> instance;
    static MouseCursor* Instance() { return instance.Get(); }

    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::SpriteRenderer> rend;
    eng::Ref<eng::LineRenderer> trail;
    eng::Ref<eng::GameObject> mouseCam;
    eng::Ref<eng::GameObject> mouseEffectQuad;
    eng::Vector3 basePos;
    float timer = 0;
    float maxLength = 0;
    float ySize = 0;
    eng::Ref<GameMaster> gm;
    eng::Ref<eng::GameObject> ball;
    eng::Vector3 cachedBallVel;
    bool active = true;
    float trailTime = 0;
    float timeSinceClick = 0;
    // A level whose mouse effects are off draws no trail while play runs.
    bool hideWhenUnpaused = false;
    bool forceHide = false;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // Finds the scene's objects again; runs after every scene load.
    void Init();
    // The pointer is drawn now.
    bool ShouldShow() const;
    // The pressed look: a button is held.
    bool UseCircle() const;
    // Where the pointer is, in the world of the main camera.
    eng::Vector3 CursorPos() const;
    // The pointer lies over the main camera's picture (not over a bar).
    static bool PointerOverView();
};
