#pragma once
// Physics layers by name and masks of them. Layer 2 ("Ignore Raycast") is left out of the
// default query mask.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class LayerMask {
public:
    static constexpr int LAYER_COUNT = 32;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}  // NOLINT: masks pass as plain ints
    constexpr operator int() const { return value; }

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Names the layer; an empty name clears it. Out-of-range layers are ignored.
    static void SetLayerName(int layer, std::string name);

    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
};

}  // namespace eng
