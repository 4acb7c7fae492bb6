/*
 * Turns pointer presses and key confirms into a call of DoFunction, with an optional pressed look
 * before it. Update tests for a press, passes it through OnPointerPressed to GetClicked, then runs
 * FrameStep, which counts animateTimer down and watches a held button for its release. animFrame
 * records the drawn look, and a nonzero animateTimer means a click is still being worked off.
 * Buttons share one list, shown, to decide which of several overlapping ones takes a press, and
 * uiDisabled on the OverMaster to shut the menus after a click.
 */
#include "game/ui/Button.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/QInput.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/OverMaster.h"
#include "game/ui/ButtonMaster.h"
#include "game/ui/MenuMaster.h"

GLANCE_COMPONENT(Button, eng::Behaviour) {
    r.Field("mm", &Button::mm)
        .Field("disableUIOnClick", &Button::disableUIOnClick)
        .Field("overrideDisabledUI", &Button::overrideDisabledUI)
        .Field("sprites", &Button::sprites)
        .Field("animateOnClick", &Button::animateOnClick)
        .Field("ignoreAnimDelay", &Button::ignoreAnimDelay)
        .Field("faceSpriteID", &Button::faceSpriteID)
        .Field("textOverlay", &Button::textOverlay)
        .Field("faceSprite", &Button::faceSprite)
        .Field("locked", &Button::locked)
        .Field("lockSprite", &Button::lockSprite)
        .Field("unlockableNum", &Button::unlockableNum)
        .Field("triggerOnRelease", &Button::triggerOnRelease)
        .Field("overrideZSet", &Button::overrideZSet)
        .Method("SetLock", &Button::SetLock)
        .Method("SetFaceSprite", &Button::SetFaceSprite);
}

using eng::Vector3;

void Button::Awake() {
    coll = GetComponent<eng::Collider2D>();
    rend = GetComponent<eng::SpriteRenderer>();
    anim = GetComponent<eng::Animator>();
    if (eng::GameObject* go = eng::GameObject::Find("OverMaster")) {
        om = go->GetComponent<OverMaster>();
        buttm = go->GetComponent<ButtonMaster>();
    }
}

void Button::Start() {
    animateTimer = 0;
    Vector3 p = transform()->position();
    transform()->SetPosition({p.x, p.y, BUTTON_Z});
    // Invoke finds the method by its registered name, so a rename must change both places.
    Invoke("SetLock", BUTTON_SETUP_DELAY);
    if (faceSprite && faceSpriteID != -1) Invoke("SetFaceSprite", BUTTON_SETUP_DELAY);
}

void Button::OnEnable() {
    shownOrder = ++shownCount;
    // Dead references and an older entry for this button go first, so it is listed once.
    // shownOrder grows with each showing and settles ties in InFrontOf in favour of the newest.
    std::erase_if(shown, [this](const eng::Ref<Button>& b) { return !b || b.Get() == this; });
    shown.emplace_back(this);
    CheckAndUpdateSprites();
    // The delayed lock check is dropped while the button is hidden (windows hide right after the
    // title opens), so a button shown again checks its lock at once.
    if (started()) SetLock();
}

void Button::OnDisable() {
    std::erase_if(shown, [this](const eng::Ref<Button>& b) { return !b || b.Get() == this; });
    if (faceSprite && !sprites.empty()) SetButtonGraphics(false);
    // A pending action goes with the press.
    animateTimer = 0;
    actedEarly = false;
}

// This can clear locked but never sets it, so a button that starts unlocked stays so. The range
// check has to come before the array is read.
void Button::SetLock() {
    if (om && unlockableNum >= 0 && unlockableNum < OverMaster::NUM_UNLOCKABLES &&
        om->unlockableStates[unlockableNum] == OverMaster::UL_UNLOCKED)
        locked = false;
    if (lockSprite) lockSprite->SetActive(locked);
}

