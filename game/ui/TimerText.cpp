/*
 * Drives a text, its shadow and an optional sprite as one HUD item. Awake or Start saves the
 * text's colour once, Start attaches the object to its parent, and Update swaps colours while
 * flashing is on. SetColor leaves the shadow alone, so only the text and the sprite flash.
 */
#include "game/ui/TimerText.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(TimerText, eng::Behaviour) {
    r.Field("textMesh", &TimerText::textMesh)
        .Field("textMeshShadow", &TimerText::textMeshShadow)
        .Field("textMeshRend", &TimerText::textMeshRend)
        .Field("textMeshShadowRend", &TimerText::textMeshShadowRend)
        .Field("cameraRelativePos", &TimerText::cameraRelativePos)
        .Field("childToMeters", &TimerText::childToMeters)
        .Field("dontChildToCamera", &TimerText::dontChildToCamera)
        .Field("attachedSpriteRend", &TimerText::attachedSpriteRend)
        .Field("flashColor", &TimerText::flashColor);
}

namespace {
// GetText returns a reference, so the fallback must outlive the call.
const std::string EMPTY;
}

// The base colour is taken before anyone can start or stop a flash, so a SetFlash(false) from
// another object's set-up never paints the text with the default colour.
void TimerText::Awake() {
    if (textMesh) {
        baseColor = textMesh->color;
        baseColorTaken = true;
    }
}

void TimerText::Start() {
    // A text given to a timer made in code arrives after Awake.
    if (!baseColorTaken && textMesh) {
        baseColor = textMesh->color;
        baseColorTaken = true;
    }
    eng::Transform* self = gameObject()->transform();
    if (!dontChildToCamera)
        if (eng::Camera* cam = eng::Camera::main()) self->SetParent(cam->transform(), false);
    // Runs after the camera step, so the life meter wins when both apply. The local position is
    // set last because it is relative to the final parent.
    if (childToMeters)
        if (eng::GameObject* meters = eng::GameObject::Find("LifeMeter")) self->SetParent(meters->transform(), false);
    if (!dontChildToCamera) self->SetLocalPosition(cameraRelativePos);
}

void TimerText::Update() {
    if (!flashing) return;
    flashTimer -= TimeKeeper::capDeltaTime;
    if (flashTimer >= 0) return;
    // Adding the interval instead of resetting it carries the overshoot: -0.01 becomes 0.14. A
    // long frame still makes just one swap.
    flashTimer += FLASH_TIME;
    eng::Color now = textMesh ? textMesh->color : flashColor[1];
    // Any colour other than the first of the pair turns into the first, so a flash begun from the
    // base colour starts there.
    SetColor(SameColor(now, flashColor[0]) ? flashColor[1] : flashColor[0]);
}

void TimerText::SetText(const std::string& s) {
    if (textMesh) textMesh->text = s;
    if (textMeshShadow) textMeshShadow->text = s;
}

const std::string& TimerText::GetText() const { return textMesh ? textMesh->text : EMPTY; }

void TimerText::EnableText(bool enable) {
    // The separate renderer fields are optional; the text meshes are used in their place.
    eng::TextMesh* rend = textMeshRend ? textMeshRend.Get() : textMesh.Get();
    eng::TextMesh* shadowRend = textMeshShadowRend ? textMeshShadowRend.Get() : textMeshShadow.Get();
    if (rend) rend->SetEnabled(enable);
    if (shadowRend) shadowRend->SetEnabled(enable);
}

void TimerText::SetFlash(bool setting) {
    flashing = setting;
    // At zero, the next update that has time to subtract swaps at once. Repeated calls restart the
    // interval, so call this on a change, not every frame.
    flashTimer = 0;
    if (!setting) SetColor(baseColor);
}

void TimerText::SetFlashColors(eng::Color c0, eng::Color c1) {
    flashColor[0] = c0;
    flashColor[1] = c1;
}

bool TimerText::SameColor(const eng::Color& a, const eng::Color& b) {
    eng::Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < COLOR_TOLERANCE_SQR;
}

void TimerText::SetColor(const eng::Color& c) {
    if (textMesh) textMesh->color = c;
    if (attachedSpriteRend) attachedSpriteRend->color = c;
}
