#pragma once
// Some enemies follow their body's animation by reading the frame's digit out of the current sprite
// name. Names come from art data, so a short name or a letter at that place must not be misread.
#include <cstddef>
#include <optional>
#include <string_view>

// The digit at `index` of `name`, or nothing when the name is shorter or the character is no digit.
inline std::optional<int> SpriteNameDigit(std::string_view name, std::size_t index) {
    if (index >= name.size()) return std::nullopt;
    const char c = name[index];
    if (c < '0' || c > '9') return std::nullopt;
    return c - '0';
}
