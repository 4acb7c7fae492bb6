#include "game/level/LayerAnimator.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/data/TileLayer.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(LayerAnimator, eng::Behaviour) {
    r.Field("TimePerLayer", &LayerAnimator::TimePerLayer)
        .Field("scrollObjs", &LayerAnimator::scrollObjs)
        .Method("UpdateLayers", &LayerAnimator::UpdateLayers)
        .RoutineMethod("AnimateRoutine", &LayerAnimator::AnimateRoutine)
        .RoutineMethod("LavaGlow", &LayerAnimator::LavaGlow);
}

namespace {

// Sums of frame steps fall a hair short of the period (20 x 0.02 < 0.4 in floats); without the
// slack a layer would sometimes stay one frame longer than the others.
constexpr float LAYER_TIMER_SLACK = 1e-5f;

// Tagged objects, switched off ones too: a level may ship layers 2 to 4 hidden.
std::vector<eng::Ref<eng::GameObject>> Tagged(const std::string& tag) {
    std::vector<eng::Ref<eng::GameObject>> out;
    for (eng::GameObject* go : eng::World::Current().Objects())
        if (go->IsAlive() && go->tag == tag) out.emplace_back(go);
    return out;
}

// The colour a renderer's material multiplies with: a sprite's own, a tile layer's layer colour.
void SetMaterialColor(eng::RendererComponent* r, eng::Color c) {
    if (auto* sr = dynamic_cast<eng::SpriteRenderer*>(r)) {
        sr->color = c;
    } else if (auto* tl = r->GetComponent<eng::TileLayer>()) {
        tl->color = c;
    }
}

}  // namespace

void LayerAnimator::Start() {
    lavaAreaBrightness = LAVA_AREA_BRIGHTNESS_START;
    for (int n = 1; n <= LAYER_COUNT; ++n) LayerObjs(n) = Tagged(LAYER_TAG_PREFIX + std::to_string(n));
    UpdateLayers();
    StartRoutine(AnimateRoutine());
}

std::vector<eng::Ref<eng::GameObject>>& LayerAnimator::LayerObjs(int n) {
    switch (n) {
        case 1:
            return layer1Objs;
        case 2:
            return layer2Objs;
        case 3:
            return layer3Objs;
        default:
            return layer4Objs;
    }
}

void LayerAnimator::UpdateLayers() {
    for (int n = 1; n <= LAYER_COUNT; ++n)
        for (auto& obj : LayerObjs(n))
            if (obj) obj->SetActive(n == activeLayer);
}

void LayerAnimator::StepLayers(float dt) {
    // No period to count: the shown layer holds.
    if (!(TimePerLayer > 0) || !std::isfinite(TimePerLayer)) return;
    layerTimer += dt;
    if (layerTimer + LAYER_TIMER_SLACK < TimePerLayer) return;
    layerTimer -= TimePerLayer;
    // A period cut short mid-layer must not flick through several layers on the next frames.
    if (layerTimer >= TimePerLayer || layerTimer < 0) layerTimer = 0;
    activeLayer = activeLayer % LAYER_COUNT + 1;
    UpdateLayers();
}

eng::Routine LayerAnimator::AnimateRoutine() {
    for (;;) {
        if (!GameMaster::gamePaused) StepLayers(TimeKeeper::capDeltaTime);
        co_await eng::WaitNextFrame{};
    }
}

float LayerAnimator::GlowSine(int activeLayer, float layerTimer, float timePerLayer) {
    int k = (activeLayer + 2) % LAYER_COUNT;
    float part = timePerLayer > 0 ? layerTimer / timePerLayer : 0;
    return std::sin((part + static_cast<float>(k) - 0.5f - 0.5f * timePerLayer) * 0.25f * 2 * eng::PI);
}

void LayerAnimator::GatherLava() {
    lavaObjs = Tagged(LAVA_TAG);
    lavaRend.clear();
    for (auto& obj : lavaObjs)
        if (auto* r = obj->GetComponentInChildren<eng::RendererComponent>(true)) lavaRend.emplace_back(r);
}

void LayerAnimator::StepGlow() {
    float s = GlowSine(activeLayer, layerTimer, TimePerLayer);
    lavaGlowVal = 1 - LAVA_GLOW_DEPTH * s;
    lavaAreaBrightness = 1 - s;
    for (auto& r : lavaRend)
        if (r) SetMaterialColor(r.Get(), {lavaGlowVal, lavaGlowVal, lavaGlowVal, 1});
}

eng::Routine LayerAnimator::LavaGlow() {
    GatherLava();
    for (;;) {
        if (!GameMaster::gamePaused) StepGlow();
        co_await eng::WaitNextFrame{};
    }
}
