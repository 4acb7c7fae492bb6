/*
 * Remembers a palette in its fields and copies it to a renderer through a property block.
 * FindRenderer and WritePalette are static because RecolorBelowY uses them too, with colour fields
 * of its own. Each write starts from the renderer's current block, so a value such as the cut-off
 * row survives a change of colours.
 */
#include "game/level/RecolorRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RendererComponent.h"

GLANCE_COMPONENT(RecolorRenderer, eng::Behaviour) {
    r.Field("cBlack", &RecolorRenderer::cBlack)
        .Field("cGray", &RecolorRenderer::cGray)
        .Field("cWhite", &RecolorRenderer::cWhite)
        .Field("rend", &RecolorRenderer::rend)
        .Field("recolorOnStart", &RecolorRenderer::recolorOnStart);
}

void RecolorRenderer::Start() {
    Renderer();
    // With the flag off, the colours in the fields are not painted until SetRecolorGradient is
    // called.
    if (recolorOnStart) SetRecolorGradient(RecolorColor(cBlack, cGray, cWhite));
}

eng::RendererComponent* RecolorRenderer::Renderer() {
    // Callers may recolour before this object's own set-up has run.
    if (!rend) rend = FindRenderer(*this);
    return rend.Get();
}

eng::RendererComponent* RecolorRenderer::FindRenderer(const eng::Behaviour& owner) {
    if (auto* own = owner.GetComponent<eng::RendererComponent>()) return own;
    // May find nothing, so users of the result check for null.
    return owner.GetComponentInChildren<eng::RendererComponent>(true);
}

void RecolorRenderer::WritePalette(eng::RendererComponent* renderer, const RecolorColor& palette) {
    if (!renderer) return;
    eng::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    block.SetColor(eng::MATERIAL_RECOLOR_BLACK, palette.cBlack);
    block.SetColor(eng::MATERIAL_RECOLOR_GRAY, palette.cGray);
    block.SetColor(eng::MATERIAL_RECOLOR_WHITE, palette.cWhite);
    renderer->SetPropertyBlock(block);
}

void RecolorRenderer::SetRecolorGradient(const RecolorColor& RC) {
    // Stored before the write, so GetRecolorGradient returns the new palette even when there is no
    // renderer to paint.
    cBlack = RC.cBlack;
    cGray = RC.cGray;
    cWhite = RC.cWhite;
    WritePalette(Renderer(), RC);
}

RecolorRenderer::RecolorColor RecolorRenderer::GetRecolorGradient() const {
    return RecolorColor(cBlack, cGray, cWhite);
}

void RecolorRenderer::DisableRecolorGradient() {
    cBlack = RECOLOR_OFF;
    if (eng::RendererComponent* r = Renderer()) {
        eng::MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        // Only black is replaced; the gray and white in the block stay as they were.
        block.SetColor(eng::MATERIAL_RECOLOR_BLACK, RECOLOR_OFF);
        r->SetPropertyBlock(block);
    }
}

RecolorRenderer::RecolorColor RecolorRenderer::DamageFlash(long frame) {
    eng::Color black = RECOLOR_FLASH_BLACK;
    // The cycle is 16 frames: frame 21 leaves 5 and stays full, frame 27 leaves 11 and is weak. A
    // negative frame leaves 0 or less, so it is full.
    if (frame % (2 * RECOLOR_FLASH_SPAN) >= RECOLOR_FLASH_SPAN) black.a = RECOLOR_FLASH_WEAK_ALPHA;
    return RecolorColor(black, RECOLOR_FLASH_GRAY, RECOLOR_FLASH_WHITE);
}
