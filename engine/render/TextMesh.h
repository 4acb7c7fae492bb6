#pragma once
// A text in the world: UTF-8 with line breaks, drawn left to right in the order given (Arabic
// arrives shaped and in display order). Glyph height in world units is
// characterSize * fontSize / 10; a fontSize of 0 takes the font's own pixel size.
#include <string>

#include "engine/render/RendererComponent.h"

namespace eng {

struct FontFace;

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

class TextMesh : public RendererComponent {
public:
    std::string text;
    std::string font;  // a font resource name, "Fonts/Born2bSportyV2"
    int fontSize = 0;
    float characterSize = 1;
    float lineSpacing = 1;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    Color color = Color::white();
    bool shadow = false;  // a copy drawn behind, offset
    Color shadowColor{0, 0, 0, 0.5f};
    Vector2 shadowOffset{1, -1};  // world units

    float glyphHeight() const;
    // The laid-out text in local units around the anchor; current right after any change.
    Rect localBounds();
    Rect GetBounds() override;
    void Draw(Canvas& canvas) override;

private:
    const FontFace& Face() const;
    struct Key {
        std::string text, font;
        int fontSize;
        float characterSize, lineSpacing;
        TextAnchor anchor;
        TextAlignment alignment;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const { return {text, font, fontSize, characterSize, lineSpacing, anchor, alignment}; }
    Rect Place(float width, float height) const;

    bool laidOut = false;
    Key laidOutKey{};
    Rect laidOutRect;
};

}  // namespace eng
