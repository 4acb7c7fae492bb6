#pragma once
// The title's back button: one level up in the menus. The title controller hides it on every
// menu change and shows it where a window has somewhere to go back to.
#include "game/ui/Button.h"

class BackMenuButton : public Button {
public:
    void Awake() override;
    void DoFunction() override;

    // Collider and renderer both on (which) or both off.
    void ShowSelf(bool which);
};
