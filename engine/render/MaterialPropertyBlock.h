#pragma once
// Named colour and float values set per renderer, so sprites sharing a material can differ.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// The values the sprite drawing understands.
inline const std::string MATERIAL_RECOLOR_BLACK = "_RecolorColorBlack";
inline const std::string MATERIAL_RECOLOR_GRAY = "_RecolorColorGray";
inline const std::string MATERIAL_RECOLOR_WHITE = "_RecolorColorWhite";
inline const std::string MATERIAL_Y_CUTOFF = "_YCutoff";       // screen row from the top, pixels
inline const std::string MATERIAL_BRIGHTNESS = "_Brightness";  // additive white, 0..1

class MaterialPropertyBlock {
public:
    void SetColor(const std::string& name, Color value);
    void SetFloat(const std::string& name, float value);
    // Unset values read as clear (0, 0, 0, 0) and 0.
    Color GetColor(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    bool HasColor(const std::string& name) const;
    bool HasFloat(const std::string& name) const;
    bool isEmpty() const { return colors.empty() && floats.empty(); }
    void Clear();

private:
    // A handful of entries at most: a flat list beats a map here.
    std::vector<std::pair<std::string, Color>> colors;
    std::vector<std::pair<std::string, float>> floats;
};

}  // namespace eng
