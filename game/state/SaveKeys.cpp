/*
 * Builds the text keys for saved values by joining fixed words and numbers. Keys made through Slot
 * share a "Save-N-" prefix, while unlockables, speedrun records and queued entries carry no slot.
 * Nothing checks ranges, and changing any wording would cut off values already stored.
 */
#include "game/state/SaveKeys.h"

#include <cstdio>

// Pads to at least two digits and never shortens: 7 gives "07", 123 stays "123".
std::string SaveKeys::TwoDigits(int index) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", index);
    return buf;
}

std::string SaveKeys::Slot(int slot, const std::string& rest) { return "Save-" + std::to_string(slot) + "-" + rest; }

std::string SaveKeys::PlayerInfo(int slot, const std::string& field) { return Slot(slot, "PlayerInfo-" + field); }

// Slot 0, level 7 and "State" give "Save-0-LevelState-07-State".
std::string SaveKeys::Level(int slot, int level, const std::string& field) {
    return Slot(slot, "LevelState-" + TwoDigits(level) + "-" + field);
}

std::string SaveKeys::Treasure(int slot, int which) { return Slot(slot, "Treasure-" + TwoDigits(which)); }

std::string SaveKeys::Tutorial(int slot, int which) { return Slot(slot, "Tutorial-" + TwoDigits(which)); }

std::string SaveKeys::Unlockable(int which) { return "PlayerInfo-UnlockableStates-" + TwoDigits(which); }

std::string SaveKeys::SpeedrunTime(int mode) { return "SpeedrunTimes-" + TwoDigits(mode); }

std::string SaveKeys::SpeedrunSplit(int mode, int level) {
    return "SpeedrunSplits-" + std::to_string(mode) + "-" + TwoDigits(level);
}

std::string SaveKeys::AchievementQueued(int which) { return "Achievement-Queued-" + std::to_string(which); }

std::string SaveKeys::ScoreQueued(int leaderboardSlot) { return "Score-Queued-" + std::to_string(leaderboardSlot); }

// Only the level is padded: 0, 2, 7, 1, false gives "PlayerGhost-0-2-07-1-0".
std::string SaveKeys::PlayerGhost(int slot, int difficulty, int level, int ghostSlot, bool rush) {
    return "PlayerGhost-" + std::to_string(slot) + "-" + std::to_string(difficulty) + "-" + TwoDigits(level) + "-" +
           std::to_string(ghostSlot) + "-" + (rush ? "1" : "0");
}
