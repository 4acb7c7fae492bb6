#pragma once
// Stand-in art for sprites the data lacks: a shape and colour that follow from the name alone, in
// three tones (outline, fill, highlight), so recolouring shows on them as on real art.
#include <cstdint>
#include <string>

#include "engine/render/Sprite.h"

namespace eng {

class PlaceholderArt {
public:
    static constexpr int PLACEHOLDER_SIZE = 16;
    static constexpr int EYE_SIZE = 16;         // the eye's white, at (0, 0) of the eye sheet
    static constexpr int PUPIL_SIZE = 6;        // the pupil, at (EYE_SIZE, 0)
    static constexpr float PUPIL_REACH = 3.5f;  // how far the pupil moves from the centre, pixels

    enum Shape { SHAPE_BOX = 0, SHAPE_CIRCLE, SHAPE_DIAMOND, SHAPE_TRIANGLE, SHAPE_COUNT };

    static uint64_t Hash(const std::string& name);  // FNV-1a, mixed; stable across runs and machines
    static Shape ShapeOf(const std::string& name);
    // The fill colour (middle tone) that the name picks.
    static Color FillOf(const std::string& name);
    static SurfacePtr Make(const std::string& name);
    static SurfacePtr MakeEye();
};

}  // namespace eng
