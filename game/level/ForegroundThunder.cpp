/*
 * Colours the level for a storm. Start collects the background, foreground, damage and upper
 * layers, and Initialize adds blocks and locks one frame later, then turns all of it dark and sets
 * initialized, which Update waits for. From then on Update is a small state machine over two
 * timers: longTime counts down to the next thunder, and tTime is the rest of the running flash,
 * with exactly 0 meaning fade. Each colour step goes through curCol and SetColors.
 */
#include "game/level/ForegroundThunder.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/TileLayer.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/level/TileLayerRenderer.h"
#include "game/state/TimeKeeper.h"
#include "game/world/BreakableBlock.h"
#include "game/world/Lock.h"

GLANCE_COMPONENT(ForegroundThunder, eng::Behaviour) {
    r.Field("longTime", &ForegroundThunder::longTime)
        .Field("tTime", &ForegroundThunder::tTime)
        .Method("Thunder", &ForegroundThunder::Thunder);
}

void ForegroundThunder::SetMaterialColor(eng::RendererComponent* r, eng::Color c) {
    if (!r) return;
    // A sprite carries its own tint, but a tile layer's tint sits in the TileLayer component on
    // the same object. Other kinds of renderer are left as they are.
    if (auto* sr = dynamic_cast<eng::SpriteRenderer*>(r)) {
        sr->color = c;
    } else if (dynamic_cast<TileLayerRenderer*>(r)) {
        // A tile layer draws with its layer's colour.
        if (auto* layer = r->gameObject()->GetComponent<eng::TileLayer>()) layer->color = c;
    }
}

eng::RendererComponent* ForegroundThunder::FirstRendererUnder(const char* objectName, bool includeInactive) {
    eng::GameObject* go = eng::GameObject::Find(objectName);
    return go ? go->GetComponentInChildren<eng::RendererComponent>(includeInactive) : nullptr;
}

std::vector<eng::Ref<eng::RendererComponent>> ForegroundThunder::RenderersUnder(const char* objectName) {
    std::vector<eng::Ref<eng::RendererComponent>> out;
    if (eng::GameObject* go = eng::GameObject::Find(objectName))
        for (eng::RendererComponent* r : go->GetComponentsInChildren<eng::RendererComponent>()) out.emplace_back(r);
    return out;
}

std::vector<eng::Ref<eng::GameObject>> ForegroundThunder::GatherAllObjects() {
    std::vector<eng::Ref<eng::GameObject>> out;
    for (eng::GameObject* go : eng::World::Current().Objects())
        if (go && !go->IsDestroyed()) out.emplace_back(go);
    return out;
}

// Appends without clearing, so the caller empties the lists first. An object with no sprite is
// skipped.
void ForegroundThunder::GatherBlocksAndLocks(const std::vector<eng::Ref<eng::GameObject>>& objs,
                                             std::vector<eng::Ref<eng::SpriteRenderer>>& blockRend,
                                             std::vector<eng::Ref<eng::SpriteRenderer>>& lockRend) {
    for (const auto& ref : objs) {
        eng::GameObject* go = ref.Get();
        if (!go) continue;
        auto* sr = go->GetComponent<eng::SpriteRenderer>();
        if (!sr) continue;
        if (go->GetComponent<BreakableBlock>()) blockRend.emplace_back(sr);
        if (go->GetComponent<Lock>()) lockRend.emplace_back(sr);
    }
}

void ForegroundThunder::Start() {
    // Holds Update back until Initialize has filled the lists and set the dark starting colour.
    initialized = false;
    bgMesh = FirstRendererUnder("Background");
    fgMesh = RenderersUnder("Foreground");
    dgMesh = FirstRendererUnder("Damage");
    abovefgMesh = FirstRendererUnder("AboveForeground");
    StartRoutine(Initialize());
}

eng::Routine ForegroundThunder::Initialize() {
    // Blocks and locks are all in place once the first frame is over.
    co_await eng::WaitEndOfFrame{};
    objs = GatherAllObjects();
    blockRend.clear();
    lockRend.clear();
    GatherBlocksAndLocks(objs, blockRend, lockRend);
    sound = GetComponent<eng::AudioSource>();
    if (sound) sound->SetOutputAudioMixerGroup("SFX");
    SetColors(DARK_COL);
    curCol = DARK_COL;
    initialized = true;
}

void ForegroundThunder::SetColors(eng::Color c) {
    for (auto& r : fgMesh) SetMaterialColor(r.Get(), c);
    // A broken block that switched itself off keeps its place here and is coloured all the same.
    for (auto& s : blockRend)
        if (s) s->color = c;
    for (auto& s : lockRend)
        if (s) s->color = c;
    // The background gets half the brightness and an alpha halfway to opaque: dark grey 0.2
    // becomes 0.1, and an alpha of 0.5 would become 0.75.
    SetMaterialColor(bgMesh.Get(), {c.r / 2, c.g / 2, c.b / 2, c.a + (1 - c.a) / 2});
    SetMaterialColor(dgMesh.Get(), c);
    SetMaterialColor(abovefgMesh.Get(), c);
}

// Sets the time rather than adding to it, so a call during a flash restarts the half second.
// longTime is untouched and the regular thunder keeps its beat.
void ForegroundThunder::Thunder() { tTime = THUNDER_FLASH_TIME; }

ForegroundThunder* ForegroundThunder::Find() {
    eng::GameObject* go = eng::GameObject::Find("ForegroundThunder");
    return go ? go->GetComponent<ForegroundThunder>() : nullptr;
}

void ForegroundThunder::Update() {
    if (!initialized || GameMaster::gamePaused) return;
    float dt = TimeKeeper::capDeltaTime;
    longTime -= dt;
    if (longTime <= 0) {
        tTime = THUNDER_FLASH_TIME;
        // Adding the delay instead of assigning it carries the overshoot over: -0.02 becomes 9.98,
        // so the thunder does not drift.
        longTime += THUNDER_DELAY;
        if (sound) sound->Play();
    }
    // The exact comparison works because the end of a flash assigns 0.
    if (tTime == 0) {
        // Moves a share of the remaining way: from white with dt 0.02 the share is 0.2, so 1 goes
        // to 0.84. The clamp makes a frame longer than 0.1 s land on dark instead of beyond it.
        curCol = curCol + (DARK_COL - curCol) * std::clamp(THUNDER_FADE_RATE * dt, 0.0f, 1.0f);
        SetColors(curCol);
        return;
    }
    // The strobe: white and dark on alternate frames.
    curCol = curCol.r < 1 ? eng::Color::white() : DARK_COL;
    SetColors(curCol);
    tTime -= dt;
    if (tTime <= 0) {
        // Clears the negative rest so that the fade branch takes over next frame, starting from
        // white whichever colour the strobe ended on.
        tTime = 0;
        curCol = eng::Color::white();
    }
}
