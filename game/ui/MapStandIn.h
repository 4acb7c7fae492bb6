#pragma once
// Until the world map is built, its scene shows the newest open level that has been built (a level
// scene with its own map) and enters it on a confirm, a click or a touch; cancel goes back to the
// title. A new game, "back to map" and the end of a level all go on playing from here.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class MessageText;
namespace eng {
class TextMesh;
}

class MapStandIn : public eng::Behaviour {
public:
    eng::Ref<eng::TextMesh> levelNumber;  // "1-1": the number is never translated
    eng::Ref<MessageText> levelName;      // the level's translated title

    // The level the map would lead to now: the newest open level with a built scene, else 0.
    static int NextLevel();

    void Start() override;
    void Update() override;

private:
    bool left = false;
};
