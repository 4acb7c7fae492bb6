// glance: the game's executable. Reads the command line, then runs the main loop in a window or headless.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/Renderer.h"
#include "engine/platform/Window.h"
#include "engine/input/ActionMap.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/DataDirs.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/System.h"

namespace {

int Fail(const std::string& line, int status = 1) {
    std::fprintf(stderr, "glance: %s\n", line.c_str());
    return status;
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
        std::string reason;
        if (!eng::Window::DisplayAvailable(&reason))
            return Fail("the game needs a display (" + reason + "); to run it without one: glance --headless");
    }

    eng::InputScript script;
    if (!opt.inputFile.empty() && !eng::InputScript::ParseFile(opt.inputFile, script, error)) return Fail(error, 2);

    if (!game::ConfigurePlatform(opt, error)) return Fail(error, 2);

    eng::Log::Info("data: assets in " + eng::DataDirs::Assets() + ", sounds in " + eng::DataDirs::GeneratedAudio());
    std::string dataDir = opt.dataDir.empty() ? DefaultDataDir() : opt.dataDir;
    // A data folder that cannot be written (a full disk) must not stop play: the store keeps
    // everything in memory, says so once, and writes it all when the folder takes it again.
    eng::Prefs::Open(dataDir, &error);
    if (!eng::ActionMap::Load(eng::ActionMap::DefaultPath(), error)) return Fail(error);
    eng::System::AddFocusListener([](bool focused) {
        if (!focused) eng::Prefs::Commit();
    });

    eng::Time::Reset();
    // A window runs on measured time unless a fixed step is asked for; headless runs always repeat.
    eng::Time::fixedStepMode = opt.headless || opt.fixedDtGiven;
    eng::Time::fixedStep = opt.fixedDt;
    eng::Random::InitState(opt.seed);

    eng::Window window;
    eng::WindowSettings ws;
    ws.headless = opt.headless;
    ws.width = opt.screenW;
    ws.height = opt.screenH;
    ws.sizeGiven = opt.screenGiven;
    ws.dpi = opt.dpi;
    ws.dpiGiven = opt.dpiGiven;
    ws.iconPath = eng::DataDirs::Assets() + "/sprites/Logo/Icon.xpm";
    if (!window.Open(ws, error)) return Fail(error);
    if (!eng::AudioDevice::Open(opt.headless)) eng::Log::Warning("sound is off: no audio device could be opened");
    window.pacer().onDropped = [](long frame, long slots) {
        eng::Log::Debug("dropped frames at frame " + std::to_string(frame) + ": " + std::to_string(slots));
    };

    int status = 0;
    {
        eng::World world;
        game::InstallGame(world);
        eng::Renderer renderer(window);
        world.onDraw = [&] { renderer.DrawFrame(); };
        world.onFrameEnd = [] {
            if (eng::Prefs::Dirty()) eng::Prefs::Commit();
        };
        long frame = 0;
        long firstFrameOfLoad = 0;  // a scene loaded at start-up runs from frame 0, else from the next frame
        world.sceneLoaded.push_back([&](int scene) { script.SceneLoaded(scene, firstFrameOfLoad); });
        world.onInput = [&] {
            eng::InputSystem::BeginFrame();
            for (const eng::InputEvent& e : script.TakeFrame(frame)) eng::InputSystem::Deliver(e);
        };
        if (!game::StartGame(world, opt.scene, error)) {
            status = Fail(error);
        } else {
            for (; !eng::System::QuitRequested() && (opt.frames < 0 || frame < opt.frames); ++frame) {
                for (const eng::Screenshot& shot : opt.screenshots)
                    if (shot.frame == frame) renderer.RequestScreenshot(shot.file);
                double measured = window.PaceFrame();
                firstFrameOfLoad = frame + 1;
                world.RunFrame(opt.headless ? opt.fixedDt : measured);
                eng::AudioDevice::Update();
                if (!world.LastLoadError().empty()) {
                    status = 1;  // already logged in one line
                    break;
                }
            }
            // A run told to play N frames that the game ended sooner (its own Quit) says so.
            if (status == 0 && opt.frames >= 0 && frame < opt.frames)
                eng::Log::Info("quit at frame " + std::to_string(frame) + " of " + std::to_string(opt.frames));
            if (!script.Finished()) eng::Log::Info("input script: " + script.Waiting());
        }
    }
    if (!opt.headless) {
        char line[128];
        std::snprintf(line, sizeof line, "frames: %ld paced, %ld dropped, longest %.1f ms", window.pacer().pacedFrames(),
                      window.pacer().droppedFrames(), window.pacer().longestFrame() * 1000.0);
        eng::Log::Debug(line);
    }
    eng::AudioDevice::Close();
    window.Close();
    eng::InputSystem::Shutdown();
    for (const eng::Screenshot& shot : opt.screenshots) {
        std::error_code ec;  // a name the system refuses must not throw on the way out
        if (status == 0 && !std::filesystem::exists(shot.file, ec)) status = Fail("screenshot " + shot.file + " was not written");
    }
    eng::Prefs::Commit();
    if (opt.dumpPrefs) std::fputs(eng::Prefs::Dump().c_str(), stdout);
    eng::Prefs::Close();
    return status;
}
