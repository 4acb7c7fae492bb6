#pragma once
// Seeded random play for the soak: an input script of swipes, taps, keys, a gamepad, focus loss,
// pauses and restarts, in the format glance --input reads. The same seed gives the same script.
#include <cstdint>
#include <string>
#include <vector>

namespace soak {

struct SoakSettings {
    uint64_t seed = 1;
    long frames = 3600;
    int screenW = 1024, screenH = 576;
};

std::string MakeScript(const SoakSettings& settings);

// The scenes that are levels, as the scene index lists them.
struct LevelScene {
    int scene;
    std::string file;
};
std::vector<LevelScene> LevelScenes(const std::string& assetsDir, std::string& error);

// Per-level seeds are derived, so one failing level reruns alone with the seed it reports.
uint64_t LevelSeed(uint64_t baseSeed, int scene);

}  // namespace soak
