/*
 * Prepares the process, wires the game into a world and boots it, in that order: platform
 * settings, then the world's execution order and scene hooks, then the first scene. StartGame
 * expects a world that InstallGame has already set up. Failures come back as false with the reason
 * in the caller's error string.
 */
#include "app/GameSetup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/GameService.h"
#include "engine/platform/System.h"
#include "engine/render/SpriteLibrary.h"
#include "game/state/DevMode.h"
#include "game/state/OverMaster.h"
#include "game/ui/LogoFader.h"

namespace game {

bool ConfigurePlatform(const eng::Options& options, std::string& error) {
    if (options.headless) eng::System::ConfigureHeadless(options.screenW, options.screenH, options.dpi);
    DevMode::Set(options.dev);
    return eng::GameService::ConfigureFromEnvironment(error);
}

void InstallGame(eng::World& world) {
    // One table for the whole game: earlier classes run first in every phase.
    world.SetExecutionOrder({"MapContainer", "TimeKeeper", "OverMaster", "MapPropertiesSetter", "ObjectPooler",
                             "QInput", "GameMaster", "Ball",
                             // An enemy claims its shot pool before the shots set themselves up.
                             "Enemy", "Projectile"});
    world.SetSceneCount(OverMaster::SCENE_COUNT);
    world.SetSceneBuilder(eng::SceneLoader::MakeSceneBuilder());
    eng::SpriteLibrary::FollowScenes(world);
}

bool StartGame(eng::World& world, int startScene, std::string& error) {
    if (!world.LoadSceneImmediate(OverMaster::SCENE_LOGO, &error)) return false;
    // A negative start scene counts as success too: -1 stops here with the logo scene running
    // normally.
    if (startScene <= OverMaster::SCENE_LOGO) return true;
    // Looked up only after scene 0 has loaded, because the instance found there carries out the
    // jump to the later scene.
    OverMaster* om = OverMaster::Instance();
    if (!om) {
        error = "scene 0 has no OverMaster; cannot start at scene " + std::to_string(startScene);
        return false;
    }
    for (LogoFader* logo : eng::GameObject::FindObjectsOfType<LogoFader>(true)) logo->SetEnabled(false);
    om->GoToStartScene(startScene);
    return true;
}

}  // namespace game
