#pragma once
// The title menus' controller. So far only the menu screens, which the game state remembers
// to return to.
#include "engine/core/Behaviour.h"

class MenuMaster : public eng::Behaviour {
public:
    enum class Menu {
        Last = -1,
        Title = 0,
        SoundOptions = 1,
        ClearData = 2,
        Play = 3,
        DeleteSave = 4,
        Tutorial = 5,
        Play2 = 6,
        MinibossRush = 7,
        BossRush = 8,
        Speedrun = 9,
        Quit = 10,
        Language = 11,
        OtherOptions = 12,
        Play3 = 13,
        Achievements = 14,
        PCConsoleOptions = 15,
        PCConsoleOptions2 = 16,
        PCConsolePlay = 17,
    };
};
