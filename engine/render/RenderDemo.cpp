/*
 * Builds a showcase of one camera, a set of moving sprites, a recoloured sprite and three texts.
 * Start positions, directions and speeds come from hashes of the object's name plus a letter, so
 * each run starts with the same layout. BuildRenderDemo sets no parents and returns the objects;
 * Awake then hangs them under the builder's own transform.
 */
#include "engine/render/RenderDemo.h"

#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DemoMover.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextShaping.h"

namespace eng {
namespace {

constexpr int DEMO_SPRITES = 30;

// The demo's own numbers, from names: it must not draw on the game's shared random generator.
float Unit(const std::string& key) { return (PlaceholderArt::Hash(key) % 10007) / 10006.0f; }

GameObject* MakeText(const std::string& name, const std::string& text, const std::string& font, Vector3 at,
                     Color color) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* t = go->AddComponent<TextMesh>();
    t->text = text;
    t->font = font;
    t->fontSize = 100;
    t->anchor = TextAnchor::UpperCenter;
    t->alignment = TextAlignment::Center;
    t->color = color;
    t->shadow = true;
    t->sortingLayerName = "UI";
    return go;
}

}  // namespace

RenderDemoObjects BuildRenderDemo() {
    RenderDemoObjects out;
    out.camera = GameObject::Create("Main Camera");
    out.camera->tag = "MainCamera";
    out.camera->transform()->SetPosition({128, 72, -10});
    auto* cam = out.camera->AddComponent<Camera>();
    cam->backgroundColor = {0.11f, 0.13f, 0.2f, 1};

    for (int i = 0; i < DEMO_SPRITES; ++i) {
        // The first one is the ball, drawn as an eye that looks where it moves.
        std::string name = i == 0 ? "Ball" : "DemoSprite_" + std::to_string(i);
        GameObject* go = GameObject::Create(name);
        // Unit gives 0..1 with both ends included, so x falls in 8..248 and y in 8..136, inside
        // the 256 x 144 view. Each quantity has its own suffix, since a shared key would give them
        // all the same fraction.
        go->transform()->SetPosition({8 + 240 * Unit(name + "x"), 8 + 128 * Unit(name + "y"), 0});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = name;
        // A distinct order per sprite fixes who covers whom: higher orders are drawn later, and
        // the recoloured sprite's 100 puts it above all the movers.
        sr->sortingOrder = i;
        auto* mover = go->AddComponent<DemoMover>();
        // The direction is anywhere on the circle and the speed lies between 15 and 50.
        float angle = 2 * PI * Unit(name + "a"), speed = 15 + 35 * Unit(name + "s");
        mover->velocity = {speed * std::cos(angle), speed * std::sin(angle)};
        // Sprites 4, 9, 14, 19, 24 and 29 spin; the ball, number 0, does not.
        if (i % 5 == 4) mover->spin = 90;
        out.movers.push_back(go);
    }

    out.recolored = GameObject::Create("Recolored");
    out.recolored->transform()->SetPosition({128, 40, 0});
    out.recolored->transform()->SetLocalScale({3, 3, 1});
    auto* sr = out.recolored->AddComponent<SpriteRenderer>();
    // A placeholder box shows all three tones plainly.
    std::string recoloredName = "DemoRecolored";
    // The shape follows from the name and cannot be set, so names are tried in turn
    // (DemoRecolored, DemoRecolored1 and so on) until one hashes to a box. The search ends on the
    // same name in each run.
    for (int k = 1; PlaceholderArt::ShapeOf(recoloredName) != PlaceholderArt::SHAPE_BOX; ++k)
        recoloredName = "DemoRecolored" + std::to_string(k);
    sr->sprite = recoloredName;
    sr->sortingOrder = 100;
    MaterialPropertyBlock block;
    block.SetColor(MATERIAL_RECOLOR_BLACK,
                   {RENDER_DEMO_BLACK[0], RENDER_DEMO_BLACK[1], RENDER_DEMO_BLACK[2], RENDER_DEMO_BLACK[3]});
    block.SetColor(MATERIAL_RECOLOR_GRAY,
                   {RENDER_DEMO_GRAY[0], RENDER_DEMO_GRAY[1], RENDER_DEMO_GRAY[2], RENDER_DEMO_GRAY[3]});
    block.SetColor(MATERIAL_RECOLOR_WHITE,
                   {RENDER_DEMO_WHITE[0], RENDER_DEMO_WHITE[1], RENDER_DEMO_WHITE[2], RENDER_DEMO_WHITE[3]});
    sr->SetPropertyBlock(block);

    out.latin = MakeText("Latin Text", "Glance: sprites, palettes & text", "Fonts/Born2bSportyV2", {128, 138, 0},
                         Color::white());
    // Arabic letters change form with their neighbours and run right to left, so the TextMesh
    // holds the shaped string and not the source text.
    out.arabic = MakeText("Arabic Text", ShapeArabicForDisplay("مرحبا بالعالم"), "Fonts/Arabic-Font-B2BS-Style",
                          {128, 120, 0}, {1, 0.85f, 0.4f, 1});
    out.japanese = MakeText("Japanese Text", "こんにちは、世界", "Fonts/PixelMplus12-Regular-b2bs", {128, 100, 0},
                            {0.6f, 0.9f, 1, 1});
    return out;
}

void RenderDemoBuilder::Awake() {
    RenderDemoObjects demo = BuildRenderDemo();
    // The showcase belongs to this object's scene and goes with it.
    for (GameObject* go : {demo.camera, demo.recolored, demo.latin, demo.arabic, demo.japanese})
        if (go) go->transform()->SetParent(transform());
    for (GameObject* go : demo.movers) go->transform()->SetParent(transform());
}

GLANCE_COMPONENT(RenderDemoBuilder, Behaviour) {}

}  // namespace eng
