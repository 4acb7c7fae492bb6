#pragma once
// The severe rules card: one line per rule, an icon before each text. The texts are translated,
// so their widths depend on the language; on its first frame the card sizes itself to the widest
// line and centres every line, icon and text together, by its own width.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace eng

class SevereModeInstructions : public eng::Behaviour {
public:
    static constexpr float PADDING = 12, SPACING = 4, LINE_HEIGHT = 19, GLYPH_WIDTH = 18;
    static constexpr float FIRST_LINE_Y = -19, CARD_HEIGHT = 68;

    std::vector<eng::Ref<eng::TextMesh>> textRend;  // line 0 lowest
    std::vector<eng::Ref<eng::GameObject>> icons;   // one per line
    eng::Ref<eng::SpriteRenderer> windowRend;       // sliced, sized here

    void Update() override;
    // Sizes the card and places the lines for the texts they hold now.
    void Layout();
    // The width a line of the given half-width takes, padding and icon included.
    static float LineWidth(float halfWidth) { return 2 * halfWidth + GLYPH_WIDTH + SPACING + 2 * PADDING + 2; }
};
