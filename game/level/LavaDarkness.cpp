/*
 * Tints a level's layers, blocks, locks and background sprites with one reddish colour that
 * follows the lava's brightness. Start launches Initialize, which waits out the first frame,
 * gathers the renderers once and then sets initialized. Until then Update does nothing; afterwards
 * it reads the brightness from the camera's LayerAnimator on every call and passes the tint to
 * SetColors. Objects created after the gathering are not picked up.
 */
#include "game/level/LavaDarkness.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/data/TileLayer.h"
#include "engine/render/Camera.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/BackgroundScroll.h"
#include "game/level/ForegroundThunder.h"
#include "game/level/LayerAnimator.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(LavaDarkness, eng::Behaviour) {}

// Brightness 1 gives (1, 0.5, 0.5) and 0 gives (0.5, 0.25, 0.25), so the scene dims to half but
// never to black, and red stays twice green and blue.
eng::Color LavaDarkness::TintFor(float b) { return {0.5f * b + 0.5f, 0.25f * b + 0.25f, 0.25f * b + 0.25f, 1}; }

void LavaDarkness::Start() {
    // Keeps Update idle until the new gathering has finished.
    initialized = false;
    StartRoutine(Initialize());
}

eng::Routine LavaDarkness::Initialize() {
    // Blocks and locks are all in place once the first frame is over.
    co_await eng::WaitEndOfFrame{};
    bgMesh = ForegroundThunder::FirstRendererUnder("Background");
    fgMesh = ForegroundThunder::RenderersUnder("Foreground");
    fgEasyMesh = ForegroundThunder::RenderersUnder("Foreground Easy");

    // Cleared first, so a layer the map lacks stays null.
    for (auto& m : animMesh) m = nullptr;
    if (eng::GameObject* map = eng::GameObject::Find("Map")) {
        for (eng::TileLayer* layer : map->GetComponentsInChildren<eng::TileLayer>(true)) {
            // Names count from 1 and the array from 0: "AnimLayer1" fills animMesh[0].
            for (int n = 1; n <= LAVADARKNESS_ANIM_LAYERS; ++n) {
                if (layer->gameObject()->name != "AnimLayer" + std::to_string(n)) continue;
                animMesh[n - 1] = layer->gameObject()->GetComponentInChildren<eng::RendererComponent>(true);
            }
        }
    }

    dgMesh = ForegroundThunder::FirstRendererUnder("Damage");
    abovefgMesh = ForegroundThunder::FirstRendererUnder("AboveForeground");

    bgObjs.clear();
    if (eng::GameObject* go = eng::GameObject::Find("BGScroll-FireCave"))
        if (auto* scroll = go->GetComponent<BackgroundScroll>()) bgObjs = scroll->bgObjects;

    if (eng::Camera* cam = eng::Camera::main()) layerAnimator = cam->GetComponent<LayerAnimator>();
    if (layerAnimator) layerAnimator->TimePerLayer = LAVADARKNESS_TIME_PER_LAYER;

    objs = ForegroundThunder::GatherAllObjects();
    blockRend.clear();
    lockRend.clear();
    ForegroundThunder::GatherBlocksAndLocks(objs, blockRend, lockRend);
    bgRend.clear();
    for (auto& o : bgObjs)
        if (o)
            if (auto* sr = o->GetComponent<eng::SpriteRenderer>()) bgRend.emplace_back(sr);

    sound = GetComponent<eng::AudioSource>();
    // Set only once all the lists are filled; the direct Update call then applies the tint at once
    // instead of a frame later.
    initialized = true;
    Update();
}

void LavaDarkness::SetColors(eng::Color c) {
    for (auto& r : fgMesh) ForegroundThunder::SetMaterialColor(r.Get(), c);
    for (auto& r : fgEasyMesh) ForegroundThunder::SetMaterialColor(r.Get(), c);
    for (auto& r : animMesh) ForegroundThunder::SetMaterialColor(r.Get(), c);
    // Blocks ease toward the tint, so one that comes back fades in.
    float t = std::clamp(LAVADARKNESS_BLOCK_RATE * TimeKeeper::capDeltaTime, 0.0f, 1.0f);
    // t is the share of the remaining gap closed in this call: at 0.1, a channel at 0 heading for
    // 1 goes to 0.1, then 0.19. The clamp to 1 stops a long frame from overshooting the tint.
    for (auto& s : blockRend)
        if (s) s->color = s->color + (c - s->color) * t;
    // Locks and backgrounds take the tint directly, without easing.
    for (auto& s : lockRend)
        if (s) s->color = c;
    for (auto& s : bgRend)
        if (s) s->color = c;
    ForegroundThunder::SetMaterialColor(bgMesh.Get(), c);
    ForegroundThunder::SetMaterialColor(dgMesh.Get(), c);
    ForegroundThunder::SetMaterialColor(abovefgMesh.Get(), c);
}

void LavaDarkness::Update() {
    // Runs while paused too: the glow holds still then, and so does the tint.
    if (!initialized) return;
    // Without a LayerAnimator the tint stays fixed at the starting brightness.
    float b = layerAnimator ? layerAnimator->lavaAreaBrightness : LayerAnimator::LAVA_AREA_BRIGHTNESS_START;
    SetColors(TintFor(b));
}
