#pragma once
// Draws one Tiled tile layer of the level's map (the TileLayer on the same object) with the
// layer's colour, opacity and sorting. A tileset's image must lie under the sprites folder with a
// grid atlas whose frames are named by tile id ("tilesets/Terrain/5"), so Tiled and the game read
// the same picture. Tiled's x and y flips are kept; a diagonal flip draws the tile unturned.
#include <vector>

#include "engine/render/DrawTypes.h"
#include "engine/render/RendererComponent.h"

namespace eng {
class GameObject;
class TileLayer;
struct SpriteSheet;
}  // namespace eng

class TileLayerRenderer : public eng::RendererComponent {
public:
    // Gives every drawn tile layer under the map object a renderer, once.
    static void AttachAll(eng::GameObject* mapObject);

    eng::Rect GetBounds() override;
    void Draw(eng::Canvas& canvas) override;

private:
    struct Batch {
        const eng::SpriteSheet* sheet = nullptr;
        std::vector<eng::SpritePiece> pieces;
    };
    eng::TileLayer* Layer() const;
    void Build();

    std::vector<Batch> batches;
    uint64_t builtGeneration = 0;
};
