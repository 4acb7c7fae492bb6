/*
 * Draws a cover sprite through a camera of its own and moves it across that camera's view. Awake
 * builds the camera and the cover apart from this object, whose own local x holds the slide
 * position. PlaceAt, SetShown and LateUpdate all end in FitCover, which turns that x into the
 * cover's size and place.
 */
#include "game/state/ScreenWipe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

GLANCE_COMPONENT(ScreenWipe, eng::Behaviour) { r.Field("shown", &ScreenWipe::shown); }

void ScreenWipe::Awake() {
    if (instance && instance.Get() != this) {
        eng::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;

    view = eng::GameObject::Create("ScreenWipeView");
    view->transform()->SetPosition({0, WIPE_VIEW_Y, -10});
    auto* cam = view->AddComponent<eng::Camera>();
    cam->depth = WIPE_CAMERA_DEPTH;
    cam->clearFlags = eng::CameraClearFlags::Nothing;
    cam->cullingMask = 1 << WIPE_LAYER;
    cam->wholeScreen = true;
    eng::GameObject* c = eng::GameObject::Create("ScreenWipeCover", view->transform());
    c->layer = WIPE_LAYER;
    cover = c->AddComponent<eng::SpriteRenderer>();
    cover->sprite = WIPE_SPRITE;
    cover->drawMode = eng::SpriteDrawMode::Sliced;
    FitCover();
}

void ScreenWipe::OnDestroy() {
    if (view) eng::GameObject::Destroy(view.Get());
}

void ScreenWipe::LateUpdate() { FitCover(); }

eng::Camera* ScreenWipe::ViewCamera() const { return view ? view->GetComponent<eng::Camera>() : nullptr; }

void ScreenWipe::SetShown(bool value) {
    shown = value;
    FitCover();
}

void ScreenWipe::FitCover() {
    eng::Camera* cam = ViewCamera();
    if (!cam || !cover) return;
    cam->SetEnabled(shown);
    cover->SetEnabled(shown);
    if (!shown) return;
    // At WIPE_START_X the cover's left edge meets the view's right edge; at 0 it is centred.
    eng::Rect v = cam->viewRect();
    float w = v.width + 2 * WIPE_EDGE, h = v.height + 2 * WIPE_EDGE;
    // The x is scaled to the view: for a view 400 wide, w is 432, so an X() of 272 gives an offset
    // of 416 and the cover's left edge lies at 416 - 216 = 200, the view's right edge.
    float offset = X() / WIPE_START_X * (v.width + w) * 0.5f;
    cover->size = {w, h};
    cover->transform()->SetLocalPosition({offset, 0, 10});
}

float ScreenWipe::X() const { return transform()->localPosition().x; }

void ScreenWipe::PlaceAt(float x) {
    transform()->SetLocalPosition({x, 0, WIPE_Z});
    FitCover();
}

bool ScreenWipe::SlideToward(float targetX, float distance) {
    if (!std::isfinite(distance) || distance < 0) distance = 0;
    // The larger value stops the move at the target: from x 10 with distance 25 and target 0, -15
    // becomes 0 and the result is true.
    float x = std::max(targetX, X() - distance);
    PlaceAt(x);
    return x <= targetX;
}
