#pragma once
// "Yes" in the clear-data window: every saved value goes and the clear-data scene opens.
#include "game/ui/Button.h"

class ClearDataYesButton : public Button {
public:
    void DoFunction() override;
};
