#pragma once
// Picks one language, then brings the sound options back with every window re-read in it.
#include "game/ui/Button.h"

class LanguageSetterButton : public Button {
public:
    int whichLan = 0;

    void DoFunction() override;
};
