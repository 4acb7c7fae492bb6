#pragma once
#include <string>

// One entry of a translation dictionary: the English text and its translation.
struct LocalizationItem {
    std::string key;
    std::string value;
};
