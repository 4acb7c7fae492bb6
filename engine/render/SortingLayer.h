#pragma once
// Sorting layers by name, in drawing order: a renderer on a later layer is drawn over an earlier one.
#include <string>
#include <vector>

namespace eng {

class SortingLayer {
public:
    // The ordered table; "Default" is where unknown names land.
    static const std::vector<std::string>& Names();
    // Drawing rank of a layer name; unknown names rank as "Default" and are logged once.
    static int Rank(const std::string& name);
    static bool Exists(const std::string& name);
};

}  // namespace eng