void Button::SetFaceSprite() {
    LocalizationMaster* lm = om ? om->lm.Get() : nullptr;
    if (!lm) return;
    curLang = lm->curLang;
    if (faceSprite) {
        const eng::Sprite* s = lm->GetButtonSprite(faceSpriteID);
        faceSprite->sprite = s ? s->name : std::string();
    }
}

// Runs each frame but does its work just once per language change, because curLang is stored at
// the end.
void Button::CheckAndUpdateSprites() {
    LocalizationMaster* lm = om ? om->lm.Get() : nullptr;
    if (!lm || curLang == lm->curLang) return;
    if (faceSprite && faceSpriteID != -1) SetFaceSprite();
    curLang = lm->curLang;
}

void Button::SetButtonGraphics(bool down) {
    float shift;
    if (down) {
        if (rend && sprites.size() > 1) rend->sprite = sprites[1];
        if (textOverlay) {
            Vector3 lp = textOverlay->transform()->localPosition();
            textOverlay->transform()->SetLocalPosition({lp.x, BUTTON_TEXT_DOWN_Y, 0});
        }
        shift = BUTTON_FACE_DOWN_SHIFT;
    } else {
        if (rend && !sprites.empty())
            rend->sprite = sprites[0];
        else
            eng::Log::Once(eng::LogLevel::Warning, "button-up-look:" + gameObject()->name, gameObject()->name);
        if (textOverlay) {
            Vector3 lp = textOverlay->transform()->localPosition();
            textOverlay->transform()->SetLocalPosition({lp.x, BUTTON_TEXT_UP_Y, 0});
        }
        shift = BUTTON_FACE_UP_SHIFT;
    }
    // The shift is added to faceOffset, not to the present position, so calling this every frame
    // does not make the face creep.
    if (faceSprite) faceSprite->transform()->SetLocalPosition(faceOffset + Vector3{0, shift, 0});
    animFrame = down;
}

bool Button::Disabled() const { return om && om->uiDisabled && !overrideDisabledUI; }

bool Button::MouseOrTouchDown() { return eng::Input::GetMouseButton(0) || eng::Input::touchCount() > 0; }

Vector3 Button::ScreenToWorldPosCorrected(Vector3 pos) {
    eng::Camera* cam = eng::Camera::main();
    return cam ? cam->ScreenToWorldPoint(pos) : pos;
}

void Button::OnPointerPressed() {
    bool debug = om && om->debugMode;
    // A nonzero timer refuses the press, so a click cannot start again while it is still running.
    // debugMode opens locked buttons to the pointer.
    if ((locked && !debug) || animateTimer != 0) return;
    GetClicked();
}

bool Button::PointerOver() const {
    if (!coll || !coll->isActiveAndEnabled()) return false;
    Vector3 p = PointerWorldPos();
    return coll->OverlapPoint({p.x, p.y});
}

// A smaller z is nearer. At equal z the higher layer rank wins, then the higher sortingOrder: 5
// beats 3. With those equal too, or a renderer missing, the button shown last wins.
bool Button::InFrontOf(const Button& other) const {
    float z = transform()->position().z, oz = other.transform()->position().z;
    if (z != oz) return z < oz;
    // Same depth: the one drawn on top.
    if (rend && other.rend) {
        int rank = rend->sortingLayerRank(), orank = other.rend->sortingLayerRank();
        if (rank != orank) return rank > orank;
        if (rend->sortingOrder != other.rend->sortingOrder) return rend->sortingOrder > other.rend->sortingOrder;
    }
    return shownOrder > other.shownOrder;
}

bool Button::PressedThisFrame() const {
    if (!eng::Input::GetMouseButtonDown(0) || !PointerOver()) return false;
    // A button in front takes the press, even one that then refuses it.
    for (const eng::Ref<Button>& b : shown) {
        Button* o = b.Get();
        if (o && o != this && o->isActiveAndEnabled() && o->PointerOver() && o->InFrontOf(*this)) return false;
    }
    return true;
}

