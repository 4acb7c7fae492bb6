/*
 * Finds the assets and rendered audio folders, each worked out on first use and then kept, so
 * later changes to the environment have no effect. Both accessors pass Choose an environment
 * value, a folder derived from the executable's place and a compiled-in path.
 */
#include "engine/platform/DataDirs.h"

#include <cstdlib>
#include <system_error>

#ifndef GLANCE_ASSETS_DIR
#define GLANCE_ASSETS_DIR "assets"
#endif
#ifndef GLANCE_GENERATED_AUDIO_DIR
#define GLANCE_GENERATED_AUDIO_DIR ""
#endif
// The data folder relative to the executable's, as laid out by the install rules.
#ifndef GLANCE_INSTALL_DATA_RELATIVE
#define GLANCE_INSTALL_DATA_RELATIVE "../share/glance"
#endif

namespace eng::DataDirs {

namespace fs = std::filesystem;

std::string Choose(const char* fromEnvironment, const fs::path& installed, const std::string& buildTree) {
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    std::error_code ec;
    // With ec, a folder that cannot be examined counts as absent instead of throwing.
    if (!installed.empty() && fs::is_directory(installed, ec)) return installed.lexically_normal().string();
    return buildTree;
}

fs::path ExecutableDir() {
    std::error_code ec;
    // On Linux this link names the running binary, whatever the working directory.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

fs::path InstalledDataDir() {
    fs::path dir = ExecutableDir();
    return dir.empty() ? dir : dir / GLANCE_INSTALL_DATA_RELATIVE;
}

const std::string& Assets() {
    static const std::string dir = [] {
        fs::path installed = InstalledDataDir();
        // An empty path must stay empty: appending "assets" would make a relative path, looked up
        // in the working directory.
        return Choose(std::getenv("GLANCE_ASSETS_DIR"), installed.empty() ? installed : installed / "assets",
                      GLANCE_ASSETS_DIR);
    }();
    return dir;
}

const std::string& GeneratedAudio() {
    static const std::string dir = [] {
        fs::path installed = InstalledDataDir();
        return Choose(std::getenv("GLANCE_AUDIO_DIR"), installed.empty() ? installed : installed / "audio",
                      GLANCE_GENERATED_AUDIO_DIR);
    }();
    return dir;
}

}  // namespace eng::DataDirs
