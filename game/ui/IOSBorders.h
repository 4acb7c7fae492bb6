#pragma once
// Decorative borders beside the picture on screens that are not 16:9: two sprites, left and right
// of the view (or above and below it), from the sets "Sprites/iosbordersH" and "Sprites/iosbordersV".
// Drawn on the border layer, which only the border camera shows.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class SpriteRenderer;
}

class IOSBorders : public eng::Behaviour {
public:
    static constexpr float BORDER_VIEW_HALF_WIDTH = 128, BORDER_VIEW_HALF_HEIGHT = 72;
    static inline const std::string BORDERS_H = "Sprites/iosbordersH";
    static inline const std::string BORDERS_V = "Sprites/iosbordersV";

    std::vector<eng::Ref<eng::SpriteRenderer>> borders;  // two
    std::vector<std::string> sprites;
    bool vBorders = false;

    // vertical: the screen is squarer than 16:9, so the borders go above and below.
    void CreateBordersH(bool vertical);
};
