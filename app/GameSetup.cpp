#include "app/GameSetup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"

namespace game {

void InstallGame(eng::World& world) {
    // One table for the whole game: earlier classes run first in every phase.
    world.SetExecutionOrder({"MapContainer", "TimeKeeper", "OverMaster", "MapPropertiesSetter", "ObjectPooler",
                             "QInput", "GameMaster", "Ball"});
    world.SetSceneCount(74);
    world.SetSceneBuilder(eng::SceneLoader::MakeSceneBuilder());
}

bool StartGame(eng::World& world, int startScene, std::string& error) {
    if (!world.LoadSceneImmediate(0, &error)) return false;
    if (startScene > 0) world.LoadScene(startScene);
    return true;
}

}  // namespace game
