/*
 * Keeps named colours and floats in two flat lists searched by exact name. Setting overwrites a
 * match or appends, so a name occurs at most once per list, though the same name may hold both a
 * colour and a float.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace eng {

void MaterialPropertyBlock::SetColor(const std::string& name, Color value) {
    for (auto& [n, c] : colors)
        if (n == name) {
            c = value;
            return;
        }
    colors.emplace_back(name, value);
}

void MaterialPropertyBlock::SetFloat(const std::string& name, float value) {
    for (auto& [n, f] : floats)
        if (n == name) {
            f = value;
            return;
        }
    floats.emplace_back(name, value);
}

Color MaterialPropertyBlock::GetColor(const std::string& name) const {
    for (auto& [n, c] : colors)
        if (n == name) return c;
    // Clear is also a value that can be stored, so HasColor is what tells an unset name from one
    // set to it.
    return Color::clear();
}

float MaterialPropertyBlock::GetFloat(const std::string& name) const {
    for (auto& [n, f] : floats)
        if (n == name) return f;
    return 0;
}

bool MaterialPropertyBlock::HasColor(const std::string& name) const {
    for (auto& [n, c] : colors)
        if (n == name) return true;
    return false;
}

bool MaterialPropertyBlock::HasFloat(const std::string& name) const {
    for (auto& [n, f] : floats)
        if (n == name) return true;
    return false;
}

void MaterialPropertyBlock::Clear() {
    colors.clear();
    floats.clear();
}

}  // namespace eng
