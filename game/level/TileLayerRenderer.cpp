/*
 * Turns a map layer's cells into sprite pieces grouped by sheet, and draws them. AttachAll puts a
 * renderer beside each layer; Draw calls Build when the sprite library's generation differs from
 * the one last built, and otherwise reuses the batches. The batches hold pointers to the library's
 * sheets, so they must not outlive that generation.
 */
#include "game/level/TileLayerRenderer.h"

#include <filesystem>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TileLayer.h"
#include "engine/data/TiledMap.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteLibrary.h"

GLANCE_COMPONENT(TileLayerRenderer, eng::RendererComponent) {}

namespace {

// The sheet of a tileset's image inside the sprites folder, without ".png"; empty when outside.
std::string SheetOf(const eng::TiledTileset& set) {
    namespace fs = std::filesystem;
    if (set.image.empty()) return {};
    // Works on the path text alone, without touching the disk: under the root "assets/sprites",
    // the image "assets/sprites/tilesets/Terrain.png" becomes "tilesets/Terrain".
    fs::path rel = fs::path(set.image).lexically_normal().lexically_relative(
        fs::path(eng::SpriteLibrary::Instance().Root()).lexically_normal());
    std::string s = rel.replace_extension().generic_string();
    if (s.empty() || s.rfind("..", 0) == 0) return {};
    return s;
}

}  // namespace

void TileLayerRenderer::AttachAll(eng::GameObject* mapObject) {
    if (!mapObject) return;
    for (eng::TileLayer* layer : mapObject->GetComponentsInChildren<eng::TileLayer>(true)) {
        eng::GameObject* go = layer->gameObject();
        // An object that already has a renderer is left as it is, so AttachAll may run again on
        // the same map.
        if (go->GetComponent<TileLayerRenderer>()) continue;
        auto* r = go->AddComponent<TileLayerRenderer>();
        r->sortingLayerName = layer->sortingLayerName;
        r->sortingOrder = layer->sortingOrder;
    }
}

eng::TileLayer* TileLayerRenderer::Layer() const { return GetComponent<eng::TileLayer>(); }

eng::Rect TileLayerRenderer::GetBounds() {
    eng::TileLayer* l = Layer();
    if (!l || !l->visible || l->width <= 0 || l->height <= 0) return {};
    // The last row supplies the low corner, since rows count downward while y grows upward.
    eng::Vector2 lo = l->CellMin(0, l->height - 1);
    eng::Vector2 hi =
        lo + eng::Vector2{static_cast<float>(l->width * l->tileWidth), static_cast<float>(l->height * l->tileHeight)};
    eng::Vector3 p = transform()->position();
    eng::Vector3 s = transform()->lossyScale();
    return eng::Rect::MinMax({p.x + lo.x * s.x, p.y + lo.y * s.y}, {p.x + hi.x * s.x, p.y + hi.y * s.y});
}

void TileLayerRenderer::Build() {
    batches.clear();
    eng::TileLayer* l = Layer();
    if (!l) return;
    auto& library = eng::SpriteLibrary::Instance();
    // Recorded even if tiles are skipped below, so missing art does not cause a rebuild on every
    // draw.
    builtGeneration = library.generation();
    for (int r = 0; r < l->height; ++r) {
        for (int c = 0; c < l->width; ++c) {
            int local = 0;
            const eng::TiledTileset* set = l->TilesetFor(l->GidAt(c, r), &local);
            if (!set) continue;
            std::string sheet = SheetOf(*set);
            if (sheet.empty()) {
                eng::Log::Once(
                    eng::LogLevel::Warning, "tileset-art:" + set->image,
                    "tileset image " + set->image + " is not in the sprites folder; its tiles are not drawn");
                continue;
            }
            const eng::Sprite* s = library.Find(sheet + "/" + std::to_string(local));
            if (!s || !s->sheet) continue;
            eng::Vector2 lo = l->CellMin(c, r);
            eng::Vector2 hi = lo + eng::Vector2{static_cast<float>(l->tileWidth), static_cast<float>(l->tileHeight)};
            int flips = l->FlipsAt(c, r);
            // Swapped corners mirror the picture.
            if (flips & eng::TileLayer::TILE_FLIP_X) std::swap(lo.x, hi.x);
            if (flips & eng::TileLayer::TILE_FLIP_Y) std::swap(lo.y, hi.y);
            Batch* b = nullptr;
            // One batch per sheet lets all pieces of a sheet go out in a single DrawSprite call.
            for (Batch& x : batches)
                if (x.sheet == s->sheet) b = &x;
            if (!b) b = &batches.emplace_back(Batch{s->sheet, {}});
            b->pieces.push_back({s->x, s->y, s->w, s->h, lo, hi});
        }
    }
}

void TileLayerRenderer::Draw(eng::Canvas& canvas) {
    eng::TileLayer* l = Layer();
    if (!l || !l->visible) return;
    // Only a changed generation leads to a build; a later edit of the layer's cells does not.
    if (builtGeneration != eng::SpriteLibrary::Instance().generation()) Build();
    eng::Color color = l->color;
    // Applied to a copy at draw time, so a fade needs no rebuild: alpha 0.8 with opacity 0.5 draws
    // at 0.4.
    color.a *= l->opacity;
    for (const Batch& b : batches)
        canvas.DrawSprite(*b.sheet, b.pieces, transform()->localToWorld(), color, propertyBlock(),
                          eng::SpriteMaskInteraction::None);
}
