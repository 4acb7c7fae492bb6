/*
 * Keeps a palette on a renderer and moves its cut-off row with the water. Start finds the
 * GameMaster and the renderer; Update then turns the water level into a screen row and writes it.
 * Colours and row share one property block, so each write reads the block first and changes only
 * its own values.
 */
#include "game/level/RecolorBelowY.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/System.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RendererComponent.h"
#include "game/level/GameMaster.h"

GLANCE_COMPONENT(RecolorBelowY, eng::Behaviour) {
    r.Field("cBlack", &RecolorBelowY::cBlack)
        .Field("cGray", &RecolorBelowY::cGray)
        .Field("cWhite", &RecolorBelowY::cWhite)
        .Field("rend", &RecolorBelowY::rend)
        .Field("recolorOnStart", &RecolorBelowY::recolorOnStart)
        .Field("yCutoff", &RecolorBelowY::yCutoff);
}

void RecolorBelowY::Start() {
    // Looked up once. Without a GameMaster, Update writes nothing and the row stays as callers of
    // SetRecolorHeight leave it.
    if (eng::GameObject* go = eng::GameObject::Find("GameMaster")) gm = go->GetComponent<GameMaster>();
    Renderer();
    if (recolorOnStart) SetRecolorGradient(RecolorColor(cBlack, cGray, cWhite));
}

void RecolorBelowY::Update() {
    if (gm) SetRecolorHeight(WorldToScreenY(gm->waterLevel));
}

eng::RendererComponent* RecolorBelowY::Renderer() {
    // Found on demand, so a palette set before Start still reaches the renderer.
    if (!rend) rend = RecolorRenderer::FindRenderer(*this);
    return rend.Get();
}

void RecolorBelowY::SetRecolorGradient(const RecolorColor& RC) {
    cBlack = RC.cBlack;
    cGray = RC.cGray;
    cWhite = RC.cWhite;
    RecolorRenderer::WritePalette(Renderer(), RC);
}

RecolorBelowY::RecolorColor RecolorBelowY::GetRecolorGradient() const { return RecolorColor(cBlack, cGray, cWhite); }

void RecolorBelowY::DisableRecolorGradient() {
    // GetRecolorGradient now returns the off black with the old gray and white.
    cBlack = RecolorRenderer::RECOLOR_OFF;
    if (eng::RendererComponent* r = Renderer()) {
        eng::MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        block.SetColor(eng::MATERIAL_RECOLOR_BLACK, RecolorRenderer::RECOLOR_OFF);
        r->SetPropertyBlock(block);
    }
}

void RecolorBelowY::SetRecolorHeight(float y) {
    eng::RendererComponent* r = Renderer();
    if (!r) return;
    eng::MaterialPropertyBlock block;
    r->GetPropertyBlock(block);
    block.SetFloat(eng::MATERIAL_Y_CUTOFF, y);
    r->SetPropertyBlock(block);
}

float RecolorBelowY::WorldToScreenY(float y) {
    // The view fills only the letterboxed viewport, not the whole screen: count the bar above it.
    const float screenH = static_cast<float>(eng::System::ScreenHeight());
    eng::Camera* cam = eng::Camera::main();
    eng::Rect view = cam ? cam->pixelRect() : eng::Camera::ScreenArea();
    // With a 1080-pixel screen and a view from 80 to 1000, the bar above is 80: y 144 gives 80, y
    // 72 gives 80 + 0.5 * 920 = 540, and y 0 gives 1000.
    return (screenH - view.yMax()) + (y / -RECOLOR_VIEW_HEIGHT + 1) * view.height;
}
