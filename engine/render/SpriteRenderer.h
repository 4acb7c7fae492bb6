#pragma once
// Draws a sprite by name. The name is read at draw time, so an animation that sets the "sprite"
// field shows at once; a name the data lacks draws a placeholder.
#include <string>
#include <vector>

#include "engine/render/DrawTypes.h"
#include "engine/render/RendererComponent.h"

namespace eng {

struct Sprite;

enum class SpriteDrawMode { Simple = 0, Sliced = 1 };

class SpriteRenderer : public RendererComponent {
public:
    std::string sprite;
    Color color = Color::white();  // channels above 1 brighten
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size;  // the 9-slice size in world units; zero: the sprite's own
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    // Where the placeholder eye looks (world direction; length 1 is the full reach).
    Vector2 lookDirection;

    // The sprite drawn for the current name: the data's, or a placeholder; null for no name.
    const Sprite* spriteData();
    // The drawn rectangle in local units (pivot at the origin, before flips).
    Rect localRect();

    Rect GetBounds() override;
    void Draw(Canvas& canvas) override;

private:
    void BuildPieces(const Sprite& s, Rect local, std::vector<SpritePiece>& out) const;
    Affine2D LocalToWorld() const;

    std::string cachedName;
    const Sprite* cached = nullptr;
    uint64_t cachedGeneration = 0;
    std::vector<SpritePiece> pieces;
};

}  // namespace eng
