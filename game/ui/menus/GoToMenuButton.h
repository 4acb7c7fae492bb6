#pragma once
// Opens another title window. With hideIfNoSave it stays hidden on a fresh installation: no
// game saved in slot 0 and hard mode still locked.
#include "game/ui/Button.h"
#include "game/ui/MenuMaster.h"

class GoToMenuButton : public Button {
public:
    MenuMaster::Menu whichMenu = MenuMaster::Menu::Title;
    bool hideIfNoSave = false;

    void Start() override;
    void DoFunction() override;
};
