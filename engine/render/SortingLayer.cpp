#include "engine/render/SortingLayer.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

const std::vector<std::string>& SortingLayer::Names() {
    // Back to front. The game only ever names these three.
    static const std::vector<std::string> names = {"Default", "FG Parallax", "UI"};
    return names;
}

int SortingLayer::Rank(const std::string& name) {
    const auto& names = Names();
    // Fast path: most renderers sit on "Default".
    if (name.empty() || name == names[0]) return 0;
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    Log::Once(LogLevel::Warning, "sortingLayer:" + name, "unknown sorting layer '" + name + "', drawn as Default");
    return 0;
}

bool SortingLayer::Exists(const std::string& name) {
    const auto& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace eng
