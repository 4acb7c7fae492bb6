/*
 * Puts a fixed palette on the RecolorBelowY beside it and holds the cut-off at half the screen
 * height; without that component its calls do nothing.
 */
#include "game/level/RecolorDemo.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/System.h"
#include "engine/render/SpriteRenderer.h"

GLANCE_COMPONENT(RecolorDemo, eng::Behaviour) {}

void RecolorDemo::Start() {
    rend = GetComponent<eng::SpriteRenderer>();
    // Must come before SetRecolorGradient, which skips the palette while rRend is empty.
    rRend = GetComponent<RecolorBelowY>();
    SetRecolorGradient(RecolorBelowY::RecolorColor({0, 0, 0, RecolorRenderer::RECOLOR_FLASH_WEAK_ALPHA},
                                                   RecolorRenderer::RECOLOR_FLASH_GRAY,
                                                   RecolorRenderer::RECOLOR_FLASH_WHITE));
}

void RecolorDemo::Update() {
    // Read again each frame, so the cut follows a change of screen height.
    if (rRend) rRend->SetRecolorHeight(static_cast<float>(eng::System::ScreenHeight()) * 0.5f);
}

void RecolorDemo::SetRecolorGradient(const RecolorBelowY::RecolorColor& recolorColor) {
    if (rRend) rRend->SetRecolorGradient(recolorColor);
}

void RecolorDemo::DisableRecolorGradient() {
    if (rRend) rRend->DisableRecolorGradient();
}
