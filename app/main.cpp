// glance: the game's executable. Reads the command line, then runs the main loop in a window or headless.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/ActionMap.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/System.h"

namespace {

int Fail(const std::string& line, int status = 1) {
    std::fprintf(stderr, "glance: %s\n", line.c_str());
    return status;
}

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

std::string DefaultDataDir() {
    char* p = SDL_GetPrefPath("Glance", "Glance");
    std::string dir = p ? p : "";
    SDL_free(p);
    if (dir.empty()) dir = ".glance-data";
    return dir;
}

}  // namespace

int main(int argc, char** argv) {
    eng::Options opt;
    std::string error;
    if (!eng::ParseCommandLine(argc, argv, opt, error)) return Fail(error + " (see glance --help)", 2);
    if (opt.help) {
        std::fputs(eng::UsageText().c_str(), stdout);
        return 0;
    }
    eng::LogLevel level;
    eng::Log::ParseLevel(opt.logLevel, level);
    eng::Log::SetLevel(level);

    if (!opt.headless) {
        if (!DisplayAvailable())
            return Fail("the game needs a display, and none was found; to run it without one: glance --headless");
        return Fail("the window is not available in this build yet; run glance --headless");
    }

    eng::InputScript script;
    if (!opt.inputFile.empty() && !eng::InputScript::ParseFile(opt.inputFile, script, error)) return Fail(error, 2);

    if (!game::ConfigurePlatform(opt, error)) return Fail(error, 2);

    std::string dataDir = opt.dataDir.empty() ? DefaultDataDir() : opt.dataDir;
    if (!eng::Prefs::Open(dataDir, &error)) return Fail("preferences: " + error);
    if (!eng::ActionMap::Load(eng::ActionMap::DefaultPath(), error)) return Fail(error);
    eng::System::AddFocusListener([](bool focused) {
        if (!focused) eng::Prefs::Commit();
    });

    eng::Time::Reset();
    eng::Time::fixedStepMode = true;
    eng::Time::fixedStep = opt.fixedDt;
    eng::Random::InitState(opt.seed);

    int status = 0;
    {
        eng::World world;
        game::InstallGame(world);
        world.onFrameEnd = [] {
            if (eng::Prefs::Dirty()) eng::Prefs::Commit();
        };
        long frame = 0;
        world.onInput = [&] {
            eng::InputSystem::BeginFrame();
            for (const eng::InputEvent& e : script.TakeFrame(frame)) eng::InputSystem::Deliver(e);
        };
        if (!game::StartGame(world, opt.scene, error)) {
            status = Fail(error);
        } else {
            for (; !eng::System::QuitRequested() && (opt.frames < 0 || frame < opt.frames); ++frame) {
                world.RunFrame(opt.fixedDt);
                if (!world.LastLoadError().empty()) {
                    status = 1;  // already logged in one line
                    break;
                }
            }
        }
    }
    eng::InputSystem::Shutdown();
    eng::Prefs::Commit();
    if (opt.dumpPrefs) std::fputs(eng::Prefs::Dump().c_str(), stdout);
    eng::Prefs::Close();
    return status;
}
