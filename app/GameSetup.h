#pragma once
// What the game installs into the engine before the first scene loads.
#include <string>

#include "engine/core/World.h"
#include "engine/platform/CommandLine.h"

namespace game {

// The platform stand-ins from the command line and the environment: screen size and density
// (a headless run plays a phone), and the game service's sign-in. False with a one-line error.
bool ConfigurePlatform(const eng::Options& options, std::string& error);

// Execution order, scene count and the game's own hooks.
void InstallGame(eng::World& world);

// Starts the game at scene 0 and, when startScene is above 0, asks the game state to load that
// scene the way the game does, skipping only the logos. False with error when the first scene
// cannot be built.
bool StartGame(eng::World& world, int startScene, std::string& error);

}  // namespace game
