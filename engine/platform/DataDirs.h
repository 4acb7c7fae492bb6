#pragma once
// Where the game's data lives. A build tree reads the source tree's assets and its own rendered
// audio; an installed game reads them beside its executable (<bin>/../share/glance); an
// environment variable points either elsewhere.
//   GLANCE_ASSETS_DIR  the assets folder (sprites/, scenes/, audio/, ...)
//   GLANCE_AUDIO_DIR   the rendered sounds and music (SFX/, Music/)
#include <filesystem>
#include <string>

namespace eng::DataDirs {

// The first of: the environment's value when set and not empty, the installed folder when it
// exists, the build tree's folder.
std::string Choose(const char* fromEnvironment, const std::filesystem::path& installed, const std::string& buildTree);

// The folder of the running executable; empty when it cannot be told.
std::filesystem::path ExecutableDir();
// <executable's folder>/../share/glance (as installed by cmake --install).
std::filesystem::path InstalledDataDir();

const std::string& Assets();
const std::string& GeneratedAudio();

}  // namespace eng::DataDirs
