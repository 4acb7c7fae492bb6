#pragma once
// Names of states and parameters as numbers, so code can keep them in constants and compare
// them cheaply. FNV-1a over the bytes; collisions inside one controller are refused at load.
#include <cstdint>
#include <string_view>

namespace eng {

constexpr int AnimHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace eng
