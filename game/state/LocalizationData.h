#pragma once
// A translation dictionary file as read: {"items": [{"key": ..., "value": ...}, ...]}.
#include <vector>

#include "game/state/LocalizationItem.h"

struct LocalizationData {
    std::vector<LocalizationItem> items;
};