void Button::GetClicked() {
    if (Disabled() || animFrame) return;
    // The action does not run on the press itself: heldDown hands the rest to FrameStep, which
    // acts on a release over the button and drops one made elsewhere.
    if (triggerOnRelease) {
        if (animateOnClick) SetButtonGraphics(true);
        heldDown = true;
        return;
    }
    // Set before the action or the wait for it, so buttons without overrideDisabledUI refuse
    // clicks meanwhile.
    if (disableUIOnClick && om) om->uiDisabled = true;
    if (!animateOnClick) {
        DoFunction();
        return;
    }
    SetButtonGraphics(true);
    animateTimer = BUTTON_PRESS_SECONDS;
}

void Button::Update() {
    // Presses reach the button before its own step, as a pointer event would.
    if (PressedThisFrame()) OnPointerPressed();
    if (PointerOver() && !Disabled() && QInput::MouseMoved()) Hover(true, true);
    FrameStep();
}

// With ignoreAnimDelay the action may have run already; actedEarly remembers that, so it is not
// run again when the timer ends.
void Button::ActAtTimerEnd() {
    bool acted = actedEarly;
    actedEarly = false;
    if (!ignoreAnimDelay || !acted) DoFunction();
}

void Button::FrameStep() {
    CheckAndUpdateSprites();
    if (!overrideZSet) {
        Vector3 p = transform()->position();
        transform()->SetPosition({p.x, p.y, BUTTON_Z});
    }
    if (animateTimer > 0) {
        // Unscaled time lets the press finish while the game's time is stopped.
        animateTimer -= eng::Time::unscaledDeltaTime;
        // Six steps of 1/60 s leave a float crumb of the 0.1 s: that is still the end.
        if (animateTimer <= BUTTON_TIMER_EPSILON) {
            if (animFrame) {
                SetButtonGraphics(false);
                animateTimer = BUTTON_RELEASE_SECONDS;
                if (ignoreAnimDelay) {
                    // Timer and flag are set before DoFunction, so if that call hides the button,
                    // OnDisable can clear both.
                    actedEarly = true;
                    DoFunction();
                }
            } else {
                ActAtTimerEnd();
                // Set to exactly 0, since the countdown can end slightly above or below it and
                // OnPointerPressed refuses anything else.
                animateTimer = 0;
            }
        }
    }
    Vector3 pointer = PointerWorldPos();
    if (heldDown) {
        if (!MouseOrTouchDown()) {
            heldDown = false;
            // Only a release inside the collider's bounds counts. animFrame is lowered first, so
            // the timer's end goes to ActAtTimerEnd instead of starting another release stage.
            if (coll && coll->bounds().Contains({pointer.x, pointer.y})) {
                animFrame = false;
                animateTimer = BUTTON_RELEASE_SECONDS;
                if (disableUIOnClick && om) om->uiDisabled = true;
                if (ignoreAnimDelay) {
                    actedEarly = true;
                    DoFunction();
                }
            }
        } else if (animateOnClick) {
            SetButtonGraphics(coll && coll->bounds().Contains({pointer.x, pointer.y}));
        }
    } else if (animateOnClick) {
        SetButtonGraphics(false);
    }
}

Vector3 Button::PointerWorldPos() const {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return {};
    eng::Vector2 m = eng::Input::mousePosition();
    Vector3 p = cam->ScreenToWorldPoint({m.x, m.y, 0});
    p.z = transform()->position().z;
    return p;
}

eng::Routine Button::OnKeyConfirm() {
    if (locked) {
        if (buttm) buttm->PlayLockSound();
        co_return;
    }
    if (animateOnClick) {
        // While this is off, the last branch of FrameStep leaves the pressed look alone. FrameStep
        // also counts down the timer set here and calls DoFunction; this routine just waits out
        // the press and turns the flag back on.
        animateOnClick = false;
        SetButtonGraphics(true);
        if (buttm) buttm->PlayClickSound();
        animateTimer = BUTTON_PRESS_SECONDS;
        co_await eng::WaitRealSeconds{BUTTON_PRESS_SECONDS};
        animateOnClick = true;
        co_return;
    }
    DoFunction();
}
