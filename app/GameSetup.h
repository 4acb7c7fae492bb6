#pragma once
// What the game installs into the engine before the first scene loads.
#include "engine/core/World.h"

namespace game {

// Execution order, scene count and the game's own hooks.
void InstallGame(eng::World& world);

// Starts the game at scene 0 and, when startScene is not -1, asks for that scene as the game would.
// False with error when the first scene cannot be built.
bool StartGame(eng::World& world, int startScene, std::string& error);

}  // namespace game
