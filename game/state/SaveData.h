#pragma once
// The in-memory image of a file-based save, kept for platforms whose store is a file. The
// preferences store writes itself, so nothing fills it here.
#include <map>
#include <string>

class SaveData {
public:
    std::map<std::string, int> SavedInt;
    std::map<std::string, float> SavedFloat;
    std::map<std::string, std::string> SavedString;
};
