#pragma once
// The world map's controller. So far only the box that asks before leaving the map.
#include <string>

#include "engine/core/Behaviour.h"

class MapMaster : public eng::Behaviour {
public:
    bool confirmQuitShown = false;
    std::string confirmQuitMessage;  // the dictionary key the box shows

    // Shows or hides the leave box; while it shows, game time stands still.
    void ShowConfirmQuit(bool show, bool inSpeedrun);
};
