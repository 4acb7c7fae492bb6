/*
 * Stands in for the map scene by showing one open level and leaving for it or for the title. Start
 * writes that level's name into two text objects; Update waits for input and leaves once. Both ask
 * NextLevel afresh, which reads scene files from disk, so it is not called every frame.
 */
#include "game/ui/MapStandIn.h"

#include <SDL2/SDL.h>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"
#include "game/level/QInput.h"
#include "game/state/OverMaster.h"
#include "game/ui/MessageText.h"

GLANCE_COMPONENT(MapStandIn, eng::Behaviour) {
    r.Field("levelNumber", &MapStandIn::levelNumber).Field("levelName", &MapStandIn::levelName);
}

namespace {

// A level counts as built when its scene file is found, parses as a JSON object and has a "map"
// key; failing at one step gives false.
bool LevelIsBuilt(int level) {
    std::string error;
    std::string file = eng::SceneLoader::SceneFile(level + OverMaster::OFFSET_FIRST_LEVEL, error);
    nlohmann::json scene;
    return !file.empty() && eng::SceneLoader::ReadJson(file, scene, error) && scene.is_object() &&
           scene.contains("map");
}

}  // namespace

// Counts down from the highest level, so the newest match wins. Without an OverMaster or a match
// the result is 0.
int MapStandIn::NextLevel() {
    OverMaster* om = OverMaster::Instance();
    if (!om) return 0;
    for (int n = OverMaster::NUM_LEVELS - 1; n > 0; --n) {
        const OverMaster::LevelState& ls = om->levelStates[n];
        if ((ls.state >= 1 || ls.gotoState >= 1) && LevelIsBuilt(n)) return n;
    }
    return 0;
}

void MapStandIn::Start() {
    OverMaster* om = OverMaster::Instance();
    if (!om) return;
    // Level names read "1-1 Waddler's Way": the number, then the title's translation key.
    const std::string& name = om->levelNames[static_cast<size_t>(NextLevel())];
    // With no space, find gives npos and both texts get the whole name.
    size_t space = name.find(' ');
    if (levelNumber) levelNumber->text = name.substr(0, space);
    if (levelName) levelName->SetBaseText(space == std::string::npos ? name : name.substr(space + 1));
}

void MapStandIn::Update() {
    OverMaster* om = OverMaster::Instance();
    // Once left is set, input is ignored, so a second press cannot start another scene change.
    if (left || !om || om->loading) return;
    if (QInput::GetInputDown(QInput::Inputs::Cancel) || eng::Input::GetKeyDown(SDLK_ESCAPE)) {
        left = true;
        om->GoToTitle();
    } else if (QInput::GetInputDown(QInput::Inputs::Confirm) || QInput::GetInputDown(QInput::Inputs::Start) ||
               eng::Input::GetMouseButtonDown(0)) {
        left = true;
        om->LoadLevel(NextLevel());
    }
}
