#pragma once
// What every level's end-to-end test does with the real executable: start the level's scene
// headless, and play it to its exit with its own input script.
#include <string>

#include "support/RunProcess.h"

// In a loaded level scene: its map is `source`, `columns` x `rows` tiles, read into the grid, and
// the level frame's right bound is the map's right edge.
void ExpectOwnMap(const std::string& source, int columns, int rows);
// 60 frames of the scene on an empty store, at `logLevel`.
ProcessResult RunLevelBriefly(int scene, const std::string& logLevel);
// The scene played by `script` for `frames` frames, printing the store at the end; errors only.
ProcessResult RunLevelScript(int scene, const std::string& script, int frames);
// A clear of level `level` with all four gems and no death, and the next level open.
void ExpectClearedWithEveryGem(const std::string& dump, int level);
