#pragma once
// The click model every touchable control shares: a sprite with a 2D collider whose subclass
// only supplies the action (DoFunction). A press of the mouse's first button or a touch over the
// collider starts a click; the button then either acts at once, shows its pressed look for 0.1 s
// and acts after it (animateOnClick), or waits for a release inside its bounds
// (triggerOnRelease). Timers count real time, so buttons work while the game's time stands still.
// A press over several buttons goes to the front-most: the smallest z, then the one drawn on top.
//
// A subclass overrides DoFunction (its action), and where it needs to, Start (calling
// Button::Start first), GetClicked, or FrameStep (calling Button::FrameStep first, unless it
// means to replace the press timer and the release). Update is the base's: it hands this
// frame's pointer press to the button before FrameStep runs.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class Collider2D;
class GameObject;
class SpriteRenderer;
}  // namespace eng

class ButtonMaster;
class MenuMaster;
class OverMaster;

class Button : public eng::Behaviour {
public:
    enum class Direction : int { None = -1, Up = 0, Down = 1, Left = 2, Right = 3 };

    static constexpr float BUTTON_PRESS_SECONDS = 0.1f;
    static constexpr float BUTTON_RELEASE_SECONDS = 0.02f;
    static constexpr float BUTTON_TIMER_EPSILON = 1e-4f;
    static constexpr float BUTTON_Z = -1;
    static constexpr float BUTTON_SETUP_DELAY = 0.1f;
    static constexpr float BUTTON_TEXT_DOWN_Y = -1, BUTTON_TEXT_UP_Y = 1;
    static constexpr float BUTTON_FACE_DOWN_SHIFT = -1.5f, BUTTON_FACE_UP_SHIFT = 0.5f;

    eng::Ref<OverMaster> om;
    eng::Ref<MenuMaster> mm;
    eng::Ref<ButtonMaster> buttm;
    bool disableUIOnClick = false;
    bool overrideDisabledUI = false;
    eng::Ref<eng::Collider2D> coll;
    eng::Ref<eng::SpriteRenderer> rend;
    eng::Ref<eng::Animator> anim;
    std::vector<std::string> sprites;  // [0] up, [1] pressed
    bool animateOnClick = false;
    bool ignoreAnimDelay = false;
    float animateTimer = 0;
    int faceSpriteID = -1;
    eng::Ref<eng::GameObject> textOverlay;
    eng::Ref<eng::SpriteRenderer> faceSprite;
    eng::Vector3 faceOffset;
    bool locked = false;
    eng::Ref<eng::GameObject> lockSprite;
    int unlockableNum = -1;
    int curLang = -1;
    bool triggerOnRelease = false;
    bool heldDown = false;
    bool animFrame = false;
    bool overrideZSet = false;

    void Awake() override;
    void Start() override;
    // The pointer press of this frame (when it lands on this button), then FrameStep.
    void Update() final;
    void OnEnable() override;
    void OnDisable() override;

    virtual void SetFaceSprite();
    virtual void SetButtonGraphics(bool down);
    // The beginning of a click.
    virtual void GetClicked();
    // The action.
    virtual void DoFunction() {}
    virtual void CheckAndUpdateSprites();
    virtual void Hover(bool, bool) {}
    virtual void SetSelectionGraphics(bool) {}
    virtual void CheckGamepadInput() {}
    // The per-frame step: sprites, z, the press timer and the release.
    virtual void FrameStep();

    void SetLock();
    bool Disabled() const;
    static bool MouseOrTouchDown();
    static eng::Vector3 ScreenToWorldPosCorrected(eng::Vector3 pos);
    Button* GetConnectedButton(Direction) const { return nullptr; }
    void SetConnectedButton(Direction, Button*) {}
    eng::Routine OnKeyConfirm();

    // A pointer press over the collider: accepted when unlocked (or in debug mode) and idle.
    void OnPointerPressed();
    // Whether the pointer went down over this button in this frame, with no shown button in front.
    bool PressedThisFrame() const;
    // Whether the pointer is over this button's collider.
    bool PointerOver() const;
    // Whether this button is in front of other for a press over both.
    bool InFrontOf(const Button& other) const;

private:
    // The action of a timed click, once: a press-mode click with ignoreAnimDelay, whose pressed
    // look the step already took away, still acts when its timer runs out.
    void ActAtTimerEnd();
    eng::Vector3 PointerWorldPos() const;

    bool actedEarly = false;  // the action of the running click already ran
    long shownOrder = 0;      // when the button was last shown; later ones lie on top

    static inline std::vector<eng::Ref<Button>> shown;
    static inline long shownCount = 0;
};
