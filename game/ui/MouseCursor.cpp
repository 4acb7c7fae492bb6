/*
 * Draws the pointer as a sprite that outlives scene changes. Awake claims the single instance and
 * hooks Init to scene loading, so references into the old scene are replaced by the new one's.
 * LateUpdate then moves the sprite and decides between it, the system pointer and the trail.
 */
#include "game/ui/MouseCursor.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/level/QInput.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(MouseCursor, eng::Behaviour) {
    r.Field("trail", &MouseCursor::trail)
        .Field("maxLength", &MouseCursor::maxLength)
        .Field("ySize", &MouseCursor::ySize)
        .Field("forceHide", &MouseCursor::forceHide);
}

void MouseCursor::Awake() {
    // A later copy leaves before it registers the scene callback or touches the system pointer.
    if (instance && instance.Get() != this) {
        eng::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    // Only a root object can outlive its scene; marking a child would keep its whole tree.
    transform()->SetParent(nullptr);
    eng::GameObject::DontDestroyOnLoad(gameObject());

    anim = GetComponent<eng::Animator>();
    rend = GetComponent<eng::SpriteRenderer>();
    if (!trail) trail = GetComponentInChildren<eng::LineRenderer>(true);
    if (anim) anim->Play("Mouse_Idle");
    eng::Cursor::SetVisible(false);
    if (trail) trail->widthMultiplier = CURSOR_TRAIL_WIDTH;
    Init();
    // Nothing here takes the callback off the list again, so it holds a Ref and tests it before
    // each use.
    eng::Ref<MouseCursor> self(this);
    eng::World::Current().sceneLoaded.push_back([self](int) {
        if (self) self->Init();
    });
}

void MouseCursor::OnDestroy() {
    // A discarded copy also gets here and must not clear the surviving instance.
    if (instance.Get() == this) instance = nullptr;
}

void MouseCursor::Init() {
    eng::GameObject* level = eng::GameObject::Find("GameMaster");
    if (level) {
        gm = level->GetComponent<GameMaster>();
        ball = eng::GameObject::Find("Ball");
    } else {
        gm = nullptr;
        ball = nullptr;
        // LateUpdate leaves the trail alone while gm is null, so it has to be switched off here.
        if (trail) trail->SetEnabled(false);
    }
    mouseCam = eng::GameObject::Find("MouseEffectCam");
    mouseEffectQuad = eng::GameObject::Find("MouseEffectQuad");
    if (anim) anim->SetEnabled(true);
    OverMaster* om = OverMaster::Instance();
    hideWhenUnpaused = level && om && !om->mouseFXOn;
}

bool MouseCursor::ShouldShow() const { return !forceHide && QInput::mostRecentInputType == QInput::InputType::Mouse; }

bool MouseCursor::UseCircle() const { return eng::Input::GetMouseButton(0); }

eng::Vector3 MouseCursor::CursorPos() const {
    eng::Camera* cam = eng::Camera::main();
    eng::Vector2 m = eng::Input::mousePosition();
    if (!cam) return {m.x, m.y, 0};
    eng::Vector3 p = cam->ScreenToWorldPoint({m.x, m.y, 0});
    // One unit beyond the camera's own z, whatever depth the conversion returned.
    p.z = cam->transform()->position().z + 1;
    return p;
}

bool MouseCursor::PointerOverView() {
    eng::Camera* cam = eng::Camera::main();
    // Without a main camera the pointer counts as outside the view, so LateUpdate hides the sprite
    // and may show the system pointer.
    if (!cam) return false;
    eng::Vector2 m = eng::Input::mousePosition();
    return cam->pixelRect().Contains(m);
}

void MouseCursor::LateUpdate() {
    bool show = ShouldShow();
    bool overView = PointerOverView();
    transform()->SetPosition(CursorPos());
    if (rend) {
        rend->SetEnabled(show && overView);
        rend->sortingOrder = CURSOR_SORTING_ORDER;
    }
    // Nothing of the game is drawn over the bars: the system pointer stands in there.
    eng::Cursor::SetVisible(show && !overView);
    // With hideWhenUnpaused set, the trail is off during play and comes back while the game is
    // paused.
    if (trail && gm) trail->SetEnabled(show && !(hideWhenUnpaused && !GameMaster::gamePaused));
    timeSinceClick = eng::Input::GetMouseButtonDown(0) ? 0 : timeSinceClick + eng::Time::unscaledDeltaTime;
}
